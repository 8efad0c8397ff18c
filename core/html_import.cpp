// SetHTMLCode: the import of HTML text in the accepted dialect into a rich text box.
#include "core/html_import.h"

#include <algorithm>
#include <string>

#include "core/entity_decoding.h"
#include "core/html_tag.h"
#include "core/utf8.h"
#include "core/variant.h"

namespace corvane {
namespace {

// The eight attribute values of a formatting state as the box takes them, built once per tag
// instead of once per character.
struct AttributeWrites {
  explicit AttributeWrites(const ImportFormat& format)
      : bold(Variant::boolean(format.bold)),
        underline(Variant::boolean(format.underline)),
        italic(Variant::boolean(format.italic)),
        strikeThru(Variant::boolean(format.strikeThru)),
        fontName(format.fontName),
        fontSize(format.fontSize),
        alignment(format.alignment),
        color(format.color) {}

  Variant bold, underline, italic, strikeThru, fontName, fontSize, alignment, color;
};

// Appends one character at the end of the box and gives it the whole formatting state, changed
// or not. The attribute writes address the last character as the box reports it after the
// insertion: a line end the box absorbs (the "\n" of a "\r\n" appended in two steps) does not
// lengthen the text, and the writes then go to the line end already there. The length comes
// from TextLength, O(1), instead of the whole Text.
void appendCharacter(RichTextBox& box, char32_t c, const AttributeWrites& writes) {
  std::string character;
  utf8::append(character, c);
  box.setSelStart(box.TextLength());
  box.setSelLength(0);
  box.setSelText(character);
  // A box that stored nothing at all would give -1, which no box takes as a start; the writes
  // then go to the insertion point of the empty box instead of failing.
  box.setSelStart(std::max(box.TextLength() - 1, int32_t{0}));
  box.setSelLength(1);
  box.setSelBold(writes.bold);
  box.setSelUnderline(writes.underline);
  box.setSelItalic(writes.italic);
  box.setSelStrikeThru(writes.strikeThru);
  box.setSelFontName(writes.fontName);
  box.setSelFontSize(writes.fontSize);
  box.setSelAlignment(writes.alignment);
  box.setSelColor(writes.color);
}

// Finds the first ">" after a "<" without scanning any stretch of the text twice: the walk only
// moves forward, so the ">" found last stays the answer until the walk passes it, and once
// there is none there is none for any later "<" either. A megabyte of "<" costs one scan.
class ClosingBracketFinder {
 public:
  explicit ClosingBracketFinder(const std::u32string& text) : text_(text) {}

  // The index of the first ">" after `open`, or npos.
  size_t after(size_t open) {
    if (!searched_ || (next_ != std::u32string::npos && next_ <= open)) {
      next_ = text_.find(U'>', open + 1);
      searched_ = true;
    }
    return next_;
  }

 private:
  const std::u32string& text_;
  size_t next_ = std::u32string::npos;
  bool searched_ = false;
};

// The lower-cased tag text between the brackets at `open` and `close`.
std::string tagText(const std::u32string& text, size_t open, size_t close) {
  return lowerAscii(utf8::encode(std::u32string_view(text).substr(open + 1, close - open - 1)));
}

}  // namespace

void SetHTMLCode(RichTextBox& box, std::string_view strHTML) {
  // Invalid UTF-8 becomes U+FFFD here, one character per bad sequence.
  const std::u32string text = utf8::decode(decodeEntities(strHTML));

  ImportFormat format;
  format.fontName = box.Font().name;
  box.setText("");
  const size_t n = text.size();
  AttributeWrites writes(format);

  // p is 0-based here: the character at p is the (p+1)-th of the text.
  ClosingBracketFinder closingBracket(text);
  for (size_t p = 0; p < n;) {
    const char32_t c = text[p];
    if (c != U'<') {
      appendCharacter(box, c, writes);
      ++p;
      continue;
    }
    const size_t q = closingBracket.after(p);
    if (q == std::u32string::npos) {
      ++p;  // a "<" with no ">" after it is dropped; what follows is ordinary text
      continue;
    }
    interpretTag(tagText(text, p, q), format);
    writes = AttributeWrites(format);
    p = q + 1;
  }
}

}  // namespace corvane

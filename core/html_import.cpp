// SetHTMLCode: the import of HTML text in the accepted dialect into a rich text box.
#include "core/html_import.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "core/entity_decoding.h"
#include "core/html_tag.h"
#include "core/utf8.h"
#include "core/variant.h"

namespace corvane {
namespace {

// The eight attribute values of a formatting state as the box takes them, built once per tag
// instead of once per character.
AppendedFormat appendedFormat(const ImportFormat& format) {
  return AppendedFormat{Variant::boolean(format.bold),   Variant::boolean(format.underline),
                        Variant::boolean(format.italic), Variant::boolean(format.strikeThru),
                        Variant(format.fontName),        Variant(format.fontSize),
                        Variant(format.alignment),       Variant(format.color)};
}

// Finds the first ">" after a "<" without scanning any stretch of the text twice: the walk only
// moves forward, so the ">" found last stays the answer until the walk passes it, and once
// there is none there is none for any later "<" either. A megabyte of "<" costs one scan.
class ClosingBracketFinder {
 public:
  explicit ClosingBracketFinder(std::string_view text) : text_(text) {}

  // The index of the first ">" after `open`, or npos.
  size_t after(size_t open) {
    if (!searched_ || (next_ != std::string_view::npos && next_ <= open)) {
      next_ = text_.find('>', open + 1);
      searched_ = true;
    }
    return next_;
  }

 private:
  std::string_view text_;
  size_t next_ = std::string_view::npos;
  bool searched_ = false;
};

// The text as characters see it: each invalid UTF-8 sequence as U+FFFD.
std::string validUtf8(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
    return std::string(text);
  return utf8::encode(utf8::decode(text));
}

// The lower-cased tag text between the brackets at `open` and `close`.
std::string tagText(std::string_view text, size_t open, size_t close) {
  return lowerAscii(validUtf8(text.substr(open + 1, close - open - 1)));
}

// The first index from `from` on whose byte is not `c`; eight bytes at a time, so that a flood
// of one character goes by at the speed of memory.
size_t afterRunOf(char c, std::string_view text, size_t from) {
  const uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(c);
  while (from + 8 <= text.size()) {
    uint64_t word;
    std::memcpy(&word, text.data() + from, 8);
    if (word != pattern) break;
    from += 8;
  }
  while (from < text.size() && text[from] == c) ++from;
  return from;
}

// Appends the text outside tags, from `from` to the end, after the last ">": every "<" in it
// has no ">" after it and is dropped; the rest is ordinary text.
void appendRestWithoutBrackets(RichTextBox& box, std::string_view text, size_t from,
                               const AppendedFormat& writes) {
  while (from < text.size()) {
    from = afterRunOf('<', text, from);
    const size_t open = std::min(text.find('<', from), text.size());
    if (open > from) box.appendFormattedText(text.substr(from, open - from), writes);
    from = open + 1;
  }
}

// The walk works on the decoded text's UTF-8 bytes: "<" and ">" are ASCII, which no UTF-8
// sequence holds and which ends every invalid one, so a stretch between them holds whole
// characters, and decoding it gives the characters that decoding the whole text gives there.
// Each stretch of text between two tags goes to the box in one call (appendFormattedText),
// which appends it character by character with the formatting state.
void importDecoded(RichTextBox& box, std::string_view text) {
  ImportFormat format;
  format.fontName = box.Font().name;
  box.setText("");
  const size_t n = text.size();
  AppendedFormat writes = appendedFormat(format);

  ClosingBracketFinder closingBracket(text);
  for (size_t p = 0; p < n;) {
    const size_t open = std::min(text.find('<', p), n);
    if (open > p) box.appendFormattedText(text.substr(p, open - p), writes);
    if (open == n) break;
    const size_t close = closingBracket.after(open);
    if (close == std::string_view::npos) {
      // A "<" with no ">" after it is dropped; what follows is ordinary text.
      appendRestWithoutBrackets(box, text, open + 1, writes);
      break;
    }
    interpretTag(tagText(text, open, close), format);
    writes = appendedFormat(format);
    p = close + 1;
  }
}

}  // namespace

void SetHTMLCode(RichTextBox& box, std::string_view strHTML) {
  // A copy of its own even without an entity: the box's notifications reach the host during
  // the walk, and the host may change the string it passed.
  const std::string decoded = decodeEntities(strHTML);
  importDecoded(box, decoded);
}

void SetOwnedHTMLCode(RichTextBox& box, std::string&& strHTML) {
  // Nobody else holds the string, so it is decoded where it is, and goes when the import ends.
  std::string decoded = std::move(strHTML);
  decodeEntitiesInPlace(decoded);
  importDecoded(box, decoded);
}

}  // namespace corvane

// The headless box's one-call read of what the HTML export reads at each position: the
// selection is worked out once (its summary is kept per selection and document revision) and
// every attribute comes from it, with the same results as the single reads.
#include <atomic>

#include "core/utf8.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane::headless {
namespace {

using richtext::CharFormat;
using richtext::ParagraphFormat;

// This box reads no value of another type: those left from a box before it go.
void clearOthers(SelectionAttributes& out) {
  if (!out.otherFontName.isEmpty()) out.otherFontName = Variant();
  if (!out.otherFontSize.isEmpty()) out.otherFontSize = Variant();
  if (!out.otherAlignment.isEmpty()) out.otherAlignment = Variant();
}

// A mark no read of any box has given before, so that a result filled by one box never passes
// for another's.
uint64_t nextReadMark() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

SelectionSwitch switchOf(bool on) {
  return on ? SelectionSwitch::kSet : SelectionSwitch::kUnset;
}

// The character attributes of one format: an empty selection's or a one-run selection's.
void readFormat(const CharFormat& f, SelectionAttributes& out) {
  out.bold = switchOf(f.bold);
  out.italic = switchOf(f.italic);
  out.underline = switchOf(f.underline);
  out.strikeThru = switchOf(f.strikeThru);
  out.fontNameKind = SelectionValue::kValue;
  out.fontName = f.fontName;  // the document's copy, unchanged until the next call on the box
  out.fontSizeKind = SelectionValue::kValue;
  out.fontSize = f.size;
}

// One character attribute of a selection over several format runs: its value, or mixed.
template <typename Get>
SelectionSwitch switchAcross(const richtext::Document& document, int32_t start, int32_t length,
                             Get get) {
  bool value = false;
  if (!document.uniformFormat(start, length, get, value)) return SelectionSwitch::kMixed;
  return switchOf(value);
}

void readFormatsAcross(const richtext::Document& document, int32_t start, int32_t length,
                       SelectionAttributes& out) {
  out.bold = switchAcross(document, start, length, [](const CharFormat& f) { return f.bold; });
  out.italic = switchAcross(document, start, length, [](const CharFormat& f) { return f.italic; });
  out.underline =
      switchAcross(document, start, length, [](const CharFormat& f) { return f.underline; });
  out.strikeThru =
      switchAcross(document, start, length, [](const CharFormat& f) { return f.strikeThru; });
  // The names compare as text; the view shows the document's copy of the first one.
  const auto name = [](const CharFormat& f) { return std::string_view(f.fontName); };
  std::string_view fontName;
  const bool oneName = document.uniformFormat(start, length, name, fontName);
  out.fontNameKind = oneName ? SelectionValue::kValue : SelectionValue::kMixed;
  out.fontName = oneName ? fontName : std::string_view();
  float size = 0;
  const bool oneSize = document.uniformFormat(
      start, length, [](const CharFormat& f) { return f.size; }, size);
  out.fontSizeKind = oneSize ? SelectionValue::kValue : SelectionValue::kMixed;
  out.fontSize = oneSize ? size : 0;
}

// The paragraph attributes of the paragraphs first to last, in one pass.
void readParagraphs(const richtext::Document& document, int32_t first, int32_t last,
                    SelectionAttributes& out) {
  const ParagraphFormat format = document.paragraphFormat(first);
  bool oneAlignment = true;
  bool oneBullet = true;
  for (int32_t p = first + 1; p <= last && (oneAlignment || oneBullet); ++p) {
    const ParagraphFormat other = document.paragraphFormat(p);
    oneAlignment = oneAlignment && other.alignment == format.alignment;
    oneBullet = oneBullet && other.bullet == format.bullet;
  }
  out.bullet = oneBullet ? switchOf(format.bullet) : SelectionSwitch::kMixed;
  out.alignmentKind = oneAlignment ? SelectionValue::kValue : SelectionValue::kMixed;
  out.alignment = oneAlignment ? static_cast<int32_t>(format.alignment) : 0;
}

}  // namespace

void HeadlessRichTextBox::readSelectionAttributes(SelectionAttributes& out) const {
  clearOthers(out);
  if (selLength_ == 1) {
    // The export's one-character selection (inside the text, or it would be empty): one
    // format and one paragraph, found directly.
    const char32_t c = document_.charAt(selStart_);
    // A selected line end alone reads as no text, as in SelText. The usual read, one ASCII
    // character after another, overwrites the text in place.
    if (c < 0x80 && c != richtext::kLineEnd && out.text.size() == 1) {
      out.text[0] = static_cast<char>(c);
    } else {
      out.text.clear();
      if (c < 0x80 && c != richtext::kLineEnd) out.text.push_back(static_cast<char>(c));
      if (c >= 0x80) utf8::append(out.text, c);
    }
    const uint64_t revision = document_.revision();
    bool sameSpans = true;
    RunCache& run = runCache_;
    if (run.revision != revision || selStart_ < run.start || selStart_ >= run.end) {
      run.format = document_.formatRunAt(selStart_, run.start, run.end);
      run.revision = revision;
      sameSpans = false;
    }
    const CharFormat& format = document_.format(run.format);
    ParagraphCache& cached = paragraphCache_;
    if (cached.revision != revision || selStart_ < cached.start || selStart_ >= cached.end) {
      const int32_t p = document_.paragraphOf(selStart_);
      cached.format = document_.paragraphFormat(p);
      cached.start = document_.paragraphStart(p);
      cached.end = document_.paragraphEnd(p);
      cached.revision = revision;
      sameSpans = false;
    }
    if (sameSpans && lastReadMark_ != 0 && out.readMark.value == lastReadMark_) {
      // The run and the paragraph of this box's last read, which filled this result: the
      // attributes there hold. The name's view is taken again, the document may have moved it.
      out.fontName = format.fontName;
      out.attributesUnchanged = true;
      return;
    }
    readFormat(format, out);
    const ParagraphFormat& paragraph = cached.format;
    out.bullet = switchOf(paragraph.bullet);
    out.alignmentKind = SelectionValue::kValue;
    out.alignment = static_cast<int32_t>(paragraph.alignment);
    out.attributesUnchanged = false;
    out.readMark.value = lastReadMark_ = nextReadMark();
    return;
  }
  out.attributesUnchanged = false;
  out.readMark.value = lastReadMark_ = 0;
  out.text = utf8::encode(document_.text(selStart_, selLength_));
  const SelectionSummary& s = selection();
  if (selLength_ == 0)
    readFormat(caretFormat(), out);
  else if (s.singleFormat)
    readFormat(document_.format(s.format), out);
  else
    readFormatsAcross(document_, selStart_, selLength_, out);
  readParagraphs(document_, s.firstParagraph, s.lastParagraph, out);
}

}  // namespace corvane::headless

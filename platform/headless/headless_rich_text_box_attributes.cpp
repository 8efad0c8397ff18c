// The headless box's one-call read of what the HTML export reads at each position: the
// selection is worked out once (its summary is kept per selection and document revision) and
// every attribute comes from it, with the same results as the single reads.
#include <algorithm>
#include <atomic>

#include "core/utf8.h"
#include "platform/headless/headless_rich_text_box.h"
#include "richtext/box_values.h"
#include "richtext/selection_reads.h"

namespace corvane::headless {
namespace {

using richtext::CharFormat;
using richtext::clearOtherReads;
using richtext::ParagraphFormat;
using richtext::readCharFormat;
using richtext::readParagraphFormat;
using richtext::switchOf;

// A mark no read of any box has given before, so that a result filled by one box never passes
// for another's.
uint64_t nextReadMark() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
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

// The text of a one-character selection: a line end alone reads as no text, as in SelText. The
// usual read, one ASCII character after another, overwrites the text in place.
void readCharacterText(char32_t c, std::string& text) {
  if (c < 0x80 && c != richtext::kLineEnd && text.size() == 1) {
    text[0] = static_cast<char>(c);
    return;
  }
  text.clear();
  if (c < 0x80 && c != richtext::kLineEnd) text.push_back(static_cast<char>(c));
  if (c >= 0x80) utf8::append(text, c);
}

}  // namespace

// The export's one-character selection (inside the text, or it would be empty): one format and
// one paragraph, found directly. While the character lies in the run and the paragraph of the
// last read, which filled this same result, the attributes there hold and only the text is read.
inline void HeadlessRichTextBox::readCharacter(SelectionAttributes& out) const {
  readCharacterText(document_.charAt(selStart_), out.text);
  const CharacterSpan& span = characterSpan_;
  // The span is empty whenever lastReadMark_ is 0, so a fresh result's mark 0 never matches.
  if (selStart_ >= span.start && selStart_ < span.end && span.revision == document_.revision() &&
      out.readMark.value == lastReadMark_) {
    // The name's view is taken again: the document may have moved its copy.
    out.fontName = document_.format(runCache_.format).fontName;
    out.attributesUnchanged = true;
    return;
  }
  readCharacterAttributes(out);
}

void HeadlessRichTextBox::readCharacterAttributes(SelectionAttributes& out) const {
  clearOtherReads(out);
  const uint64_t revision = document_.revision();
  RunCache& run = runCache_;
  if (run.revision != revision || selStart_ < run.start || selStart_ >= run.end) {
    run.format = document_.formatRunAt(selStart_, run.start, run.end);
    run.revision = revision;
  }
  ParagraphCache& paragraph = paragraphCache_;
  if (paragraph.revision != revision || selStart_ < paragraph.start || selStart_ >= paragraph.end) {
    const int32_t p = document_.paragraphOf(selStart_);
    paragraph.format = document_.paragraphFormat(p);
    paragraph.start = document_.paragraphStart(p);
    paragraph.end = document_.paragraphEnd(p);
    paragraph.revision = revision;
  }
  characterSpan_ = CharacterSpan{revision, std::max(run.start, paragraph.start),
                                 std::min(run.end, paragraph.end)};
  readCharFormat(document_.format(run.format), out);
  readParagraphFormat(paragraph.format, out);
  out.attributesUnchanged = false;
  out.readMark.value = lastReadMark_ = nextReadMark();
}

// The export's usual step, from the character before to this one, with no listener to hear the
// two writes apart: SelStart's leaves an empty selection at the position and SelLength's
// selects the character. The selection changes, which drops the pending format.
void HeadlessRichTextBox::selectCharacterAndRead(int32_t position, SelectionAttributes& out) {
  if (listener_ || position < 0 || position >= document_.length()) {
    setSelStart(position);
    setSelLength(1);
    readSelectionAttributes(out);
    return;
  }
  pending_.reset();
  selStart_ = position;
  selLength_ = 1;
  readCharacter(out);
}

void HeadlessRichTextBox::readSelectionAttributes(SelectionAttributes& out) const {
  if (selLength_ == 1) {
    readCharacter(out);
    return;
  }
  clearOtherReads(out);
  out.attributesUnchanged = false;
  out.readMark.value = lastReadMark_ = 0;
  characterSpan_.end = characterSpan_.start;
  out.text = utf8::encode(document_.text(selStart_, selLength_));
  const SelectionSummary& s = selection();
  if (selLength_ == 0)
    readCharFormat(caretFormat(), out);
  else if (s.singleFormat)
    readCharFormat(document_.format(s.format), out);
  else
    readFormatsAcross(document_, selStart_, selLength_, out);
  readParagraphs(document_, s.firstParagraph, s.lastParagraph, out);
}

}  // namespace corvane::headless

// The import's step for text outside tags in one edit: the same effects as appending each
// character at the end and writing the eight attributes to it, without the calls per character.
#include "core/error.h"
#include "platform/headless/headless_rich_text_box.h"
#include "richtext/box_values.h"

namespace corvane::headless {

using richtext::Alignment;
using richtext::FormatEdit;
using richtext::FormatId;
using richtext::FormatKey;
using richtext::kLineEnd;

bool HeadlessRichTextBox::appendedFormatEdits(const AppendedFormat& format,
                                              std::vector<FormatEdit>& edits,
                                              Alignment& alignment) {
  // Only the import's own types: others convert through rules (and failures) of their own,
  // which the calls one by one apply.
  for (const Variant* flag : {&format.bold, &format.underline, &format.italic, &format.strikeThru})
    if (flag->type() != VarType::Boolean) return false;
  if (!format.fontName.isString() || format.fontSize.type() != VarType::Long ||
      format.alignment.type() != VarType::Long || format.color.type() != VarType::Long)
    return false;
  try {
    edits.push_back(FormatEdit::flagSet(FormatKey::kBold, richtext::switchValue(format.bold)));
    edits.push_back(
        FormatEdit::flagSet(FormatKey::kUnderline, richtext::switchValue(format.underline)));
    edits.push_back(FormatEdit::flagSet(FormatKey::kItalic, richtext::switchValue(format.italic)));
    edits.push_back(
        FormatEdit::flagSet(FormatKey::kStrikeThru, richtext::switchValue(format.strikeThru)));
    if (const std::string& name = format.fontName.stringValue(); !name.empty()) {
      const richtext::FontId font = document_.internFont(name);
      if (!document_.fontNameIsValid(font)) return false;
      edits.push_back(FormatEdit::font(font));
    }
    if (const auto size = richtext::fontSizeValue(format.fontSize))
      edits.push_back(FormatEdit::size(*size));
    alignment = richtext::alignmentValue(format.alignment);
    if (const auto color = richtext::colorValue(format.color))
      edits.push_back(FormatEdit::color(*color));
  } catch (const Error&) {
    return false;  // the calls one by one fail at the same write
  }
  return true;
}

FormatId HeadlessRichTextBox::withEdits(FormatId from, const std::vector<FormatEdit>& edits) {
  for (const FormatEdit& edit : edits) from = document_.editedFormat(from, edit);
  return from;
}

void HeadlessRichTextBox::setParagraphAlignment(int32_t paragraph, Alignment alignment) {
  richtext::ParagraphFormat format = document_.paragraphFormat(paragraph);
  format.alignment = alignment;
  document_.setParagraphFormat(paragraph, format);
}

// One character at a time, each character is appended with the format of the character before
// it (protection cleared) and then given the edits, which set the same fields every time: so
// the whole text takes one format. Its line ends split the last paragraph, each new paragraph
// taking the format of the one it splits; every character's alignment write then goes to its
// own paragraph. So every paragraph that holds an appended character gets the alignment,
// except the last one when the text holds line ends only: that one keeps the format of the
// paragraph the text began in, as it was before.
void HeadlessRichTextBox::appendFormattedText(std::string_view text, const AppendedFormat& format) {
  if (text.empty()) return;
  std::vector<FormatEdit> edits;
  Alignment alignment = Alignment::Left;
  if (listener_ || !appendedFormatEdits(format, edits, alignment)) {
    RichTextBox::appendFormattedText(text, format);
    return;
  }
  // Appending a text is appending its characters one after the other, so a long text goes in
  // slices, each held as code points alone: a slice ends before an ASCII byte, which always
  // begins a character of its own (a "\n" after a "\r" in the slice before is absorbed as it
  // would be one character at a time).
  constexpr size_t kSlice = 1 << 16;
  while (text.size() > kSlice) {
    size_t cut = kSlice;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0x80) != 0) ++cut;
    appendSlice(text.substr(0, cut), edits, alignment);
    text.remove_prefix(cut);
  }
  appendSlice(text, edits, alignment);
}

void HeadlessRichTextBox::appendSlice(std::string_view text, const std::vector<FormatEdit>& edits,
                                      Alignment alignment) {
  if (text.empty()) return;
  richtext::ModelText model = richtext::toModelText(text);
  int32_t length = document_.length();
  // The "\n" of a "\r\n" whose "\r" came in the previous text is absorbed: its writes go to the
  // line end already there.
  if (text[0] == '\n' && loneCrEnd_ >= 0 && loneCrEnd_ == length &&
      document_.charAt(length - 1) == kLineEnd) {
    model.text.erase(0, 1);
    loneCrEnd_ = -1;
    for (const FormatEdit& edit : edits) document_.applyEdit(length - 1, 1, edit);
    setParagraphAlignment(document_.paragraphOf(length - 1), alignment);
  }
  if (!model.text.empty()) {
    selStart_ = length;
    selLength_ = 0;
    pending_.reset();
    const FormatId appended = withEdits(insertionFormat(), edits);
    // The paragraph the text begins in takes the alignment before the insertion, so that the
    // paragraphs its line ends make take it from there; the last one of a text of line ends
    // only then goes back to the format the first one had.
    const int32_t firstParagraph = document_.paragraphOf(length);
    const richtext::ParagraphFormat before = document_.paragraphFormat(firstParagraph);
    setParagraphAlignment(firstParagraph, alignment);
    document_.insert(length, model.text, appended);
    if (model.text.find_first_not_of(kLineEnd) == std::u32string::npos)
      document_.setParagraphFormat(document_.paragraphCount() - 1, before);
    length = document_.length();
    loneCrEnd_ = model.endsWithLoneCr ? length : -1;
  }
  selStart_ = std::max(length - 1, 0);
  selLength_ = std::min(1, length - selStart_);
  pending_.reset();
}

}  // namespace corvane::headless

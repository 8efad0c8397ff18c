// The Qt box's one-call read of what the HTML export reads at each position. A one-character
// selection is read from the run and the block the read cache already holds (the walk moves one
// position at a time), with the same results as the single reads; any other selection takes
// the single reads.
#include "core/utf8.h"
#include "platform/qt/qt_rich_text_box.h"

namespace corvane::qt {
namespace {

SelectionSwitch switchOf(bool on) {
  return on ? SelectionSwitch::kSet : SelectionSwitch::kUnset;
}

// This box reads no value of another type: those left from a box before it go.
void clearOthers(SelectionAttributes& out) {
  if (!out.otherFontName.isEmpty()) out.otherFontName = Variant();
  if (!out.otherFontSize.isEmpty()) out.otherFontSize = Variant();
  if (!out.otherAlignment.isEmpty()) out.otherAlignment = Variant();
}

}  // namespace

void QtRichTextBox::readSelectionAttributes(SelectionAttributes& out) const {
  const int from = selLength_ == 1 ? toUtf16(selStart_) : 0;
  // A character of two UTF-16 units could, after an edit in the widget, lie in two runs: the
  // single reads tell that case.
  if (selLength_ != 1 || toUtf16(selStart_ + 1) != from + 1) {
    RichTextBox::readSelectionAttributes(out);
    return;
  }
  out.readMark.value = 0;
  out.attributesUnchanged = false;
  clearOthers(out);
  // A selected line end alone reads as no text, as in SelText.
  const char32_t c = CharAt(selStart_);
  out.text.clear();
  if (c != richtext::kLineEnd) utf8::append(out.text, c);
  const richtext::CharFormat& format = formatAtUtf16(from);
  // The block of the character is the one the read cache holds now.
  const richtext::ParagraphFormat& paragraph = cache_.paragraph;
  out.bold = switchOf(format.bold);
  out.italic = switchOf(format.italic);
  out.underline = switchOf(format.underline);
  out.strikeThru = switchOf(format.strikeThru);
  out.bullet = switchOf(paragraph.bullet);
  out.fontNameKind = SelectionValue::kValue;
  out.fontName = format.fontName;  // the box's copy, unchanged until the next call on the box
  out.fontSizeKind = SelectionValue::kValue;
  out.fontSize = format.size;
  out.alignmentKind = SelectionValue::kValue;
  out.alignment = static_cast<int32_t>(paragraph.alignment);
}

}  // namespace corvane::qt

// The Qt box's one-call read of what the HTML export reads at each position. A one-character
// selection is read from the run and the block the read cache already holds (the walk moves one
// position at a time), with the same results as the single reads; any other selection takes
// the single reads.
#include "core/utf8.h"
#include "platform/qt/qt_rich_text_box.h"
#include "richtext/selection_reads.h"

namespace corvane::qt {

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
  richtext::clearOtherReads(out);
  // A selected line end alone reads as no text, as in SelText.
  const char32_t c = CharAt(selStart_);
  out.text.clear();
  if (c != richtext::kLineEnd) utf8::append(out.text, c);
  // The character's format; its block is then the one the read cache holds.
  const richtext::CharFormat& format = formatAtUtf16(from);
  richtext::readCharFormat(format, out);  // the box's copy of the name, kept until its next call
  richtext::readParagraphFormat(cache_.paragraph, out);
}

}  // namespace corvane::qt

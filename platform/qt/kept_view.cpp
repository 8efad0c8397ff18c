/*
 * Keeps a box's selection and scroll position over a scope: the constructor records them and the
 * destructor puts them back, fitted to the text's new length. For another kind of box the cast
 * gives null and both do nothing.
 */
#include "platform/qt/kept_view.h"

#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>

#include "platform/qt/qt_rich_text_box.h"

namespace corvane::qt {

KeptView::KeptView(RichTextBox& box) : box_(dynamic_cast<QtRichTextBox*>(&box)) {
  if (!box_) return;
  edit_ = box_->widget();
  start_ = box_->SelStart();
  length_ = box_->SelLength();
  if (!edit_) return;
  const QTextCursor shown = edit_->textCursor();
  // A caret before its anchor means the selection was made backwards.
  caretAtStart_ = shown.position() < shown.anchor() && box_->toPosition(shown.position()) == start_;
  left_ = edit_->horizontalScrollBar()->value();
  top_ = edit_->verticalScrollBar()->value();
}

KeptView::~KeptView() {
  if (!box_) return;
  const int32_t end = box_->TextLength();
  const int32_t start = std::min(start_, end);
  box_->setSelStart(start);
  box_->setSelLength(std::min(length_, end - start));
  if (!edit_) return;
  box_->syncWidget(false);
  if (caretAtStart_ && box_->SelLength() > 0) {
    // The anchor at the right end, as the person selected it.
    QTextCursor shown = edit_->textCursor();
    const int from = shown.selectionStart(), to = shown.selectionEnd();
    shown.setPosition(to);
    shown.setPosition(from, QTextCursor::KeepAnchor);
    edit_->setTextCursor(shown);
  }
  // Scroll positions come last, so they hold even if restoring the selection moved the view.
  edit_->horizontalScrollBar()->setValue(left_);
  edit_->verticalScrollBar()->setValue(top_);
}

}  // namespace corvane::qt

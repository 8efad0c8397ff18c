// The Qt box and its widget: following the document's changes, showing the box's selection in
// the widget, taking the user's selection and edits back, and the user's editing rules.
#include <QCoreApplication>
#include <QScrollBar>
#include <QTextCursor>
#include <utility>

#include "platform/qt/qt_rich_text_box.h"
#include "platform/qt/qt_rich_text_box_editor.h"
#include "richtext/control_keys.h"
#include "richtext/typed_keys.h"

namespace corvane::qt {

namespace {

// Program edits in one turn of the event loop after which a visible box stops laying out its
// text until the loop runs again: an import or a repaint makes thousands of small edits, and
// laying out the changed paragraph after each of them would cost far more than the edits.
constexpr int kEditsBeforeLayoutPause = 64;

// Selection moves in one turn of the event loop beyond which the box takes them for a program's
// walk (an export or a paint pass moves it twice per position and yields once per 10 ms), when
// the turn made no document edit and a one-character selection stands: the widget then waits
// for the walk's end before it shows the selection and takes in the pending formats, since a
// turn that showed them would lay out the walked paragraph every time.
constexpr int kWalkMovesPerTurn = 64;

}  // namespace

// --- the box's own document changes

// The box's edits run inside one edit block of the document: QTextCursor then skips working
// out the caret's x position (which lays out the paragraph) after each step, and the document
// reports the whole edit as one change when it ends.
void QtRichTextBox::beginProgramEdit() {
  settleFormats();  // they were written before this edit
  if (programEdits_++ == 0) cursor_.beginEditBlock();
  editedThisTurn_ = true;
  if (layoutSuspended_ || !edit_) return;
  if (edit_->isVisible()) {
    scheduleWidgetSync();  // the turn's end resumes the layout
    if (++editsThisTurn_ <= kEditsBeforeLayoutPause) return;
  }
  suspendLayout();
}

void QtRichTextBox::endProgramEdit() {
  if (programEdits_ == 1) cursor_.endEditBlock();  // reports the change as the box's own
  --programEdits_;
}

// A hidden box lays out nothing; a shown one lays out again when the event loop runs.
void QtRichTextBox::suspendLayout() {
  layoutSuspended_ = true;
  document_->setPageSize(QSizeF(0, 0));  // QTextDocumentLayout does no layout for a null page
}

void QtRichTextBox::resumeLayout() {
  if (!layoutSuspended_ || !edit_ || !edit_->isVisible()) return;
  layoutSuspended_ = false;
  // What QTextEdit sets on a resize.
  const bool fixed = edit_->lineWrapMode() == QTextEdit::FixedPixelWidth;
  document_->setPageSize(
      QSizeF(fixed ? edit_->lineWrapColumnOrWidth() : edit_->viewport()->width(), -1));
}

void QtRichTextBox::widgetResized() {
  if (layoutSuspended_) document_->setPageSize(QSizeF(0, 0));
}

void QtRichTextBox::onContentsChange(int from, int removed, int added) {
  // The box's own format edits leave the text, and so the surrogate pairs, as they were.
  if (!(formatsOnly_ && removed == added))
    positions_.update(*document_, from, removed, added, inserting_);
  cache_.valid = false;
  lastParagraph_.reset();
  if (programEdits_ == 0 && removed != added) userChangePending_ = true;
}

void QtRichTextBox::onDocumentChanged() {
  if (programEdits_ > 0 || !userChangePending_) return;
  takeUserChange();
}

// An edit QTextEdit made itself (an input method, a drop's removal of the dragged text).
void QtRichTextBox::takeUserChange() {
  userChangePending_ = false;
  history_.clear();  // the change is not known well enough to undo it, nor what came before
  loneCrEnd_ = -1;
  pending_.reset();
  const QTextCursor shown = edit_ ? edit_->textCursor() : QTextCursor(document_);
  const int32_t start = toPosition(shown.selectionStart());
  contentChanged(start, toPosition(shown.selectionEnd()) - start);
}

// --- the selection between the box and the widget

void QtRichTextBox::scheduleWidgetSync() {
  syncPending_ = true;
  if (syncPosted_ || !edit_) return;
  syncPosted_ = true;
  QMetaObject::invokeMethod(
      context_.get(),
      [this] {
        syncPosted_ = false;
        editsThisTurn_ = 0;
        const int moves = std::exchange(movesThisTurn_, 0);
        const bool edited = std::exchange(editedThisTurn_, false);
        if (moves > kWalkMovesPerTurn && !edited && selLength_ == 1) {
          scheduleWidgetSync();  // a walk goes on: look again on the next turn
          return;
        }
        resumeLayout();
        syncWidget(std::exchange(revealPending_, false));
        editedThisTurn_ = false;  // the sync's own writes are no program's
      },
      Qt::QueuedConnection);
}

void QtRichTextBox::syncWidget(bool reveal) {
  settle();
  settleFormats();
  resumeLayout();
  if (!syncPending_ || !edit_) return;
  syncPending_ = false;
  QTextCursor shown = edit_->textCursor();
  const int from = toUtf16(selStart_);
  const int to = toUtf16(selStart_ + selLength_);
  if (shown.selectionStart() == from && shown.selectionEnd() == to) return;
  // Inside an edit block a cursor does not work out its x position, which lays out the block.
  cursor_.beginEditBlock();
  shown.setPosition(from);
  shown.setPosition(to, QTextCursor::KeepAnchor);
  cursor_.endEditBlock();
  // QTextEdit scrolls to a cursor it is given; a selection the program made keeps the view.
  QScrollBar* horizontal = edit_->horizontalScrollBar();
  QScrollBar* vertical = edit_->verticalScrollBar();
  const int left = horizontal->value(), top = vertical->value();
  syncing_ = true;
  edit_->setTextCursor(shown);
  syncing_ = false;
  if (!reveal) {
    horizontal->setValue(left);
    vertical->setValue(top);
  }
}

void QtRichTextBox::onWidgetSelectionMoved() {
  if (syncing_ || programEdits_ > 0 || syncPending_) return;
  if (userChangePending_) {
    takeUserChange();
    return;
  }
  takeWidgetSelection();
}

void QtRichTextBox::takeWidgetSelection() {
  if (!edit_) return;
  settle();
  settleFormats();
  syncPending_ = false;
  const QTextCursor shown = edit_->textCursor();
  const int32_t start = toPosition(shown.selectionStart());
  const int32_t length = toPosition(shown.selectionEnd()) - start;
  if (start == selStart_ && length == selLength_) return;
  selStart_ = start;
  selLength_ = length;
  pending_.reset();
  history_.userActed();
  if (listener_) listener_->SelChange();
}

// --- what a person does

void QtRichTextBox::userType(char32_t character) {
  richtext::typeCharacter(*this, character);
}

bool QtRichTextBox::userControlKey(char32_t letter, bool shift) {
  return richtext::pressControlKey(*this, letter, shift);
}

void QtRichTextBox::userDeleteForward() {
  richtext::deleteForward(*this);
}

void QtRichTextBox::userErase(int32_t start, int32_t length) {
  if (start < 0 || length <= 0) return;
  const richtext::EditKindScope user(userEdit_, richtext::EditKind::kUser);
  eraseRange(start, std::min(length, TextLength() - start));
}

void QtRichTextBox::userPaste(std::string_view text) {
  richtext::pasteText(*this, text);
}

void QtRichTextBox::userInsert(richtext::ModelText text, bool startsWithLoneLf) {
  if (rangeIsProtected(selStart_, selLength_)) return;
  replaceSelection(TextWrite{std::move(text), startsWithLoneLf});
}

void QtRichTextBox::eraseRange(int32_t start, int32_t length) {
  if (rangeIsProtected(start, length)) return;
  replaceRange(start, length, {}, {});
  loneCrEnd_ = -1;
  pending_.reset();
  contentChanged(start, 0);
}

void QtRichTextBox::selectAllByUser() {
  history_.userActed();
  moveSelection(0, TextLength());
}

void QtRichTextBox::click() {
  if (listener_) listener_->Click();
}

void QtRichTextBox::mouseEvent(int kind, int16_t button, int16_t shift, float x, float y) {
  if (!listener_) return;
  if (kind == 0) listener_->MouseDown(button, shift, x, y);
  if (kind == 1) listener_->MouseMove(button, shift, x, y);
  if (kind == 2) listener_->MouseUp(button, shift, x, y);
}

}  // namespace corvane::qt

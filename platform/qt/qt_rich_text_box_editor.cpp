#include "platform/qt/qt_rich_text_box_editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

#include "platform/qt/qt_clipboard_formats.h"
#include "platform/qt/qt_rich_text_box.h"

namespace corvane::qt {

namespace {

enum MouseKind { kMouseDown, kMouseMove, kMouseUp };
constexpr float kTwipsPerPixel = 15;

// The button codes of the mouse events: 1 left, 2 right, 4 middle.
int16_t buttonCode(Qt::MouseButtons buttons) {
  int16_t code = 0;
  if (buttons & Qt::LeftButton) code |= 1;
  if (buttons & Qt::RightButton) code |= 2;
  if (buttons & Qt::MiddleButton) code |= 4;
  return code;
}

// The shift codes: 1 Shift, 2 Ctrl, 4 Alt.
int16_t shiftCode(Qt::KeyboardModifiers modifiers) {
  int16_t code = 0;
  if (modifiers & Qt::ShiftModifier) code |= 1;
  if (modifiers & Qt::ControlModifier) code |= 2;
  if (modifiers & Qt::AltModifier) code |= 4;
  return code;
}

// Text a key or an input method types: printable characters and tabs.
bool isTypedCharacter(char32_t c) {
  return c == U'\t' || (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0));
}

}  // namespace

BoxEditor::BoxEditor(QtRichTextBox& box, QWidget* parent) : QTextEdit(parent), box_(box) {
  setAcceptRichText(false);
}

void BoxEditor::showEvent(QShowEvent* event) {
  QTextEdit::showEvent(event);
  box_.resumeLayout();
}

void BoxEditor::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  box_.widgetResized();
}

void BoxEditor::keyPressEvent(QKeyEvent* event) {
  box_.syncWidget();
  if (!isReadOnly() && handleEditingKey(event)) {
    event->accept();
    box_.syncWidget();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

// Keys that change the text go through the box; false for the others (moving, selecting,
// copying), which QTextEdit handles.
bool BoxEditor::handleEditingKey(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cut)) {
    cut();
    return true;
  }
  if (event->matches(QKeySequence::Paste)) {
    paste();  // insertFromMimeData below
    return true;
  }
  if (event->matches(QKeySequence::Delete)) {
    box_.userDeleteForward();
    return true;
  }
  if (event->matches(QKeySequence::DeleteStartOfWord)) {
    deleteTo(QTextCursor::PreviousWord);
    return true;
  }
  if (event->matches(QKeySequence::DeleteEndOfWord)) {
    deleteTo(QTextCursor::NextWord);
    return true;
  }
  if (event->matches(QKeySequence::DeleteEndOfLine)) {
    deleteTo(QTextCursor::EndOfBlock);
    return true;
  }
  if (event->text() == QStringLiteral("\n")) {  // a line feed (Ctrl+J)
    box_.userType(U'\n');
    return true;
  }
  const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::MetaModifier;
  switch (event->key()) {
    case Qt::Key_Backspace:
      if (event->modifiers() & commands) return false;
      box_.userType(U'\b');
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->modifiers() & commands) return false;
      box_.userType(U'\r');
      return true;
    default:
      break;
  }
  if (event->modifiers() & commands) return false;
  const QList<uint> typed = event->text().toUcs4();
  if (typed.isEmpty() || !isTypedCharacter(typed.front())) return false;
  for (uint c : typed) {
    if (isTypedCharacter(c)) box_.userType(c);
  }
  return true;
}

void BoxEditor::cut() {
  const int32_t start = box_.SelStart(), length = box_.SelLength();
  if (length == 0 || box_.rangeIsProtected(start, length)) return;
  copy();
  box_.userErase(start, length);
}

void BoxEditor::deleteTo(QTextCursor::MoveOperation move) {
  QTextCursor reach = textCursor();
  if (!reach.hasSelection()) reach.movePosition(move, QTextCursor::KeepAnchor);
  const int32_t start = box_.toPosition(reach.selectionStart());
  box_.userErase(start, box_.toPosition(reach.selectionEnd()) - start);
}

void BoxEditor::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty() || isReadOnly()) {
    QTextEdit::inputMethodEvent(event);
    return;
  }
  box_.syncWidget();
  for (uint c : event->commitString().toUcs4()) {
    if (isTypedCharacter(c)) box_.userType(c);
  }
  box_.syncWidget();
  // The composition still under way is QTextEdit's to show.
  QInputMethodEvent rest(event->preeditString(), event->attributes());
  QTextEdit::inputMethodEvent(&rest);
  event->accept();
}

void BoxEditor::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) leftButtonDown_ = true;
  box_.syncWidget();
  QTextEdit::mousePressEvent(event);
  reportMouse(kMouseDown, event, event->button());
}

void BoxEditor::mouseMoveEvent(QMouseEvent* event) {
  QTextEdit::mouseMoveEvent(event);
  reportMouse(kMouseMove, event, event->buttons());
}

void BoxEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) leftButtonDown_ = false;
  QTextEdit::mouseReleaseEvent(event);
  reportMouse(kMouseUp, event, event->button());
  if (event->button() == Qt::LeftButton) box_.click();
}

void BoxEditor::reportMouse(int kind, QMouseEvent* event, Qt::MouseButtons buttons) {
  const QPoint point = viewport()->mapTo(this, event->position().toPoint());
  box_.mouseEvent(kind, buttonCode(buttons), shiftCode(event->modifiers()),
                  static_cast<float>(point.x()) * kTwipsPerPixel,
                  static_cast<float>(point.y()) * kTwipsPerPixel);
}

int32_t BoxEditor::positionAt(const QPointF& point) const {
  return box_.toPosition(cursorForPosition(point.toPoint()).position());
}

void BoxEditor::dragMoveEvent(QDragMoveEvent* event) {
  box_.resumeLayout();
  if (box_.rangeIsProtected(positionAt(event->position()), 0)) {
    event->ignore();
    return;
  }
  QTextEdit::dragMoveEvent(event);
}

void BoxEditor::dropEvent(QDropEvent* event) {
  box_.syncWidget();
  if (box_.rangeIsProtected(positionAt(event->position()), 0)) {
    event->ignore();
    return;
  }
  // Moving protected text within the box would delete it where it was: copy it instead.
  if (event->source() == this && event->dropAction() == Qt::MoveAction &&
      box_.rangeIsProtected(box_.SelStart(), box_.SelLength()))
    event->setDropAction(Qt::CopyAction);
  QTextEdit::dropEvent(event);
}

// QTextEdit makes the data of a drag here, just before the drag, and then lets the drag move
// the text (deleting it here once it is dropped elsewhere) only while the text is editable. A
// drag of text that holds protected characters must copy it.
QMimeData* BoxEditor::createMimeDataFromSelection() const {
  const QTextCursor shown = textCursor();
  const int32_t start = box_.toPosition(shown.selectionStart());
  if (leftButtonDown_ &&
      box_.rangeIsProtected(start, box_.toPosition(shown.selectionEnd()) - start))
    const_cast<BoxEditor*>(this)->offerCopyOnly();
  box_.takeWidgetSelection();
  return selectionMimeData(box_);
}

// The text stops being editable until the next turn of the event loop: the drag has taken its
// actions by then, and typing waits for that turn anyway.
void BoxEditor::offerCopyOnly() {
  const Qt::TextInteractionFlags flags = textInteractionFlags();
  if (!(flags & Qt::TextEditable)) return;
  setTextInteractionFlags(flags & ~Qt::TextEditable);
  QMetaObject::invokeMethod(
      this,
      [this, flags] {
        leftButtonDown_ = false;  // the drag takes the release
        if (textInteractionFlags() == (flags & ~Qt::TextEditable)) setTextInteractionFlags(flags);
      },
      Qt::QueuedConnection);
}

bool BoxEditor::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasText() || hasFormattedText(*source);
}

void BoxEditor::insertFromMimeData(const QMimeData* source) {
  if (isReadOnly() || !canInsertFromMimeData(source)) return;
  // A paste goes to the caret, a drop to where it was dropped: both are the widget's cursor.
  box_.takeWidgetSelection();
  if (!pasteFormattedText(box_, *source)) box_.userPaste(source->text().toStdString());
  box_.syncWidget();
}

}  // namespace corvane::qt

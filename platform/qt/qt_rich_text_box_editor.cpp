#include "platform/qt/qt_rich_text_box_editor.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <memory>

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

std::optional<BoxEditor::CommandKey> BoxEditor::commandKeyOf(const QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool shift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
  if (modifiers != Qt::ControlModifier && !shift) return std::nullopt;
  const int key = event->key();
  if (key < Qt::Key_A || key > Qt::Key_Z) return std::nullopt;
  const char32_t letter = U'A' + static_cast<char32_t>(key - Qt::Key_A);
  if (richtext::controlKeyCommand(letter, shift) == richtext::BoxCommand::kNone)
    return std::nullopt;
  return CommandKey{letter, shift};
}

// The box's command keys win over a window's shortcuts while the box has the focus.
bool BoxEditor::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && !isReadOnly() &&
      commandKeyOf(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QTextEdit::event(event);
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
  if (const auto command = commandKeyOf(event))
    return box_.userControlKey(command->letter, command->shift);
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

void BoxEditor::deleteSelection() {
  const int32_t start = box_.SelStart(), length = box_.SelLength();
  if (length > 0) box_.userErase(start, length);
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

// The box inserts what is dropped itself: QTextEdit would insert it inside an edit block of its
// own, and would remove text moved within the box out of the box's sight.
void BoxEditor::dropEvent(QDropEvent* event) {
  box_.syncWidget();
  const int32_t target = positionAt(event->position());
  if (isReadOnly() || !event->mimeData()->hasText() || box_.rangeIsProtected(target, 0)) {
    event->ignore();
    return;
  }
  QDragLeaveEvent leave;
  QTextEdit::dragLeaveEvent(&leave);  // takes away the drop caret
  // Moving protected text within the box would delete it where it was: copy it instead.
  const bool within = event->source() == this;
  if (within && event->dropAction() == Qt::MoveAction &&
      box_.rangeIsProtected(box_.SelStart(), box_.SelLength()))
    event->setDropAction(Qt::CopyAction);
  const std::string text = event->mimeData()->text().toStdString();
  if (within && event->dropAction() == Qt::MoveAction) {
    moveDroppedText(event, target, text);
  } else {
    box_.setSelStart(target);
    box_.userPaste(text);
  }
  event->accept();
  box_.syncWidget();
}

// Dropped text moved within the box is erased where it was and pasted where it was dropped (as
// plain text in the insertion format, as a drop from elsewhere goes in), in one step. A drop
// inside the dragged text changes nothing.
void BoxEditor::moveDroppedText(QDropEvent* event, int32_t target, const std::string& text) {
  event->setDropAction(Qt::MoveAction);  // so that the drag does not remove the text again
  box_.userMove(box_.SelStart(), box_.SelLength(), target, text);
}

// --- the context menu

void BoxEditor::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createBoxContextMenu());
  menu->exec(event->globalPos());
}

QMenu* BoxEditor::createBoxContextMenu() {
  box_.syncWidget();
  auto* menu = new QMenu(this);
  const bool editable = !isReadOnly();
  const int32_t start = box_.SelStart(), length = box_.SelLength();
  const bool removable = editable && length > 0 && !box_.rangeIsProtected(start, length);
  const auto add = [&](const QString& text, const QKeySequence& keys, const char* name,
                       bool enabled, auto run) {
    QString label = text;
    if (!keys.isEmpty()) label += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
    QAction* action = menu->addAction(label);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, [this, run] {
      run();
      box_.syncWidget();
    });
  };
  add(tr("&Undo"), QKeySequence(QKeySequence::Undo), "edit-undo", editable && box_.CanUndo(),
      [this] { box_.Undo(); });
  add(tr("&Redo"), QKeySequence(QKeySequence::Redo), "edit-redo", editable && box_.CanRedo(),
      [this] { box_.Redo(); });
  menu->addSeparator();
  add(tr("Cu&t"), QKeySequence(QKeySequence::Cut), "edit-cut", removable, [this] { cut(); });
  add(tr("&Copy"), QKeySequence(QKeySequence::Copy), "edit-copy", length > 0, [this] { copy(); });
  add(tr("&Paste"), QKeySequence(QKeySequence::Paste), "edit-paste", editable && canPaste(),
      [this] { paste(); });
  add(tr("Delete"), QKeySequence(), "edit-delete", removable, [this] { deleteSelection(); });
  menu->addSeparator();
  add(tr("Select All"), QKeySequence(QKeySequence::SelectAll), "select-all", box_.TextLength() > 0,
      [this] { selectAll(); });
  return menu;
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

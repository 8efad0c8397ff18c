#pragma once

#include <QTextEdit>
#include <cstdint>
#include <optional>
#include <string>

class QMenu;

namespace corvane::qt {

class QtRichTextBox;

// The QTextEdit of a QtRichTextBox. It sends what a person types, deletes, cuts, pastes and
// drops through the box's editing rules (KeyPress, protection, line ends, the insertion
// format) instead of QTextEdit's own, reports the mouse in twips, and lets QTextEdit do the
// rest (moving the caret, selecting, copying, scrolling, drawing).
//
// The command keys Ctrl+A, Ctrl+B, Ctrl+I, Ctrl+U, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z go to the box
// (KeyPress with their control codes, then select all, the three toggles, undo and redo), also
// where a window's shortcut uses the same keys. The context menu is the box's own: Undo, Redo,
// Cut, Copy, Paste, Delete and Select All, each enabled as it applies, editing through the box.
class BoxEditor : public QTextEdit {
 public:
  BoxEditor(QtRichTextBox& box, QWidget* parent);

  // The context menu as it would open now (the caller owns it).
  QMenu* createBoxContextMenu();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  bool handleEditingKey(QKeyEvent* event);
  // The letter of a command key (Ctrl with A, B, I, U, Y, Z, or Ctrl+Shift+Z), with its Shift.
  struct CommandKey {
    char32_t letter;
    bool shift;
  };
  static std::optional<CommandKey> commandKeyOf(const QKeyEvent* event);
  void deleteSelection();
  void moveDroppedText(QDropEvent* event, int32_t target, const std::string& text);
  void cut();
  void deleteTo(QTextCursor::MoveOperation move);
  void reportMouse(int kind, QMouseEvent* event, Qt::MouseButtons buttons);
  // The box position under a point of the viewport.
  int32_t positionAt(const QPointF& point) const;
  // Makes the drag being started offer to copy only.
  void offerCopyOnly();

  QtRichTextBox& box_;
  // Between a press of the left button and its release: a selection's data made then is a
  // drag's.
  bool leftButtonDown_ = false;
};

}  // namespace corvane::qt

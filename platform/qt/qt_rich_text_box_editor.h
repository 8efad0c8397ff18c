#pragma once

#include <QTextEdit>

namespace corvane::qt {

class QtRichTextBox;

// The QTextEdit of a QtRichTextBox. It sends what a person types, deletes, cuts, pastes and
// drops through the box's editing rules (KeyPress, protection, line ends, the insertion
// format) instead of QTextEdit's own, reports the mouse in twips, and lets QTextEdit do the
// rest (moving the caret, selecting, copying, scrolling, drawing).
class BoxEditor : public QTextEdit {
 public:
  BoxEditor(QtRichTextBox& box, QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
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

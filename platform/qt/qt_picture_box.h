#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/qt/qt_control.h"

namespace corvane::qt {

// The widget of a picture box: it paints its background and the picture from its top-left
// corner, and reports the mouse with X and Y in twips relative to itself. Mouse tracking is
// on, so moves are reported with and without a pressed button; a button pressed over it keeps
// the mouse until released, so a drag beyond it reports points outside it.
class PictureWidget : public QWidget {
  Q_OBJECT

 public:
  enum class MouseKind { Down, Move, Up };
  using MouseReport =
      std::function<void(MouseKind, int16_t button, int16_t shift, float x, float y)>;

  explicit PictureWidget(QWidget* parent);

  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }
  void setMouseReport(MouseReport report) { report_ = std::move(report); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void report(MouseKind kind, int16_t button, QMouseEvent* event);

  QImage picture_;
  MouseReport report_;
};

// Picture box: shows its picture from the top-left corner and lies above its sibling controls
// (it raises itself when created and whenever it is shown, and the container raises it over
// siblings added later). Point(x, y) reads the picture itself, so it also works while hidden.
// Child controls can lie in it.
class QtPictureBox : public PictureBox, public QtControl {
 public:
  QtPictureBox(QtContainer& container, const ChildSpec& childSpec, Control* parent,
               QWidget* parentWidget);

  void setPicture(const Image& picture) override;
  const Image& picture() const override { return picture_; }
  int32_t Point(float x, float y) const override;
  void setMousePointer(const MousePointer& pointer) override;
  const MousePointer& mousePointer() const { return pointer_; }

  PictureWidget* pictureWidget() const;

 protected:
  void visibilityChanged() override;

 private:
  void mouse(PictureWidget::MouseKind kind, int16_t button, int16_t shift, float x, float y);

  Image picture_;
  MousePointer pointer_;
};

}  // namespace corvane::qt

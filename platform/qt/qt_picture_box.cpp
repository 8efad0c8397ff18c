/*
 * Shows a picture unscaled from its top left corner and reports mouse events over it in twips.
 * PictureWidget turns each Qt event into a kind, button bits, shift bits and a position, and hands
 * them to the callback QtPictureBox installs, which calls the matching notification through the
 * container's runUserAction. QtPictureBox keeps its own copy of the picture, so Point reads pixels
 * from that and not from the widget.
 */
#include "platform/qt/qt_picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/qt/qt_container.h"
#include "platform/qt/qt_units.h"

namespace corvane::qt {
namespace {

// Takes one button or a set of them; held buttons are combined by their bits, and buttons other
// than these three add nothing.
int16_t buttonsOf(Qt::MouseButtons buttons) {
  int16_t result = 0;
  if (buttons & Qt::LeftButton) result |= kLeftButton;
  if (buttons & Qt::RightButton) result |= kRightButton;
  if (buttons & Qt::MiddleButton) result |= kMiddleButton;
  return result;
}

// Shift 1, Ctrl 2, Alt 4, as the platform's mouse notifications count them.
int16_t shiftOf(Qt::KeyboardModifiers modifiers) {
  int16_t result = 0;
  if (modifiers & Qt::ShiftModifier) result |= 1;
  if (modifiers & Qt::ControlModifier) result |= 2;
  if (modifiers & Qt::AltModifier) result |= 4;
  return result;
}

}  // namespace

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt sends move events only while a button is held.
  setMouseTracking(true);
}

void PictureWidget::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  painter.drawImage(QPoint(0, 0), picture_);
}

void PictureWidget::report(MouseKind kind, int16_t button, QMouseEvent* event) {
  // Accepted even when no callback is set, so the event does not travel on to the parent widget.
  event->accept();
  if (!report_) return;
  const QPointF at = event->position();
  report_(kind, button, shiftOf(event->modifiers()), toTwips(at.x()), toTwips(at.y()));
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
  report(MouseKind::Down, buttonsOf(event->button()), event);
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event) {
  // In a move event button() is NoButton, so the set of held buttons is reported instead.
  report(MouseKind::Move, buttonsOf(event->buttons()), event);
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event) {
  report(MouseKind::Up, buttonsOf(event->button()), event);
}

QtPictureBox::QtPictureBox(QtContainer& container, const ChildSpec& childSpec, Control* parent,
                           QWidget* parentWidget)
    : QtControl(container, childSpec, parent, new PictureWidget(parentWidget)) {
  pictureWidget()->raise();
  pictureWidget()->setMouseReport(
      [this](PictureWidget::MouseKind kind, int16_t button, int16_t shift, float x, float y) {
        // Qualified because the constructor's parameter `container` hides the method of that name.
        QtControl::container().runUserAction([=, this] { mouse(kind, button, shift, x, y); });
      });
}

PictureWidget* QtPictureBox::pictureWidget() const {
  return static_cast<PictureWidget*>(widget());
}

void QtPictureBox::setPicture(const Image& picture) {
  picture_ = picture;
  if (pictureWidget()) pictureWidget()->setPicture(toQImage(picture));
}

int32_t QtPictureBox::Point(float x, float y) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return -1;
  // Rounding down matters just left of or above the picture: a slightly negative x gives pixel -1
  // and so the result -1, where truncation would give pixel 0. The bounds are tested as doubles,
  // so the casts to int see only values inside the picture.
  const double px = std::floor(static_cast<double>(x) / kTwipsPerPixel);
  const double py = std::floor(static_cast<double>(y) / kTwipsPerPixel);
  if (px < 0 || py < 0 || px >= picture_.width || py >= picture_.height) return -1;
  return colorValueOfPixel(picture_.at(static_cast<int>(px), static_cast<int>(py)));
}

void QtPictureBox::setMousePointer(const MousePointer& pointer) {
  pointer_ = pointer;
  if (pictureWidget()) pictureWidget()->setCursor(toCursor(pointer));
}

void QtPictureBox::visibilityChanged() {
  if (Visible() && widget()) widget()->raise();
}

void QtPictureBox::mouse(PictureWidget::MouseKind kind, int16_t button, int16_t shift, float x,
                         float y) {
  switch (kind) {
    case PictureWidget::MouseKind::Down:
      notify(onMouseDown, button, shift, x, y);
      break;
    case PictureWidget::MouseKind::Move:
      notify(onMouseMove, button, shift, x, y);
      break;
    case PictureWidget::MouseKind::Up:
      notify(onMouseUp, button, shift, x, y);
      break;
  }
}

}  // namespace corvane::qt

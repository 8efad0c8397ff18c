/*
 * Holds a child control's name, place, visibility and tool tip and passes changes on to its
 * widget. Getters answer from the stored values, so they still work after Qt has deleted the
 * widget and the QPointer reads null. Derived classes create the widget and hand it to the
 * constructor, which owns it from then on.
 */
#include "platform/qt/qt_control.h"

#include "platform/qt/qt_units.h"

namespace corvane::qt {

QtControl::QtControl(QtContainer& container, const ChildSpec& childSpec, Control* parent,
                     QWidget* widget)
    : container_(container),
      parent_(parent),
      name_(childSpec.name),
      place_(childSpec.place),
      visible_(childSpec.visible),
      toolTip_(childSpec.toolTip),
      widget_(widget) {
  // A constructor that throws never reaches its own destructor, and QPointer does not own, so the
  // widget has to be deleted here.
  try {
    checkPlace(place_, name_);
  } catch (...) {
    delete widget;
    throw;
  }
  widget->setObjectName(toQString(name_));
  widget->setGeometry(toPixelRect(place_));
  widget->setToolTip(toQString(toolTip_));
  // An explicit show: a child created on a window that is already shown appears at once, one
  // created earlier appears with its window.
  widget->setVisible(visible_);
}

QtControl::~QtControl() {
  delete widget_.data();
}

void QtControl::Move(float left, float top, std::optional<float> width,
                     std::optional<float> height) {
  // An omitted width or height keeps its current value; place_ changes only once the whole new
  // place has passed the check.
  const Place moved{left, top, width.value_or(place_.width), height.value_or(place_.height)};
  checkPlace(moved, name_ + ".Move");
  place_ = moved;
  if (widget_) widget_->setGeometry(toPixelRect(place_));
}

void QtControl::setVisible(bool visible) {
  visible_ = visible;
  if (!widget_) return;
  widget_->setVisible(visible);
  visibilityChanged();
}

void QtControl::setToolTipText(const std::string& text) {
  toolTip_ = text;
  if (widget_) widget_->setToolTip(toQString(text));
}

QtFrame::QtFrame(QtContainer& container, const ChildSpec& childSpec, Control* parent,
                 QWidget* parentWidget)
    : QtControl(container, childSpec, parent, new QWidget(parentWidget)) {}

}  // namespace corvane::qt

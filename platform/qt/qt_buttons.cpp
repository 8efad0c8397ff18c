/*
 * Puts check, option and command buttons on a GraphicalButton and keeps value, caption, font and
 * colour in the control, so the widget just displays them. A user's click arrives through
 * QAbstractButton::clicked and runs inside the container's runUserAction, which hands errors to
 * the error handler. Check and option buttons then store the new state, redraw the look and notify
 * onClick in that order, so a handler reads the new value. After construction the widget is
 * touched only while button() is non-null, because Qt may delete it before the control goes.
 */
#include "platform/qt/qt_buttons.h"

#include <cmath>

#include "core/error.h"
#include "core/variant.h"
#include "platform/qt/qt_container.h"
#include "platform/qt/qt_units.h"

namespace corvane::qt {
namespace {

void checkCheckValue(int16_t value, const std::string& name) {
  if (value < 0 || value > 2)
    throw Error(err::kInvalidPropertyValue,
                name + ".Value: " + std::to_string(value) + " is not 0, 1 or 2");
}

GraphicalButton::Look lookOfCheckValue(int16_t value) {
  switch (value) {
    case 1:
      return GraphicalButton::Look::Sunken;
    case 2:
      return GraphicalButton::Look::Grey;
    default:
      return GraphicalButton::Look::Raised;
  }
}

}  // namespace

QtCheckButton::QtCheckButton(QtContainer& container, const ChildSpec& childSpec, int16_t value,
                             Control* parent, QWidget* parentWidget)
    : QtControl(container, childSpec, parent, new GraphicalButton(parentWidget)) {
  // The base is already built here, so a throw runs ~QtControl, which deletes the new widget.
  checkCheckValue(value, childSpec.name);
  value_ = value;
  showValue();
  // With the button as context object, the connection ends when the widget is deleted.
  QObject::connect(button(), &QAbstractButton::clicked, button(),
                   [this] { QtControl::container().runUserAction([this] { clicked(); }); });
}

GraphicalButton* QtCheckButton::button() const {
  return static_cast<GraphicalButton*>(widget());
}

void QtCheckButton::setValue(int16_t value) {
  checkCheckValue(value, name());
  // Writing 1 over 1 returns here without a click, unlike the option button, where choosing again
  // notifies again.
  if (value == value_) return;
  value_ = value;
  showValue();
  notify(onClick);
}

void QtCheckButton::setPicture(const Image& picture) {
  if (button()) button()->setPicture(toQImage(picture));
}

void QtCheckButton::clicked() {
  // Only 1 turns into 0; both 0 and 2 turn into 1. Clicking a grey button repeatedly gives 2, 1,
  // 0, 1, so a click cannot bring grey back.
  value_ = value_ == 1 ? 0 : 1;
  showValue();
  notify(onClick);
}

void QtCheckButton::showValue() {
  if (button()) button()->setLook(lookOfCheckValue(value_));
}

QtOptionButton::QtOptionButton(QtContainer& container, const ChildSpec& childSpec, bool chosen,
                               Control* parent, QWidget* parentWidget)
    : QtControl(container, childSpec, parent, new GraphicalButton(parentWidget)), chosen_(chosen) {
  showValue();
  QObject::connect(button(), &QAbstractButton::clicked, button(),
                   [this] { QtControl::container().runUserAction([this] { setValue(true); }); });
}

GraphicalButton* QtOptionButton::button() const {
  return static_cast<GraphicalButton*>(widget());
}

void QtOptionButton::setValue(bool chosen) {
  // Writing false clears this button alone and notifies nothing, which can leave the group without
  // a choice.
  if (!chosen) {
    clear();
    return;
  }
  // This also clears the button itself when it is already in the group, so chosen_ must be set
  // afterwards; the other order would leave nothing chosen.
  container().clearOptionGroup(parent());
  chosen_ = true;
  showValue();
  notify(onClick);
}

void QtOptionButton::setPicture(const Image& picture) {
  if (button()) button()->setPicture(toQImage(picture));
}

void QtOptionButton::clear() {
  chosen_ = false;
  showValue();
}

void QtOptionButton::showValue() {
  if (button())
    button()->setLook(chosen_ ? GraphicalButton::Look::Sunken : GraphicalButton::Look::Raised);
}

QtCommandButton::QtCommandButton(QtContainer& container, const ChildSpec& childSpec,
                                 Control* parent, QWidget* parentWidget)
    : QtControl(container, childSpec, parent, new GraphicalButton(parentWidget)),
      backColor_(kButtonFace) {
  button()->setCheckable(false);
  // Inside a picture box the button keeps the ordinary arrow, not the box's pointer.
  button()->setCursor(Qt::ArrowCursor);
  setCaptionFont(font_);
  QObject::connect(button(), &QAbstractButton::clicked, button(),
                   [this] { QtControl::container().runUserAction([this] { notify(onClick); }); });
}

GraphicalButton* QtCommandButton::button() const {
  return static_cast<GraphicalButton*>(widget());
}

void QtCommandButton::setCaption(const std::string& caption) {
  caption_ = caption;
  if (button()) button()->setCaption(toQString(caption));
}

void QtCommandButton::setCaptionFont(const CaptionFont& font) {
  // The isfinite test is needed for NaN, which compares false with both bounds and would pass.
  // 2160 is accepted, 0 is not.
  if (!std::isfinite(font.size) || font.size <= 0 || font.size > 2160)
    throw Error(err::kInvalidPropertyValue,
                name() + ".Font: size " + numberToText(font.size) + " is not taken");
  font_ = font;
  if (!button()) return;
  QFont shown(toQString(font.name));
  shown.setPointSizeF(font.size);
  shown.setBold(font.bold);
  button()->setCaptionFont(shown);
}

// The button face is the style's own panel; any other colour fills the face.
void QtCommandButton::setBackColor(int32_t color) {
  // Checked before anything is stored, so a rejected colour leaves the old one in place.
  checkColor(color, name() + ".BackColor");
  backColor_ = color;
  if (!button()) return;
  button()->setFaceColor(color == kButtonFace ? QColor() : toQColor(color, button()->palette()));
}

void QtCommandButton::setPicture(const Image& picture) {
  if (button()) button()->setPicture(toQImage(picture));
}

}  // namespace corvane::qt

/*
 * Implements check, option and command buttons that exist only as state, with click() standing for
 * the user's action. Setters validate and store first and notify onClick last, so a handler
 * already reads the new value. Option buttons reach their group through the container, which knows
 * the buttons that share a parent.
 */
#include "platform/headless/headless_buttons.h"

#include <cmath>

#include "core/error.h"
#include "core/variant.h"
#include "platform/headless/headless_container.h"

namespace corvane::headless {
namespace {

void checkCheckValue(int16_t value, const std::string& name) {
  if (value < 0 || value > 2)
    throw Error(err::kInvalidPropertyValue,
                name + ".Value: " + std::to_string(value) + " is not 0, 1 or 2");
}

}  // namespace

HeadlessCheckButton::HeadlessCheckButton(HeadlessContainer& container, const ChildSpec& childSpec,
                                         int16_t value, Control* parent)
    : HeadlessControl(container, childSpec, parent) {
  // The starting value passes the same check as later writes but notifies no click.
  checkCheckValue(value, childSpec.name);
  value_ = value;
}

void HeadlessCheckButton::setValue(int16_t value) {
  checkCheckValue(value, name());
  if (value == value_) return;
  value_ = value;
  notify(onClick);
}

void HeadlessCheckButton::click() {
  requireShown("click");
  value_ = value_ == 1 ? 0 : 1;
  notify(onClick);
}

HeadlessOptionButton::HeadlessOptionButton(HeadlessContainer& container, const ChildSpec& childSpec,
                                           bool chosen, Control* parent)
    : HeadlessControl(container, childSpec, parent), chosen_(chosen) {}

void HeadlessOptionButton::setValue(bool chosen) {
  // Clearing a button leaves the rest of its group alone and notifies nothing.
  if (!chosen) {
    chosen_ = false;
    return;
  }
  // This also clears the button itself once the container holds it, so chosen_ must be set
  // afterwards.
  container().clearOptionGroup(parent());
  chosen_ = true;
  notify(onClick);
}

void HeadlessOptionButton::click() {
  requireShown("click");
  setValue(true);
}

void HeadlessCommandButton::setCaptionFont(const CaptionFont& font) {
  // The isfinite test is needed because NaN would pass both comparisons.
  if (!std::isfinite(font.size) || font.size <= 0 || font.size > 2160)
    throw Error(err::kInvalidPropertyValue,
                name() + ".Font: size " + numberToText(font.size) + " is not taken");
  font_ = font;
}

void HeadlessCommandButton::setBackColor(int32_t color) {
  checkColor(color, name() + ".BackColor");
  backColor_ = color;
}

void HeadlessCommandButton::click() {
  requireShown("click");
  notify(onClick);
}

}  // namespace corvane::headless

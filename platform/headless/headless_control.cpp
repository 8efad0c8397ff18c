#include "platform/headless/headless_control.h"

#include <cmath>

#include "core/error.h"
#include "core/variant.h"

namespace corvane::headless {
namespace {

std::string describePlace(const Place& place) {
  return numberToText(place.left) + ", " + numberToText(place.top) + ", " +
         numberToText(place.width) + " x " + numberToText(place.height);
}

}  // namespace

void checkPlace(const Place& place, const std::string& what) {
  const bool finite = std::isfinite(place.left) && std::isfinite(place.top) &&
                      std::isfinite(place.width) && std::isfinite(place.height);
  if (!finite || place.width < 0 || place.height < 0)
    throw Error(err::kInvalidPropertyValue, what + ": cannot place at " + describePlace(place));
}

void checkColor(int32_t color, const std::string& what) {
  const uint32_t value = static_cast<uint32_t>(color);
  const bool rgb = value <= 0xFFFFFFu;
  const bool system = value >= 0x80000000u && value <= 0x800000FFu;
  if (!rgb && !system)
    throw Error(err::kInvalidPropertyValue,
                what + ": " + std::to_string(color) + " is not a colour value");
}

HeadlessControl::HeadlessControl(HeadlessContainer& container, const ChildSpec& spec,
                                 Control* parent)
    : container_(container),
      parent_(parent),
      name_(spec.name),
      place_(spec.place),
      visible_(spec.visible),
      toolTip_(spec.toolTip) {
  checkPlace(place_, name_);
}

void HeadlessControl::Move(float left, float top, std::optional<float> width,
                           std::optional<float> height) {
  const Place moved{left, top, width.value_or(place_.width), height.value_or(place_.height)};
  checkPlace(moved, name_ + ".Move");
  place_ = moved;
}

bool HeadlessControl::shown() const {
  if (!visible_) return false;
  const auto* parent = dynamic_cast<const HeadlessControl*>(parent_);
  return parent == nullptr || parent->shown();
}

void HeadlessControl::requireShown(std::string_view action) const {
  if (!shown())
    throw Error(err::kInvalidCall,
                "cannot " + std::string(action) + " " + name_ + ": the control is not shown");
}

}  // namespace corvane::headless

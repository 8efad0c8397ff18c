/*
 * Checks the places given to a child control and works out from its chain of parents whether the
 * user can see it. requireShown rests on shown() and is the gate the derived controls' drivers
 * pass before they act.
 */
#include "platform/headless/headless_control.h"

#include "core/error.h"

namespace corvane::headless {

HeadlessControl::HeadlessControl(HeadlessContainer& container, const ChildSpec& childSpec,
                                 Control* parent)
    : container_(container),
      parent_(parent),
      name_(childSpec.name),
      place_(childSpec.place),
      visible_(childSpec.visible),
      toolTip_(childSpec.toolTip) {
  checkPlace(place_, name_);
}

void HeadlessControl::Move(float left, float top, std::optional<float> width,
                           std::optional<float> height) {
  // An omitted size keeps its present value: Move(10, 20) on a 300 by 200 control gives {10, 20,
  // 300, 200}.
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

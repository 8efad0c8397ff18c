#pragma once

#include <string>
#include <string_view>

#include "host/control_checks.h"
#include "host/controls.h"

namespace corvane::headless {

class HeadlessContainer;

// What every headless child control keeps: its name, its place in twips inside its parent,
// visibility and tool tip. The drivers of the derived controls act as the user does, so they
// refuse to act on a control the user cannot see.
class HeadlessControl : public virtual Control {
 public:
  HeadlessControl(HeadlessContainer& container, const ChildSpec& childSpec, Control* parent);

  const std::string& name() const override { return name_; }
  void Move(float left, float top, std::optional<float> width = std::nullopt,
            std::optional<float> height = std::nullopt) override;
  Place place() const override { return place_; }
  bool Visible() const override { return visible_; }
  void setVisible(bool visible) override { visible_ = visible; }
  std::string ToolTipText() const override { return toolTip_; }
  void setToolTipText(const std::string& text) override { toolTip_ = text; }

  // The frame or picture box this control lies in, nullptr for the container itself.
  Control* parent() const { return parent_; }
  HeadlessContainer& container() const { return container_; }
  // Visible, and every control it lies in visible: what the user can see and act on.
  bool shown() const;

 protected:
  // Raises error 5 naming the action when the user could not do it because the control is
  // not shown.
  void requireShown(std::string_view action) const;

 private:
  HeadlessContainer& container_;
  Control* parent_;
  std::string name_;
  Place place_;
  bool visible_;
  std::string toolTip_;
};

// Runs a notification handler. The handler is copied first because it may replace itself
// (assign the control's handler) while it runs.
template <class Handler, class... Args>
void notify(const Handler& handler, Args... args) {
  if (!handler) return;
  const Handler running = handler;
  running(args...);
}

// Groups child controls; option buttons in one frame form one group.
class HeadlessFrame : public Frame, public HeadlessControl {
 public:
  using HeadlessControl::HeadlessControl;
};

}  // namespace corvane::headless

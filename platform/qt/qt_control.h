#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "host/controls.h"

namespace corvane::qt {

class QtContainer;

// What every Qt child control keeps: its name, its place in twips inside its parent, its own
// visibility flag and tool tip, and the widget that shows it. The place is kept in twips as
// written; the widget stands at the nearest whole pixels (15 twips to a pixel).
//
// Visible() is the control's own flag, as the host contract has it: a control inside a hidden
// frame, or on a window not yet shown, is still Visible() when its own flag is set.
//
// The control owns its widget: destroying the control deletes the widget, unless Qt deleted it
// first (with a parent widget the program destroyed), which the control notices.
class QtControl : public virtual Control {
 public:
  QtControl(QtContainer& container, const ChildSpec& childSpec, Control* parent, QWidget* widget);
  ~QtControl() override;
  QtControl(const QtControl&) = delete;
  QtControl& operator=(const QtControl&) = delete;

  const std::string& name() const override { return name_; }
  void Move(float left, float top, std::optional<float> width = std::nullopt,
            std::optional<float> height = std::nullopt) override;
  Place place() const override { return place_; }
  bool Visible() const override { return visible_; }
  void setVisible(bool visible) override;
  std::string ToolTipText() const override { return toolTip_; }
  void setToolTipText(const std::string& text) override;

  // The widget that shows the control, nullptr once Qt has deleted it.
  QWidget* widget() const { return widget_; }
  // The frame or picture box this control lies in, nullptr for the container itself.
  Control* parent() const { return parent_; }
  QtContainer& container() const { return container_; }

 protected:
  // Runs after setVisible changed the widget (picture boxes raise themselves).
  virtual void visibilityChanged() {}

 private:
  QtContainer& container_;
  Control* parent_;
  std::string name_;
  Place place_;
  bool visible_;
  std::string toolTip_;
  QPointer<QWidget> widget_;
};

// Runs a notification handler. The handler is copied first because it may replace itself
// (assign the control's handler) while it runs.
template <class Handler, class... Args>
void notify(const Handler& handler, Args... args) {
  if (!handler) return;
  const Handler running = handler;
  running(args...);
}

// Groups child controls; a plain widget without border or caption, so that its parent's
// background shows through. Option buttons in one frame form one group.
class QtFrame : public Frame, public QtControl {
 public:
  QtFrame(QtContainer& container, const ChildSpec& childSpec, Control* parent,
          QWidget* parentWidget);
};

}  // namespace corvane::qt

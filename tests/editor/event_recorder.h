#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "core/variant.h"
#include "editor/vellora_events.h"

namespace corvane::testing {

// One event as a handler heard it: its name and copies of its arguments on arrival.
struct HeardEvent {
  std::string name;
  std::vector<Variant> args;
};

// Hears every event of an editor through the virtual functions and keeps them in order. A test
// that must act inside a handler sets `onEvent`, which receives the event's name and its
// arguments by reference (writes reach the editor).
class EventRecorder : public VelloraEvents {
 public:
  std::vector<HeardEvent> heard;
  std::function<void(const std::string& name, std::span<Variant* const> args)> onEvent;

  std::vector<std::string> names() const;
  // How many times the event was heard.
  int count(const std::string& name) const;
  // The last time the event was heard; fails the test when it never was.
  const HeardEvent& last(const std::string& name) const;
  void clear() { heard.clear(); }

  void OnColorClick() override { hear("OnColorClick", {}); }
  void OnColorChange(Variant& NewColor) override { hear("OnColorChange", {&NewColor}); }
  void OnColorCancelClick() override { hear("OnColorCancelClick", {}); }
  void OnColorPaletteOversize() override { hear("OnColorPaletteOversize", {}); }
  void OnToolbarOversize() override { hear("OnToolbarOversize", {}); }
  void OnBoldClick() override { hear("OnBoldClick", {}); }
  void OnItalicClick() override { hear("OnItalicClick", {}); }
  void OnUnderlineClick() override { hear("OnUnderlineClick", {}); }
  void OnStrikeThruClick() override { hear("OnStrikeThruClick", {}); }
  void OnBulletsClick() override { hear("OnBulletsClick", {}); }
  void OnAlignmentChange(Variant& NewAlignment) override {
    hear("OnAlignmentChange", {&NewAlignment});
  }
  void OnFontChange(Variant& NewFontCaption) override { hear("OnFontChange", {&NewFontCaption}); }
  void OnFontSizeChange(Variant& NewSizeIndex) override {
    hear("OnFontSizeChange", {&NewSizeIndex});
  }
  void OnEditBoxClick() override { hear("OnEditBoxClick", {}); }
  void OnEditBoxMouseMove(Variant& X, Variant& Y) override { hear("OnEditBoxMouseMove", {&X, &Y}); }
  void OnEditBoxMouseDown(Variant& X, Variant& Y) override { hear("OnEditBoxMouseDown", {&X, &Y}); }
  void OnEditBoxMouseUp(Variant& X, Variant& Y) override { hear("OnEditBoxMouseUp", {&X, &Y}); }
  void OnEditBoxChange() override { hear("OnEditBoxChange", {}); }
  void OnEditBoxSelectChange(Variant& SelectionStart, Variant& SelectionLength) override {
    hear("OnEditBoxSelectChange", {&SelectionStart, &SelectionLength});
  }
  void OnEditBoxKeyPress(Variant& KeyCode) override { hear("OnEditBoxKeyPress", {&KeyCode}); }
  void OnResize(Variant& Width, Variant& Height) override { hear("OnResize", {&Width, &Height}); }
  void OnDiskAccess(Variant& AccessMode, Variant& Filename, Variant& CharSafe) override {
    hear("OnDiskAccess", {&AccessMode, &Filename, &CharSafe});
  }
  void RTF2HTMLProgress(Variant& Total, Variant& Actual) override {
    hear("RTF2HTMLProgress", {&Total, &Actual});
  }
  void RTF2HTMLStart(Variant& ActualTime) override { hear("RTF2HTMLStart", {&ActualTime}); }
  void RTF2HTMLEnd(Variant& ActualTime) override { hear("RTF2HTMLEnd", {&ActualTime}); }
  void OnOpenStateStart(Variant& ActualTime) override { hear("OnOpenStateStart", {&ActualTime}); }
  void OnOpenStateEnd(Variant& ActualTime) override { hear("OnOpenStateEnd", {&ActualTime}); }

 private:
  void hear(const std::string& name, std::initializer_list<Variant*> args);
};

}  // namespace corvane::testing

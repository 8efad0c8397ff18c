#pragma once

#include <cstdint>

#include "core/variant.h"

namespace corvane {

// The events of an HTMLTextBox, one virtual function each, in the order of its event
// interface; an event's member id is its place in that order (1 to 6). Every argument is a
// Variant passed by reference. A host overrides what it listens to and connects the object
// (HTMLTextBox's constructor or connect()); scripting hosts use connectGeneric() and hear the
// same events by member id.
//
// The control raises them as relays of its box's notifications, after its own handling (the
// typing rule runs before OnKeyPress is raised):
//   OnChange     the box's Change
//   OnKeyPress   the box's KeyPress, after the typing rule; no arguments, so the typed code
//                cannot be changed through it
//   OnMouseMove  the box's MouseMove, X and Y in twips (Single)
//   OnClick      the box's Click
//   OnMouseDown  the box's MouseDown, X and Y in twips (Single)
//   OnMouseUp    the box's MouseUp, X and Y in twips (Single)
// Writes to X and Y reach nobody: the box has already handled the mouse action.
class HTMLTextBoxEvents {
 public:
  virtual ~HTMLTextBoxEvents() = default;

  virtual void OnChange() {}
  virtual void OnKeyPress() {}
  virtual void OnMouseMove(Variant& X, Variant& Y) { (void)X, (void)Y; }
  virtual void OnClick() {}
  virtual void OnMouseDown(Variant& X, Variant& Y) { (void)X, (void)Y; }
  virtual void OnMouseUp(Variant& X, Variant& Y) { (void)X, (void)Y; }
};

// Member ids of the events, as the event interface numbers them.
namespace html_text_box_event {
inline constexpr int32_t kOnChange = 1;
inline constexpr int32_t kOnKeyPress = 2;
inline constexpr int32_t kOnMouseMove = 3;
inline constexpr int32_t kOnClick = 4;
inline constexpr int32_t kOnMouseDown = 5;
inline constexpr int32_t kOnMouseUp = 6;
}  // namespace html_text_box_event

}  // namespace corvane

#pragma once

// Writes of a child control's value that show it without notifying a click. The host contract
// makes every write of a check button's or option button's Value and of a combo box's ListIndex
// notify a click, as the user's choice does; a control that only shows a value (the toolbar
// following the selection) must not run its own click handlers. The click handler is held aside
// for the write and put back afterwards, also when the write fails, so the quiet way works on
// every platform whose controls notify through onClick.

#include <cstdint>
#include <utility>

#include "host/controls.h"

namespace corvane {

namespace detail {

// Holds a control's click handler aside while it lives.
template <class Control>
class ClickHandlerAside {
 public:
  explicit ClickHandlerAside(Control& control)
      : control_(control), handler_(std::exchange(control.onClick, nullptr)) {}
  ~ClickHandlerAside() { control_.onClick = std::move(handler_); }
  ClickHandlerAside(const ClickHandlerAside&) = delete;
  ClickHandlerAside& operator=(const ClickHandlerAside&) = delete;

 private:
  Control& control_;
  ClickHandler handler_;
};

}  // namespace detail

// The check button shows the value (0 clear, 1 set, 2 grey); 380 for another value.
inline void showValueQuietly(CheckButton& button, int16_t value) {
  if (button.Value() == value) return;
  detail::ClickHandlerAside aside(button);
  button.setValue(value);
}

// The option button is chosen (which clears the others of its group) or cleared.
inline void showChosenQuietly(OptionButton& button, bool chosen) {
  if (button.Value() == chosen) return;
  detail::ClickHandlerAside aside(button);
  button.setValue(chosen);
}

// The combo box shows the entry at the index, or none for -1; 380 outside the list.
inline void showListIndexQuietly(ComboBox& comboBox, int32_t index) {
  if (comboBox.ListIndex() == index) return;
  detail::ClickHandlerAside aside(comboBox);
  comboBox.setListIndex(index);
}

}  // namespace corvane

#pragma once

// A rich text box listener that records what the box tells it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/rich_text_box.h"

namespace corvane::test {

// Records the notifications in order, e.g. "Change", "SelChange 3 0", "KeyPress 97".
class RecordingListener : public RichTextBoxListener {
 public:
  explicit RecordingListener(RichTextBox& box) : box_(box) {}
  void Change() override { events.push_back("Change"); }
  void Click() override { events.push_back("Click"); }
  void SelChange() override {
    events.push_back("SelChange " + std::to_string(box_.SelStart()) + " " +
                     std::to_string(box_.SelLength()));
  }
  void KeyPress(int16_t& keyAscii) override {
    events.push_back("KeyPress " + std::to_string(keyAscii));
    if (onKeyPress) onKeyPress(keyAscii);
  }
  std::vector<std::string> events;
  // Runs after the key is recorded; it may change or cancel the key.
  std::function<void(int16_t&)> onKeyPress;

 private:
  RichTextBox& box_;
};

}  // namespace corvane::test

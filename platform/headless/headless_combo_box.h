#pragma once

#include <vector>

#include "platform/headless/headless_control.h"

namespace corvane::headless {

// Drop-down list combo box: the entries in the order added, ListIndex -1 when none is chosen.
class HeadlessComboBox : public ComboBox, public HeadlessControl {
 public:
  using HeadlessControl::HeadlessControl;

  void AddItem(const std::string& item) override { items_.push_back(item); }
  int32_t ListCount() const override { return static_cast<int32_t>(items_.size()); }
  std::string List(int32_t index) const override;
  int32_t ListIndex() const override { return index_; }
  // Every valid write notifies a click, also of the index already chosen.
  void setListIndex(int32_t index) override;
  std::string Text() const override;
  // Chooses the first entry with exactly this text, or else the first that differs only in
  // ASCII letter case (as the platform's list search does), and notifies a click. A text no
  // entry has chooses nothing and notifies nothing.
  void setText(const std::string& text) override;

  // The user opens the list and picks the entry at an index (380 outside the list).
  void choose(int32_t index);
  // The user picks the entry with this text (380 when no entry has it).
  void choose(const std::string& text);

 private:
  int32_t find(const std::string& text) const;

  std::vector<std::string> items_;
  int32_t index_ = -1;
};

}  // namespace corvane::headless

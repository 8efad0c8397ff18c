#pragma once

#include <QComboBox>
#include <vector>

#include "platform/qt/qt_control.h"

namespace corvane::qt {

// Drop-down list combo box over a non-editable QComboBox: the entries in the order added,
// ListIndex -1 when none is chosen. The entries are kept as written, so List(i) gives back the
// exact bytes added; the widget shows them as UTF-8 text.
//
// Notifications, as the headless combo box gives them: every valid write of ListIndex notifies
// a click, also of the index already chosen; writing Text chooses the first entry with exactly
// that text, or else the first that differs only in ASCII letter case, and notifies a click;
// a text no entry has chooses nothing (ListIndex -1) and notifies nothing. The user's choice in
// the widget (QComboBox::activated: the list, the arrow keys, the wheel) notifies a click too,
// also when the user picks the entry already chosen.
class QtComboBox : public ComboBox, public QtControl {
 public:
  QtComboBox(QtContainer& container, const ChildSpec& childSpec, Control* parent,
             QWidget* parentWidget);

  void AddItem(const std::string& item) override;
  int32_t ListCount() const override { return static_cast<int32_t>(items_.size()); }
  // 381 for an index outside the list.
  std::string List(int32_t index) const override;
  int32_t ListIndex() const override { return index_; }
  // 380 for an index outside -1 .. ListCount - 1.
  void setListIndex(int32_t index) override;
  std::string Text() const override;
  void setText(const std::string& text) override;

  QComboBox* comboBox() const;

 private:
  int32_t find(const std::string& text) const;
  void showIndex();
  void userChose(int index);

  std::vector<std::string> items_;
  int32_t index_ = -1;
};

}  // namespace corvane::qt

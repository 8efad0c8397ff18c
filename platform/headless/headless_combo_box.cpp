#include "platform/headless/headless_combo_box.h"

#include <cctype>

#include "core/error.h"

namespace corvane::headless {
namespace {

bool equalsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string HeadlessComboBox::List(int32_t index) const {
  if (index < 0 || index >= ListCount())
    throw Error(err::kInvalidPropertyIndex, name() + ".List(" + std::to_string(index) +
                                                "): the list has " + std::to_string(ListCount()) +
                                                " entries");
  return items_[static_cast<size_t>(index)];
}

void HeadlessComboBox::setListIndex(int32_t index) {
  if (index < -1 || index >= ListCount())
    throw Error(err::kInvalidPropertyValue, name() + ".ListIndex: " + std::to_string(index) +
                                                " is outside -1 to " +
                                                std::to_string(ListCount() - 1));
  index_ = index;
  notify(onClick);
}

std::string HeadlessComboBox::Text() const {
  return index_ < 0 ? std::string() : items_[static_cast<size_t>(index_)];
}

int32_t HeadlessComboBox::find(const std::string& text) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == text) return static_cast<int32_t>(i);
  for (size_t i = 0; i < items_.size(); ++i)
    if (equalsIgnoringAsciiCase(items_[i], text)) return static_cast<int32_t>(i);
  return -1;
}

void HeadlessComboBox::setText(const std::string& text) {
  const int32_t index = find(text);
  if (index < 0) {
    index_ = -1;
    return;
  }
  setListIndex(index);
}

void HeadlessComboBox::choose(int32_t index) {
  requireShown("choose an entry of");
  if (index < 0 || index >= ListCount())
    throw Error(err::kInvalidPropertyValue,
                name() + ": no entry " + std::to_string(index) + " to choose");
  setListIndex(index);
}

void HeadlessComboBox::choose(const std::string& text) {
  const int32_t index = find(text);
  if (index < 0)
    throw Error(err::kInvalidPropertyValue, name() + ": no entry \"" + text + "\" to choose");
  choose(index);
}

}  // namespace corvane::headless

/*
 * Keeps a list of entries and the index of the chosen one, leaving lookup and index rules to the
 * combo_box helpers. Choices by index, by text or by the user all end in setListIndex, which
 * checks, stores and then notifies the click.
 */
#include "platform/headless/headless_combo_box.h"

#include "core/error.h"
#include "host/combo_box_rules.h"

namespace corvane::headless {

std::string HeadlessComboBox::List(int32_t index) const {
  return combo_box::listEntry(items_, index, name());
}

void HeadlessComboBox::setListIndex(int32_t index) {
  combo_box::checkListIndex(index, ListCount(), name());
  index_ = index;
  notify(onClick);
}

std::string HeadlessComboBox::Text() const {
  return combo_box::chosenText(items_, index_);
}

int32_t HeadlessComboBox::find(const std::string& text) const {
  return combo_box::findEntry(items_, text);
}

void HeadlessComboBox::setText(const std::string& text) {
  const int32_t index = find(text);
  if (index < 0) {
    // Drops the choice directly, bypassing setListIndex and so its click.
    index_ = -1;
    return;
  }
  setListIndex(index);
}

void HeadlessComboBox::choose(int32_t index) {
  requireShown("choose an entry of");
  // Refuses -1 as well: a user can pick an entry but not pick nothing.
  if (index < 0 || index >= ListCount())
    throw Error(err::kInvalidPropertyValue,
                name() + ": no entry " + std::to_string(index) + " to choose");
  setListIndex(index);
}

void HeadlessComboBox::choose(const std::string& text) {
  const int32_t index = find(text);
  // An unknown text is reported before choose(index) tests whether the control is shown.
  if (index < 0)
    throw Error(err::kInvalidPropertyValue, name() + ": no entry \"" + text + "\" to choose");
  choose(index);
}

}  // namespace corvane::headless

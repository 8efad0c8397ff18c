/*
 * Looks up combo box entries by text or index in the list the caller passes, keeping no state.
 * What findEntry returns, -1 included, can go straight to chosenText for the same list. Other
 * indexes need checkListIndex first, because chosenText relies on an index below the entry count;
 * listEntry checks its own.
 */
#include "host/combo_box_rules.h"

#include <cctype>

#include "core/error.h"

namespace corvane::combo_box {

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

int32_t findEntry(const std::vector<std::string>& items, const std::string& text) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int32_t>(i);
  // A separate pass lets an exact match further down win: in "arial", "Arial" the text "Arial"
  // gives 1, while "ARIAL" gives 0.
  for (size_t i = 0; i < items.size(); ++i)
    if (equalsIgnoringAsciiCase(items[i], text)) return static_cast<int32_t>(i);
  return -1;
}

const std::string& listEntry(const std::vector<std::string>& items, int32_t index,
                             const std::string& name) {
  const auto count = static_cast<int32_t>(items.size());
  if (index < 0 || index >= count)
    throw Error(err::kInvalidPropertyIndex, name + ".List(" + std::to_string(index) +
                                                "): the list has " + std::to_string(count) +
                                                " entries");
  // The reference points into items and lasts only until that vector changes.
  return items[static_cast<size_t>(index)];
}

std::string chosenText(const std::vector<std::string>& items, int32_t index) {
  return index < 0 ? std::string() : items[static_cast<size_t>(index)];
}

void checkListIndex(int32_t index, int32_t count, const std::string& name) {
  if (index < -1 || index >= count)
    throw Error(err::kInvalidPropertyValue, name + ".ListIndex: " + std::to_string(index) +
                                                " is outside -1 to " + std::to_string(count - 1));
}

}  // namespace corvane::combo_box

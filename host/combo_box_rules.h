#pragma once

// The rules of a combo box's list that every platform's combo box shares: which entry a text
// names, and which indexes List and ListIndex take.

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::combo_box {

// The first entry equal to `text`, else the first equal to it ignoring ASCII case; -1 when
// there is none.
int32_t findEntry(const std::vector<std::string>& items, const std::string& text);

// List(index) of the combo box `name`; 381 for an index outside the list.
const std::string& listEntry(const std::vector<std::string>& items, int32_t index,
                             const std::string& name);

// The text of the chosen entry; empty when none (-1) is chosen.
std::string chosenText(const std::vector<std::string>& items, int32_t index);

// ListIndex of the combo box `name` takes -1 (no entry) to the last entry; 380 otherwise.
void checkListIndex(int32_t index, int32_t count, const std::string& name);

}  // namespace corvane::combo_box

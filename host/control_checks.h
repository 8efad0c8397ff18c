#pragma once

// The checks every platform's controls make before they change anything, so that each platform
// takes and refuses the same places and colours with the same errors.

#include <cstdint>
#include <string>

#include "core/rich_text_box.h"

namespace corvane {

// A place in twips: finite numbers, width and height not negative (380 otherwise).
void checkPlace(const Place& place, const std::string& what);

// Whether a colour value names a system colour, 0x80000000 + index (index 0 to 0xFF).
bool isSystemColor(int32_t color);

// A colour value a control takes: 0 to 0xFFFFFF, or a system colour (380 otherwise).
void checkColor(int32_t color, const std::string& what);

}  // namespace corvane

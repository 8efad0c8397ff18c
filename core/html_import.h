#pragma once

#include <cstdint>
#include <string_view>

#include "core/rich_text_box.h"

namespace corvane {

// Replaces the box's content with the text of an HTML string in the accepted dialect, one
// character at a time at the end of the box, each with the whole formatting state.
void SetHTMLCode(RichTextBox& box, std::string_view strHTML);

// The colour value 0x00BBGGRR of HTML colour text (#RRGGBB or RRGGBB).
int32_t HexToDecimal(std::string_view strHex);

}  // namespace corvane

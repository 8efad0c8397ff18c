#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/rich_text_box.h"

namespace corvane {

// Replaces the box's content with the text of an HTML string in the accepted dialect, one
// character at a time at the end of the box, each with the whole formatting state.
void SetHTMLCode(RichTextBox& box, std::string_view strHTML);

// The same import of a string the caller gives away: it is decoded in its own memory instead of
// a copy, so a large import holds its HTML once, and it is freed when the import ends.
void SetOwnedHTMLCode(RichTextBox& box, std::string&& strHTML);

// The colour value 0x00BBGGRR of HTML colour text (#RRGGBB or RRGGBB).
int32_t HexToDecimal(std::string_view strHex);

}  // namespace corvane

#pragma once

#include <cstdint>
#include <string_view>

namespace corvane::richtext {

// The values a rich text box takes for its character formats.
inline constexpr float kMinFontSize = 1;     // points
inline constexpr float kMaxFontSize = 1638;  // points
inline constexpr int32_t kMaxColor = 0xFFFFFF;

// A font name is any text without control characters (C0, DEL or C1).
bool isValidFontName(std::string_view utf8Name);

}  // namespace corvane::richtext

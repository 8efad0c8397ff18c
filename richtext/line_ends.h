#pragma once

#include <string>
#include <string_view>

namespace corvane::richtext {

// The line end of the document model: one position, U+000A.
inline constexpr char32_t kLineEnd = U'\n';

// Text as the document stores it: UTF-8 decoded to code points (invalid bytes become U+FFFD),
// each "\r\n", lone "\r" and lone "\n" turned into one kLineEnd.
struct ModelText {
  std::u32string text;
  // The text ended with a "\r" that had no "\n" after it (the "\n" may follow in the next
  // write, as when text arrives one character at a time).
  bool endsWithLoneCr = false;
};

ModelText toModelText(std::string_view utf8);
// The same for code points.
ModelText toModelText(std::u32string_view text);

}  // namespace corvane::richtext

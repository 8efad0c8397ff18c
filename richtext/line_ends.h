#pragma once

#include <cstddef>
#include <functional>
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

// toModelText of UTF-8 text in slices of at most kModelSlice code points, each handed to `take`
// as it is made, so that a large text is never held whole as code points. Returns whether the
// text ended with a lone "\r" (ModelText::endsWithLoneCr).
inline constexpr size_t kModelSlice = 4096;
bool toModelSlices(std::string_view utf8, const std::function<void(std::u32string_view)>& take);
// The number of code points toModelText(utf8) gives, without making them.
size_t modelLength(std::string_view utf8);
// The same for code points.
ModelText toModelText(std::u32string_view text);

}  // namespace corvane::richtext

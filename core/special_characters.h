#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

// The HTML code the export writes instead of the text read for one position: "<br>" for the
// empty text, an entity for the double quote, "&", "©", "<", ">" and the accented letters
// á é í ó ú Á É Í Ó Ú ñ. The comparison is exact and case-sensitive; every other text (Ñ, ü,
// a space, text of more than one character) has no code and gives an empty view.
std::string_view specialCharacterCodeOf(std::string_view text);

// Whether a text of this one byte (an ASCII character) has a code: only ", &, < and > have.
inline bool asciiCharacterHasCode(char c) {
  constexpr uint64_t kCoded =
      uint64_t{1} << '"' | uint64_t{1} << '&' | uint64_t{1} << '<' | uint64_t{1} << '>';
  const auto byte = static_cast<unsigned char>(c);
  return byte < 64 && (kCoded >> byte & 1) != 0;
}

inline std::string_view specialCharacterCode(std::string_view text) {
  if (text.size() == 1 && !asciiCharacterHasCode(text[0])) return {};
  return specialCharacterCodeOf(text);
}

}  // namespace corvane

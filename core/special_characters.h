#pragma once

#include <string_view>

namespace corvane {

// The HTML code the export writes instead of the text read for one position: "<br>" for the
// empty text, an entity for the double quote, "&", "©", "<", ">" and the accented letters
// á é í ó ú Á É Í Ó Ú ñ. The comparison is exact and case-sensitive; every other text (Ñ, ü,
// a space, text of more than one character) has no code and gives an empty view.
std::string_view specialCharacterCodeOf(std::string_view text);
inline std::string_view specialCharacterCode(std::string_view text) {
  // One byte is one ASCII character; those after ">" (letters among them) have no code.
  if (text.size() == 1 && static_cast<unsigned char>(text[0]) > '>') return {};
  return specialCharacterCodeOf(text);
}

}  // namespace corvane

/*
 * Tests font names on decoded code points, since bytes 0x80 to 0x9F also occur inside ordinary
 * multi-byte characters.
 */
#include "richtext/format_limits.h"

#include "core/utf8.h"

namespace corvane::richtext {

bool isValidFontName(std::string_view utf8Name) {
  for (size_t i = 0; i < utf8Name.size();) {
    const char32_t c = utf8::next(utf8Name, i);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
  }
  return true;
}

}  // namespace corvane::richtext

// HexToDecimal: HTML colour text such as #FF0000 to a colour value 0x00BBGGRR.
#include <cstdint>
#include <string>

#include "core/error.h"
#include "core/html_import.h"
#include "core/text_excerpt.h"
#include "core/utf8.h"

namespace corvane {
namespace {

// The first `count` characters of s (all of s when it is shorter).
std::u32string leftOf(const std::u32string& s, size_t count) {
  return s.substr(0, count);
}

// The last `count` characters of s (all of s when it is shorter).
std::u32string rightOf(const std::u32string& s, size_t count) {
  return count >= s.size() ? s : s.substr(s.size() - count);
}

// `count` characters from the 1-based position `from`, fewer or none where s ends.
std::u32string midOf(const std::u32string& s, size_t from, size_t count) {
  return from - 1 >= s.size() ? std::u32string() : s.substr(from - 1, count);
}

// Upper case for ASCII letters only. A letter outside ASCII fails as a digit either way (see
// digitValue), so no locale-dependent case mapping is needed.
void toUpperAscii(std::u32string& s) {
  for (char32_t& c : s)
    if (c >= U'a' && c <= U'z') c -= U'a' - U'A';
}

std::string describe(char32_t c, std::string_view strHex) {
  std::string text = "HexToDecimal(\"" + textExcerpt(strHex) + "\"): ";
  if (c < 0x20 || c == 0x7F) return text + "character code " + std::to_string(c) + " is no digit";
  std::string character;
  utf8::append(character, c);
  return text + "\"" + character + "\" is no digit";
}

// The digit value of one upper-case character: "0" to "9" by code, any other character through
// the character 17 codes below it, which must be a digit (so "A" to "J" give 10 to 19).
//
// Codes are those of the single-byte code page. Every character outside ASCII has a code of 128
// or more there, or none (the platform then uses "?", 63); 17 below either lies outside "0" to
// "9", so any non-ASCII character is a type mismatch, as in the original platform. A code below
// 17 has no character 17 below it: invalid argument.
int32_t digitValue(char32_t c, std::string_view strHex) {
  if (c >= U'0' && c <= U'9') return static_cast<int32_t>(c - U'0');
  if (c < 17) throw Error(err::kInvalidCall, describe(c, strHex));
  const char32_t shifted = c - 17;
  if (shifted >= U'0' && shifted <= U'9') return static_cast<int32_t>(shifted - U'0') + 10;
  throw Error(err::kTypeMismatch, describe(c, strHex));
}

}  // namespace

int32_t HexToDecimal(std::string_view strHex) {
  std::u32string s = utf8::decode(strHex);
  if (!s.empty() && s.front() == U'#') s = rightOf(s, 6);
  // RRGGBB becomes BBGGRR; a longer text gives up all but characters 1 to 4 and its last two,
  // so at most six characters remain.
  s = rightOf(s, 2) + midOf(s, 3, 2) + leftOf(s, 2);
  toUpperAscii(s);
  // At most six digits of at most 19 each: below 19 * 16^6 / 15, far inside 32 bits. The sum is
  // kept in 64 bits all the same so no input can overflow it.
  int64_t r = 0;
  int64_t weight = 1;
  for (size_t k = s.size(); k-- > 0;) {
    r += digitValue(s[k], strHex) * weight;
    weight *= 16;
  }
  return static_cast<int32_t>(r);
}

}  // namespace corvane

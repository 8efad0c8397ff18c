/*
 * Chooses the HTML code for a position's text by its length in bytes and returns views of string
 * literals, which outlive the text passed in; an empty view means the text has no code.
 */
#include "core/special_characters.h"

namespace corvane {
namespace {

// The Latin-1 letters of the table are two UTF-8 bytes: 0xC2 or 0xC3 and a second byte.
std::string_view latinLetterCode(unsigned char lead, unsigned char second) {
  // The lead byte has to decide first, because 0xA9 follows both: 0xC2 0xA9 is © and 0xC3 0xA9 is
  // é.
  if (lead == 0xC2) return second == 0xA9 ? "&copy;" : std::string_view{};
  switch (second) {
    case 0xA1:
      return "&aacute;";
    case 0xA9:
      return "&eacute;";
    case 0xAD:
      return "&iacute;";
    case 0xB3:
      return "&oacute;";
    case 0xBA:
      return "&uacute;";
    case 0x81:
      return "&Aacute;";
    case 0x89:
      return "&Eacute;";
    case 0x8D:
      return "&Iacute;";
    case 0x93:
      return "&Oacute;";
    case 0x9A:
      return "&Uacute;";
    case 0xB1:
      return "&ntilde;";
    default:
      return {};
  }
}

}  // namespace

std::string_view specialCharacterCodeOf(std::string_view text) {
  switch (text.size()) {
    case 0:
      return "<br>";
    case 1:
      switch (text[0]) {
        case '"':
          return "&quot;";
        case '&':
          return "&amp;";
        case '<':
          return "&lt;";
        case '>':
          return "&gt;";
        default:
          return {};
      }
    case 2: {
      // Plain char may be signed, and a negative value would never equal 0xC2.
      const auto lead = static_cast<unsigned char>(text[0]);
      if (lead != 0xC2 && lead != 0xC3) return {};
      return latinLetterCode(lead, static_cast<unsigned char>(text[1]));
    }
    default:
      return {};
  }
}

}  // namespace corvane

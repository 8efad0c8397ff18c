#include "richtext/rtf_writer_text.h"

#include <array>
#include <cstdint>

#include "richtext/code_pages.h"

namespace corvane::richtext {
namespace {

void appendHexByte(int byte, std::string& out) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\'";
  out.push_back(kDigits[(byte >> 4) & 0xF]);
  out.push_back(kDigits[byte & 0xF]);
}

// \uN takes a signed 16-bit N, then the one fallback character that \uc1 announces, for readers
// without Unicode. The fallback is written as \'3f, the question mark as a byte of the code
// page, as Word writes it: some readers take a literal '?' there for text and lose the
// character after it.
void appendUnicodeUnit(char32_t unit, std::string& out) {
  int value = static_cast<int>(unit);
  if (value > 0x7FFF) value -= 0x10000;
  out += "\\u";
  out += std::to_string(value);
  appendHexByte('?', out);
}

void appendCharacter(char32_t c, bool inFontName, std::string& out) {
  if (c == U'\r' || c == U'\n' || c == 0) return;
  if (c == U'\\' || c == U'{' || c == U'}') {
    out.push_back('\\');
    out.push_back(static_cast<char>(c));
  } else if (c == U'\t') {
    out += "\\tab ";
  } else if (c == U';' && inFontName) {
    appendHexByte(';', out);
  } else if (c >= 0x20 && c < 0x7F) {
    out.push_back(static_cast<char>(c));
  } else if (int byte = encodeCp1252(c); byte >= 0) {
    appendHexByte(byte, out);
  } else if (c >= 0x10000 && c <= 0x10FFFF) {
    char32_t offset = c - 0x10000;
    appendUnicodeUnit(0xD800 + (offset >> 10), out);
    appendUnicodeUnit(0xDC00 + (offset & 0x3FF), out);
  } else if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
    appendUnicodeUnit(0xFFFD, out);
  } else {
    appendUnicodeUnit(c, out);
  }
}

}  // namespace

// Printable ASCII other than \ { }: written as it is.
inline bool isPlain(char32_t c) {
  return c >= 0x20 && c < 0x7F && c != U'\\' && c != U'{' && c != U'}';
}

// Stretches of plain characters, the most of any text, are copied in one go.
void appendRtfText(std::u32string_view text, std::string& out) {
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    while (end < text.size() && isPlain(text[end])) ++end;
    if (end > i) {
      const size_t start = out.size();
      out.resize(start + (end - i));
      for (size_t k = i; k < end; ++k) out[start + (k - i)] = static_cast<char>(text[k]);
      i = end;
      continue;
    }
    appendCharacter(text[i++], false, out);
  }
}

void appendRtfFontName(std::u32string_view name, std::string& out) {
  for (char32_t c : name) appendCharacter(c, true, out);
}

}  // namespace corvane::richtext

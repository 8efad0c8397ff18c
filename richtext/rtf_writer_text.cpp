#include "richtext/rtf_writer_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// What appendCharacter writes for each character below U+0100, the most of any text, made once
// from it: most are the character itself, the rest an escape of a few bytes or nothing.
struct Escape {
  char bytes[15];
  uint8_t length;
};
const std::array<Escape, 256>& latinEscapes() {
  static const std::array<Escape, 256> table = [] {
    std::array<Escape, 256> escapes{};
    for (char32_t c = 0; c < 256; ++c) {
      std::string written;
      appendCharacter(c, false, written);
      Escape& escape = escapes[c];
      escape.length = static_cast<uint8_t>(std::min(written.size(), sizeof escape.bytes));
      std::copy_n(written.begin(), escape.length, escape.bytes);
    }
    return escapes;
  }();
  return table;
}

}  // namespace

// Characters collect in a small buffer that goes onto the string in one append: a string grown
// a character or an escape at a time would check its room for each.
void appendRtfText(std::u32string_view text, std::string& out) {
  const std::array<Escape, 256>& escapes = latinEscapes();
  char buffer[1024];
  size_t used = 0;
  for (const char32_t c : text) {
    if (used > sizeof buffer - sizeof(Escape)) {
      out.append(buffer, used);
      used = 0;
    }
    if (c < 0x100) {
      const Escape& escape = escapes[c];
      if (escape.length == 1) {
        buffer[used++] = escape.bytes[0];
      } else {
        std::memcpy(buffer + used, escape.bytes, sizeof escape.bytes);
        used += escape.length;
      }
      continue;
    }
    out.append(buffer, used);
    used = 0;
    appendCharacter(c, false, out);
  }
  out.append(buffer, used);
}

// Past the bytes at the start of [p, end) that stand for themselves (printable ASCII other than
// DEL, the backslash and the braces), sixteen at a time; the last few are left to the caller.
const uint8_t* skipItself(const uint8_t* p, const uint8_t* end) {
#if defined(__SSE2__)
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Above 0x1F as signed bytes: printable ASCII or DEL, which leaves out 0x80 and up.
    const __m128i printable = _mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1F));
    const __m128i other = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')),
                                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('{'))),
                                       _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('}')),
                                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F))));
    const auto itself =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(other, printable)));
    if (itself != 0xFFFF) return p + __builtin_ctz(~itself);
    p += 16;
  }
#endif
  return p;
}

// Stretches of bytes that stand for themselves go onto the string in one append each.
void appendRtfLatin1(const uint8_t* bytes, size_t count, std::string& out) {
  static const std::array<bool, 256> kItself = [] {
    std::array<bool, 256> itself{};
    const std::array<Escape, 256>& escapes = latinEscapes();
    for (int c = 0; c < 256; ++c)
      itself[c] = escapes[c].length == 1 && static_cast<unsigned char>(escapes[c].bytes[0]) == c;
    return itself;
  }();
  static const std::array<Escape, 256>& escapes = latinEscapes();
  const uint8_t* p = bytes;
  const uint8_t* const end = bytes + count;
  while (p < end) {
    const uint8_t* const start = p;
    p = skipItself(p, end);
    while (p < end && kItself[*p]) ++p;
    out.append(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start));
    for (; p < end && !kItself[*p]; ++p) out.append(escapes[*p].bytes, escapes[*p].length);
  }
}

void appendRtfFontName(std::u32string_view name, std::string& out) {
  for (char32_t c : name) appendCharacter(c, true, out);
}

}  // namespace corvane::richtext

#include "richtext/text_search.h"

#include <algorithm>
#include <string>

namespace corvane::richtext {

char32_t foldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;  // Latin-1 capitals, not the multiplication sign
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs capitals and small letters as even/odd, except in two stretches
    // where the capital is odd.
    const bool oddCapital = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x178) return 0xFF;  // Y with diaeresis pairs with a Latin-1 letter
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (oddCapital) return (c % 2 == 1) ? c + 1 : c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek capitals
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic capitals
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

namespace {

std::u32string folded(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) c = foldCase(c);
  return out;
}

}  // namespace

int32_t findText(const Document& document, std::u32string_view needle, int32_t start, int32_t end) {
  start = std::max(start, 0);
  end = std::min(end, document.length());
  const auto size = static_cast<int32_t>(needle.size());
  if (size == 0 || end - start < size) return -1;
  const std::u32string foldedNeedle = folded(needle);
  for (int32_t p = start; p + size <= end; ++p) {
    if (foldCase(document.charAt(p)) != foldedNeedle[0]) continue;
    int32_t k = 1;
    while (k < size && foldCase(document.charAt(p + k)) == foldedNeedle[size_t(k)]) ++k;
    if (k == size) return p;
  }
  return -1;
}

int32_t findText(std::u32string_view text, std::u32string_view needle) {
  if (needle.empty()) return -1;
  const size_t hit = folded(text).find(folded(needle));
  return hit == std::u32string::npos ? -1 : static_cast<int32_t>(hit);
}

}  // namespace corvane::richtext

#include "richtext/line_ends.h"

#include <algorithm>

#include "core/utf8.h"

namespace corvane::richtext {

ModelText toModelText(std::u32string_view text) {
  ModelText out;
  out.text.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\r') {
      out.text.push_back(kLineEnd);
      if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      out.endsWithLoneCr = (i + 1 == text.size() && text[i] == U'\r');
    } else {
      out.text.push_back(c);
      out.endsWithLoneCr = false;
    }
  }
  return out;
}

ModelText toModelText(std::string_view utf8) {
  // ASCII without "\r" (a typed or imported character, most plain text) is already in model
  // form once widened.
  const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '\r';
  });
  ModelText out;
  if (plain) {
    out.text.assign(utf8.begin(), utf8.end());
    return out;
  }
  // Decoded and turned into model form in one pass, so that a large text is held once.
  out.text.reserve(utf8::length(utf8));
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = utf8::next(utf8, i);
    if (c == U'\r') {
      out.text.push_back(kLineEnd);
      if (i < utf8.size() && utf8[i] == '\n') ++i;
      out.endsWithLoneCr = i == utf8.size() && utf8[i - 1] == '\r';
    } else {
      out.text.push_back(c);
      out.endsWithLoneCr = false;
    }
  }
  return out;
}

// The same steps as toModelText, into a buffer that goes to `take` whenever it is full.
bool toModelSlices(std::string_view utf8, const std::function<void(std::u32string_view)>& take) {
  char32_t slice[kModelSlice];
  size_t n = 0;
  bool loneCr = false;
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    char32_t c = byte < 0x80 ? (++i, byte) : utf8::next(utf8, i);
    loneCr = false;
    if (c == U'\r') {
      c = kLineEnd;
      if (i < utf8.size() && utf8[i] == '\n')
        ++i;
      else
        loneCr = i == utf8.size();
    }
    slice[n++] = c;
    if (n == kModelSlice) {
      take(std::u32string_view(slice, n));
      n = 0;
    }
  }
  if (n > 0) take(std::u32string_view(slice, n));
  return loneCr;
}

size_t modelLength(std::string_view utf8) {
  // ASCII without "\r" (most text) is one position a byte.
  if (std::all_of(utf8.begin(), utf8.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\r'; }))
    return utf8.size();
  size_t count = 0;
  toModelSlices(utf8, [&count](std::u32string_view slice) { count += slice.size(); });
  return count;
}

}  // namespace corvane::richtext

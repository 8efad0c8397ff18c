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

}  // namespace corvane::richtext

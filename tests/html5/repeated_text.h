#pragma once

// Building and counting pieces of text, for the tests that feed the parser large inputs.

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::html5test {

// `piece` written `times` times.
inline std::string repeated(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// How often `what` occurs in `text`, overlapping occurrences included.
inline size_t count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t i = text.find(what); i != std::string::npos; i = text.find(what, i + 1)) ++n;
  return n;
}

}  // namespace corvane::html5test

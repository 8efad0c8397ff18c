#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The start of a text for an error message: at most `limit` bytes, cut before a UTF-8
// continuation byte, with "..." when something was cut, so that a megabyte tag does not become
// a megabyte message.
inline std::string textExcerpt(std::string_view text, size_t limit = 60) {
  if (text.size() <= limit) return std::string(text);
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}

}  // namespace corvane

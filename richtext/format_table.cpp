#include "richtext/format_table.h"

#include <bit>
#include <functional>
#include <string_view>

namespace corvane::richtext {

size_t CharFormatHash::operator()(const CharFormat& f) const noexcept {
  size_t h = std::hash<std::string_view>()(f.fontName);
  const auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2); };
  mix(f.size == 0 ? 0u : std::bit_cast<uint32_t>(f.size));  // 0 and -0 are equal
  mix(static_cast<uint32_t>(f.color));
  mix(size_t(f.bold) | size_t(f.italic) << 1 | size_t(f.underline) << 2 |
      size_t(f.strikeThru) << 3 | size_t(f.protectedText) << 4);
  return h;
}

FormatId FormatTable::intern(const CharFormat& format) {
  const auto [it, added] = ids_.try_emplace(format, static_cast<FormatId>(formats_.size()));
  if (added) formats_.push_back(format);
  return it->second;
}

void FormatTable::clear() {
  formats_.clear();
  ids_.clear();
  intern(CharFormat{});
}

}  // namespace corvane::richtext

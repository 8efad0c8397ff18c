#include "richtext/rtf_format_numbers.h"

#include <bit>
#include <functional>
#include <string>

namespace corvane::richtext {
namespace {

// Room for the few hundred keys of a usual file (every face, size and switch it combines),
// so that the table rarely grows while the file is read.
constexpr size_t kFirstSlots = 1024;

uint64_t mix(uint64_t h, uint64_t value) {
  return (h ^ value) * 0x9E3779B97F4A7C15ULL;
}

}  // namespace

size_t RtfFormatNumbers::FormatHash::operator()(const CharFormat& format) const noexcept {
  uint64_t h = std::hash<std::string>()(format.fontName);
  h = mix(h, std::bit_cast<uint32_t>(format.size == 0 ? 0.0f : format.size));
  h = mix(h, static_cast<uint32_t>(format.color));
  h = mix(h, uint64_t{format.bold} | uint64_t{format.italic} << 1 |
                 uint64_t{format.underline} << 2 | uint64_t{format.strikeThru} << 3 |
                 uint64_t{format.protectedText} << 4);
  return static_cast<size_t>(h ^ (h >> 29));
}

// Only the slots in use are emptied, each found by its key: a file may change its tables between
// every two runs, and emptying the whole table each time would cost its size every time.
void RtfFormatNumbers::forgetKeys() {
  if (slots_.empty()) slots_.assign(kFirstSlots, KeyNumber{});
  const size_t mask = slots_.size() - 1;
  for (const KeyNumber& entry : keys_) {
    size_t slot = hashOf(entry.key) & mask;
    while (slots_[slot].number == kEmpty || !(slots_[slot].key == entry.key))
      slot = (slot + 1) & mask;
    slots_[slot].number = kEmpty;
  }
  keys_.clear();
}

uint32_t RtfFormatNumbers::add(size_t slot, const RtfFormatKey& key, const CharFormat& format) {
  const auto [it, added] = numbers_.try_emplace(format, static_cast<uint32_t>(formats_.size()));
  if (added) formats_.push_back(format);
  slots_[slot] = KeyNumber{key, it->second};
  keys_.push_back(KeyNumber{key, it->second});
  if (keys_.size() * 2 > slots_.size()) growSlots();
  return it->second;
}

void RtfFormatNumbers::growSlots() {
  slots_.assign(slots_.size() * 2, KeyNumber{});
  const size_t mask = slots_.size() - 1;
  for (const KeyNumber& entry : keys_) {
    size_t slot = hashOf(entry.key) & mask;
    while (slots_[slot].number != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = entry;
  }
}

}  // namespace corvane::richtext

#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "richtext/rtf_reader_state.h"
#include "richtext/styled_text.h"

namespace corvane::richtext {

// Numbers the character formats an RTF reader resolves, in the order they are first met: equal
// formats get one number, so readers and sinks compare numbers where they would compare
// formats. A key is resolved (names and colours looked up) once; later uses of the key cost one
// probe of a small open-addressing table.
class RtfFormatNumbers {
 public:
  RtfFormatNumbers() { forgetKeys(); }

  // The number of the format `key` resolves to; `resolve(key)` is called only for a key not
  // met since the last forgetKeys().
  template <typename Resolve>
  uint32_t numberOf(const RtfFormatKey& key, Resolve&& resolve) {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
      const KeyNumber& entry = slots_[slot];
      if (entry.number == kEmpty) return add(slot, key, resolve(key));
      if (entry.key == key) return entry.number;
    }
  }
  const CharFormat& format(uint32_t number) const { return formats_[number]; }

  // Forgets what the keys resolved to (the tables they are looked up in changed); the numbers
  // of formats stay.
  void forgetKeys();

 private:
  static constexpr uint32_t kEmpty = ~uint32_t{0};

  struct KeyNumber {
    RtfFormatKey key;
    uint32_t number = kEmpty;
  };
  struct FormatHash {
    size_t operator()(const CharFormat& format) const noexcept;
  };

  // The key's fields in two words and one multiply each: a key is hashed for every run of text.
  static size_t hashOf(const RtfFormatKey& key) {
    const uint64_t sizeAndFont =
        uint64_t{static_cast<uint32_t>(key.halfPoints)} << 32 | static_cast<uint32_t>(key.font);
    const uint64_t switches = uint64_t{key.bold} | uint64_t{key.italic} << 1 |
                              uint64_t{key.underline} << 2 | uint64_t{key.strike} << 3 |
                              uint64_t{key.protect} << 4;
    const uint64_t colorAndSwitches = uint64_t{static_cast<uint32_t>(key.color)} << 8 | switches;
    const uint64_t h =
        sizeAndFont * 0x9E3779B97F4A7C15ULL ^ colorAndSwitches * 0xC2B2AE3D27D4EB4FULL;
    return static_cast<size_t>(h >> 40);
  }
  uint32_t add(size_t slot, const RtfFormatKey& key, const CharFormat& format);
  void growSlots();

  // The keys met with their numbers, by hash, at most half full: a probe finds the key and its
  // number in one place. keys_ holds them in the order they were met.
  std::vector<KeyNumber> slots_;
  std::vector<KeyNumber> keys_;
  std::vector<CharFormat> formats_;
  std::unordered_map<CharFormat, uint32_t, FormatHash> numbers_;
};

}  // namespace corvane::richtext

// Feeds arbitrary text to HexToDecimal. Besides not crashing, text of the form #RRGGBB must
// give the colour value of its digits (0x00BBGGRR).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/error.h"
#include "core/html_import.h"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The colour of "#RRGGBB", or -1 for other text.
int32_t expectedColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return -1;
  int32_t channels[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hexDigit(text[1 + 2 * i]), low = hexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return -1;
    channels[i] = high * 16 + low;
  }
  return channels[0] | channels[1] << 8 | channels[2] << 16;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int32_t value;
  try {
    value = corvane::HexToDecimal(text);
  } catch (const corvane::Error&) {
    if (expectedColor(text) >= 0) std::abort();  // a plain colour must convert
    return 0;
  }
  if (const int32_t expected = expectedColor(text); expected >= 0 && value != expected)
    std::abort();
  return 0;
}

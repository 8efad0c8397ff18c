// Converts arbitrary text through every conversion of Variant. Besides not crashing, a
// conversion either succeeds or raises type mismatch (13) or overflow (6), and one that gives a
// 16-bit integer agrees with the 32-bit one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/error.h"
#include "core/variant.h"

namespace {

bool converts(const std::function<void()>& conversion) {
  try {
    conversion();
    return true;
  } catch (const corvane::Error& error) {
    if (error.number() != corvane::err::kTypeMismatch && error.number() != corvane::err::kOverflow)
      std::abort();
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using corvane::Variant;
  const Variant text(std::string(reinterpret_cast<const char*>(data), size));
  int16_t integer = 0;
  int32_t longValue = 0;
  const bool isInteger = converts([&] { integer = text.toInteger(); });
  const bool isLong = converts([&] { longValue = text.toLong(); });
  if (isInteger && (!isLong || longValue != integer)) std::abort();
  converts([&] { (void)text.toSingle(); });
  converts([&] { (void)text.toDouble(); });
  converts([&] { (void)text.toBooleanValue(); });
  converts([&] { (void)text.toDate(); });
  converts([&] { (void)text.equalsNumber(0); });
  converts([&] { (void)text.toText(","); });
  return 0;
}

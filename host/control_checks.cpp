/*
 * Checks places and colour values, returning quietly when they are acceptable and otherwise
 * throwing an error that quotes the refused value.
 */
#include "host/control_checks.h"

#include <cmath>

#include "core/error.h"
#include "core/variant.h"

namespace corvane {

namespace {

std::string describePlace(const Place& place) {
  return numberToText(place.left) + ", " + numberToText(place.top) + ", " +
         numberToText(place.width) + " x " + numberToText(place.height);
}

}  // namespace

void checkPlace(const Place& place, const std::string& what) {
  const bool finite = std::isfinite(place.left) && std::isfinite(place.top) &&
                      std::isfinite(place.width) && std::isfinite(place.height);
  // NaN compares false with 0, so the sign tests alone would let it through. Left and top may be
  // negative.
  if (!finite || place.width < 0 || place.height < 0)
    throw Error(err::kInvalidPropertyValue, what + ": cannot place at " + describePlace(place));
}

bool isSystemColor(int32_t color) {
  // As unsigned, -1 becomes 0xFFFFFFFF, which lies above 0x800000FF and so is no system colour.
  const uint32_t value = static_cast<uint32_t>(color);
  return value >= 0x80000000u && value <= 0x800000FFu;
}

void checkColor(int32_t color, const std::string& what) {
  if (static_cast<uint32_t>(color) > 0xFFFFFFu && !isSystemColor(color))
    throw Error(err::kInvalidPropertyValue,
                what + ": " + std::to_string(color) + " is not a colour value");
}

}  // namespace corvane

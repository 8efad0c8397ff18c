/*
 * Turns raw property values into checked ones, and throws an Error with kInvalidPropertyValue for
 * those out of range. Where a value means "leave it as it is", the result is nullopt, which
 * callers must keep apart from a refusal. Find's arguments are adjusted to the text instead of
 * being refused.
 */
#include "richtext/box_values.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/error.h"
#include "richtext/format_limits.h"

namespace corvane::richtext {

namespace {

[[noreturn]] void rejectValue(const std::string& what) {
  throw Error(err::kInvalidPropertyValue, what);
}

bool fontSizeInRange(float size) {
  return size >= kMinFontSize && size <= kMaxFontSize;  // false for NaN
}

}  // namespace

bool switchValue(const Variant& value) {
  return value.toBoolean();
}

Alignment alignmentValue(const Variant& value) {
  const int32_t code = value.toLong();
  // Checked before the cast, so that no other code becomes an Alignment.
  if (code < 0 || code > 2) rejectValue("alignment " + std::to_string(code) + " (0 to 2)");
  return static_cast<Alignment>(code);
}

std::optional<float> fontSizeValue(const Variant& value) {
  const float size = value.toSingle();
  // Tested ahead of the range, which would refuse 0.
  if (size == 0) return std::nullopt;
  if (!fontSizeInRange(size)) rejectValue("font size " + value.toText() + " (1 to 1638 points)");
  return size;
}

std::optional<int32_t> colorValue(const Variant& value) {
  const int32_t color = value.toColor();
  // Has to come before the range check, which refuses negative values.
  if (color == -1) return std::nullopt;
  if (color < 0 || color > kMaxColor)
    rejectValue("colour " + std::to_string(color) + " (0 to &HFFFFFF)");
  return color;
}

void rejectFontNameWithControls() {
  rejectValue("font name with control characters");
}

void checkSelStart(int32_t start) {
  if (start < 0) rejectValue("SelStart " + std::to_string(start));
}

void checkSelLength(int32_t length) {
  if (length < 0) rejectValue("SelLength " + std::to_string(length));
}

void checkBoxFont(const BoxFont& font) {
  if (font.name.empty() || !isValidFontName(font.name))
    rejectValue("font name \"" + font.name + "\"");
  if (!fontSizeInRange(font.size))
    rejectValue("font size " + numberToText(font.size, 7) + " (1 to 1638 points)");
}

void checkPlace(float left, float top, float width, float height) {
  // Finiteness comes first because NaN < 0 is false: a NaN width would pass the sign check below.
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) ||
      !std::isfinite(height))
    rejectValue("place that is not a number");
  if (width < 0 || height < 0)
    rejectValue("negative size " + numberToText(width, 7) + " x " + numberToText(height, 7));
}

// With length 10, -3 and 50 give [0, 10), and 4 and 4 give an empty range, not nullopt. A start of
// 11 gives nullopt, as do 7 and 5.
std::optional<SearchRange> findRange(const Variant& start, const Variant& end, int32_t length) {
  const int32_t from = start.isMissing() ? 0 : std::max(start.toLong(), 0);
  int32_t to = end.isMissing() ? length : end.toLong();
  if (to < 0 || to > length) to = length;
  if (from > to) return std::nullopt;
  return SearchRange{from, to};
}

}  // namespace corvane::richtext

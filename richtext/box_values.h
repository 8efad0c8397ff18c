#pragma once

// The rules by which a rich text box takes the values of its properties and of Find's
// arguments, and the errors for the values it refuses. Every platform's box uses these, so that
// the same value is taken or refused the same way, with the same message, everywhere.

#include <cstdint>
#include <optional>

#include "core/rich_text_box.h"
#include "core/variant.h"
#include "richtext/styled_text.h"

namespace corvane::richtext {

// The switches (SelBold, SelItalic, ..., SelBullet) take a Boolean or a check-button value:
// 0 clears, anything else sets.
bool switchValue(const Variant& value);

// SelAlignment's code, 0 to 2; other codes are refused.
Alignment alignmentValue(const Variant& value);

// SelFontSize's size in points; none for 0, which leaves the size as it is. Sizes outside
// kMinFontSize to kMaxFontSize (and NaN) are refused.
std::optional<float> fontSizeValue(const Variant& value);

// SelColor's colour; none for -1, which leaves the colour as it is. Other values outside 0 to
// kMaxColor are refused.
std::optional<int32_t> colorValue(const Variant& value);

// The refusal of a SelFontName with control characters.
[[noreturn]] void rejectFontNameWithControls();

// SelStart and SelLength refuse negative values.
void checkSelStart(int32_t start);
void checkSelLength(int32_t length);

// The Font property needs a valid, non-empty name and a size in range.
void checkBoxFont(const BoxFont& font);

// Move needs finite numbers and no negative width or height.
void checkPlace(float left, float top, float width, float height);

// The stretch [from, to) that Find searches in a text of `length` characters: a missing start
// is 0 and a negative one counts as 0; a missing, negative or too large end is the text's end.
// None when the start lies past the end, so that nothing is found.
struct SearchRange {
  int32_t from = 0;
  int32_t to = 0;
};
std::optional<SearchRange> findRange(const Variant& start, const Variant& end, int32_t length);

}  // namespace corvane::richtext

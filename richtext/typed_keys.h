#pragma once

// What a character typed into a rich text box does, once the box's KeyPress handler has seen
// it. Every platform's box uses this, so that typing behaves the same everywhere.

#include <cstdint>
#include <optional>

#include "richtext/line_ends.h"

namespace corvane::richtext {

// The key code the KeyPress handler sees for a character: characters beyond 16 bits show as
// U+FFFD, since the code has only 16 bits.
int16_t keyCodeOf(char32_t character);

struct TypedKey {
  enum class Action { kNothing, kBackspace, kInsert };
  Action action = Action::kNothing;
  ModelText text;                 // what kInsert writes over the selection
  bool startsWithLoneLf = false;  // the text is a "\n" that may complete a line end
};

// The effect of `character`, shown to the handler as `typed` and left by it as `key`: 0 cancels
// the character, a changed key types the character it names instead; control characters other
// than Backspace, Tab and the line ends type nothing.
TypedKey typedKeyEffect(char32_t character, int16_t typed, int16_t key);

// The characters Backspace and Delete remove: the selection, else the character before
// (Backspace) or after (Delete) the insertion point; none at the start or end of the text.
struct ErasedRange {
  int32_t start = 0;
  int32_t length = 0;
};
std::optional<ErasedRange> backspaceRange(int32_t selStart, int32_t selLength);
std::optional<ErasedRange> deleteForwardRange(int32_t selStart, int32_t selLength,
                                              int32_t textLength);

}  // namespace corvane::richtext

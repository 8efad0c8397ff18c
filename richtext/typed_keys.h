#pragma once

// What a character typed into a rich text box does, once the box's KeyPress handler has seen
// it, and the drivers of typing, Backspace, Delete and pasting. Every platform's box runs its
// keys through these, over the TypingTarget it implements, so that typing behaves the same
// everywhere.

#include <cstdint>
#include <optional>
#include <string_view>

#include "richtext/edit_history.h"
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

// What typing needs of a box, in the box's positions.
class TypingTarget {
 public:
  virtual ~TypingTarget() = default;

  struct KeySelection {
    int32_t start = 0;
    int32_t length = 0;
    int32_t textLength = 0;  // of the whole text
  };
  virtual KeySelection keySelection() const = 0;
  // Raises KeyPress with a key's code, which the handler may change.
  virtual void raiseKeyPress(int16_t& key) = 0;
  // What the user is doing, as the box tells its history (set with EditKindScope around each
  // edit, so that the history groups typing and Backspace or Delete runs into steps).
  virtual EditKind& userEditKind() = 0;
  // Writes text over the selection, caret after it; nothing when the selection holds protected
  // text or is an insertion point between two protected characters.
  virtual void userInsert(ModelText text, bool startsWithLoneLf) = 0;
  // Erases [start, start + length); nothing when it holds protected text.
  virtual void eraseRange(int32_t start, int32_t length) = 0;
};

// A typed character: KeyPress with keyCodeOf(character), then the effect of the code left in
// it (typedKeyEffect).
void typeCharacter(TypingTarget& box, char32_t character);
// Does what a typed key's effect says: one character in as a typed one (typing bursts form one
// undo step), Backspace erasing backspaceRange (a run of them at the caret is one step).
void applyTypedKey(TypingTarget& box, TypedKey effect);
// The Delete key (no KeyPress): erases deleteForwardRange (a run at the caret is one step).
void deleteForward(TypingTarget& box);
// Text pasted or dropped over the selection (no KeyPress), its line ends as in any text write.
void pasteText(TypingTarget& box, std::string_view text);

}  // namespace corvane::richtext

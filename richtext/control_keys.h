#pragma once

// The Ctrl keys every platform's rich text box handles itself, and what its KeyPress handler
// sees for them. As a platform box's keyboard would, a letter pressed with Ctrl reaches KeyPress
// as its control character: Ctrl+A is 1, Ctrl+B 2, Ctrl+I 9, Ctrl+U 21, Ctrl+Y 25, Ctrl+Z and
// Ctrl+Shift+Z 26. The code left in KeyPress decides what happens: unchanged, the key's command
// runs; 0 cancels it; any other code is processed as that character typed (typedKeyEffect).
// Every platform's box runs its command keys through pressControlKey, over the KeyTarget it
// implements.

#include <cstdint>

#include "core/rich_text_box.h"
#include "richtext/typed_keys.h"

namespace corvane::richtext {

enum class BoxCommand : uint8_t { kNone, kSelectAll, kBold, kItalic, kUnderline, kUndo, kRedo };

// The command of a letter (A to Z, either case) pressed with Ctrl, with Shift or not: A selects
// all, B, I and U toggle bold, italic and underline, Z undoes, Y and Shift+Z redo. kNone for
// every other key, which the box leaves as it was (no KeyPress).
BoxCommand controlKeyCommand(char32_t letter, bool shift);

// The KeyPress code of a letter pressed with Ctrl: 1 for A to 26 for Z.
int16_t controlKeyCode(char32_t letter);

struct ControlKeyEffect {
  BoxCommand command = BoxCommand::kNone;  // the command to run, or kNone ...
  TypedKey typed;                          // ... and the character typed instead
};
// What a command key does once KeyPress has seen `code` and left `key`.
ControlKeyEffect controlKeyEffect(BoxCommand command, int16_t code, int16_t key);

// The value a toggle writes after reading a switch (SelBold, ...): off when every character of
// the selection (or the insertion format) has it, on when none or only some have it.
Variant toggledSwitch(const Variant& read);

// Runs a formatting command on a box through its attribute reads and writes; false for the
// commands that are not formatting.
bool runFormattingCommand(RichTextBox& box, BoxCommand command);

// What the command keys need of a box, besides typing (a key KeyPress changed types instead).
class KeyTarget : public TypingTarget {
 public:
  // The user selects the whole text (the next change begins a new undo step).
  virtual void selectAllByUser() = 0;
  // kBold, kItalic or kUnderline on the selection (runFormattingCommand).
  virtual void toggleAttribute(BoxCommand command) = 0;
  // The box's Undo and Redo.
  virtual void undoStep() = 0;
  virtual void redoStep() = 0;
};

// A letter pressed with Ctrl (and Shift): false for a letter without a command, which the box
// leaves as it was; else KeyPress with controlKeyCode(letter), then what controlKeyEffect makes
// of the code left in it (a formatting command is the user's edit), and true.
bool pressControlKey(KeyTarget& box, char32_t letter, bool shift);

}  // namespace corvane::richtext

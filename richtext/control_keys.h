#pragma once

// The Ctrl keys every platform's rich text box handles itself, and what its KeyPress handler
// sees for them. As a platform box's keyboard would, a letter pressed with Ctrl reaches KeyPress
// as its control character: Ctrl+A is 1, Ctrl+B 2, Ctrl+I 9, Ctrl+U 21, Ctrl+Y 25, Ctrl+Z and
// Ctrl+Shift+Z 26. The code left in KeyPress decides what happens: unchanged, the key's command
// runs; 0 cancels it; any other code is processed as that character typed (typedKeyEffect).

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

}  // namespace corvane::richtext

/*
 * Carries a letter pressed with Ctrl through to its effect on a box. pressControlKey finds the
 * command, raises KeyPress with the letter's code, and lets controlKeyEffect choose between the
 * command and a typed character. The three toggles go to the box as toggleAttribute;
 * runFormattingCommand performs such a toggle on a RichTextBox, reading the attribute and writing
 * back what toggledSwitch returns.
 */
#include "richtext/control_keys.h"

#include <utility>

namespace corvane::richtext {

namespace {

char32_t upper(char32_t letter) {
  return letter >= U'a' && letter <= U'z' ? letter - U'a' + U'A' : letter;
}

}  // namespace

BoxCommand controlKeyCommand(char32_t letter, bool shift) {
  switch (upper(letter)) {
    case U'A':
      return shift ? BoxCommand::kNone : BoxCommand::kSelectAll;
    case U'B':
      return shift ? BoxCommand::kNone : BoxCommand::kBold;
    case U'I':
      return shift ? BoxCommand::kNone : BoxCommand::kItalic;
    case U'U':
      return shift ? BoxCommand::kNone : BoxCommand::kUnderline;
    case U'Y':
      return shift ? BoxCommand::kNone : BoxCommand::kRedo;
    case U'Z':
      return shift ? BoxCommand::kRedo : BoxCommand::kUndo;
    default:
      return BoxCommand::kNone;
  }
}

int16_t controlKeyCode(char32_t letter) {
  const char32_t l = upper(letter);
  // Z gives 90 - 65 + 1 = 26. Anything but a letter gives 0, the value controlKeyEffect takes as
  // cancelled.
  if (l < U'A' || l > U'Z') return 0;
  return static_cast<int16_t>(l - U'A' + 1);
}

ControlKeyEffect controlKeyEffect(BoxCommand command, int16_t code, int16_t key) {
  ControlKeyEffect effect;
  if (key == 0) return effect;
  if (key == code) {
    effect.command = command;
    return effect;
  }
  // Going through uint16_t keeps a negative key from being sign-extended: -1 becomes 0xFFFF, not
  // 0xFFFFFFFF.
  effect.typed = typedKeyEffect(char32_t(static_cast<uint16_t>(key)), key, key);
  return effect;
}

Variant toggledSwitch(const Variant& read) {
  // Null is tested first, so toBoolean is asked only of a real value; null and false both lead to
  // writing true.
  const bool allSet = !read.isNull() && read.toBoolean();
  return Variant::boolean(!allSet);
}

bool runFormattingCommand(RichTextBox& box, BoxCommand command) {
  switch (command) {
    case BoxCommand::kBold:
      box.setSelBold(toggledSwitch(box.SelBold()));
      return true;
    case BoxCommand::kItalic:
      box.setSelItalic(toggledSwitch(box.SelItalic()));
      return true;
    case BoxCommand::kUnderline:
      box.setSelUnderline(toggledSwitch(box.SelUnderline()));
      return true;
    default:
      return false;
  }
}

namespace {

void runCommand(KeyTarget& box, BoxCommand command) {
  switch (command) {
    case BoxCommand::kNone:
      return;
    case BoxCommand::kSelectAll:
      box.selectAllByUser();
      return;
    case BoxCommand::kUndo:
      box.undoStep();
      return;
    case BoxCommand::kRedo:
      box.redoStep();
      return;
    case BoxCommand::kBold:
    case BoxCommand::kItalic:
    case BoxCommand::kUnderline: {
      // The scope needs a name to live until toggleAttribute returns; an unnamed temporary would
      // end before the call.
      const EditKindScope user(box.userEditKind(), EditKind::kUser);
      box.toggleAttribute(command);
      return;
    }
  }
}

}  // namespace

bool pressControlKey(KeyTarget& box, char32_t letter, bool shift) {
  const BoxCommand command = controlKeyCommand(letter, shift);
  if (command == BoxCommand::kNone) return false;
  const int16_t code = controlKeyCode(letter);
  // The handler gets a copy, so the code that was sent is still there to compare with what comes
  // back.
  int16_t key = code;
  box.raiseKeyPress(key);
  ControlKeyEffect effect = controlKeyEffect(command, code, key);
  if (effect.command != BoxCommand::kNone)
    runCommand(box, effect.command);
  else
    applyTypedKey(box, std::move(effect.typed));
  return true;
}

}  // namespace corvane::richtext

/*
 * Turns a typed character, Backspace, Delete or a paste into at most one edit on a TypingTarget. A
 * character is narrowed to a 16-bit code and shown to the KeyPress handler; the code left there is
 * turned into an effect, which is then applied. The functions that decide what happens touch no
 * box. The drivers set the edit kind first and hold it until the insert or erase returns.
 */
#include "richtext/typed_keys.h"

#include <string>
#include <utility>

namespace corvane::richtext {

int16_t keyCodeOf(char32_t character) {
  const char32_t shown = character <= 0xFFFF ? character : 0xFFFD;
  // Codes from 0x8000 up come out negative: U+FFFD is shown as -3.
  return static_cast<int16_t>(static_cast<uint16_t>(shown));
}

TypedKey typedKeyEffect(char32_t character, int16_t typed, int16_t key) {
  TypedKey effect;
  if (key == 0) return effect;
  // An untouched key inserts the original character, so U+1F600 goes in whole although the handler
  // saw U+FFFD. A changed key passes through uint16_t to avoid sign extension: -3 becomes 0xFFFD.
  const char32_t code = key == typed ? character : char32_t(static_cast<uint16_t>(key));
  if (code == U'\b') {
    effect.action = TypedKey::Action::kBackspace;
  } else if (code == U'\r' || code == U'\n') {
    // Enter types "\r"; a "\n" typed right after it completes the same line end.
    effect.action = TypedKey::Action::kInsert;
    effect.text = ModelText{std::u32string(1, kLineEnd), code == U'\r'};
    effect.startsWithLoneLf = code == U'\n';
  } else if (code >= 0x20 || code == U'\t') {
    effect.action = TypedKey::Action::kInsert;
    effect.text = ModelText{std::u32string(1, code), false};
  }
  return effect;
}

std::optional<ErasedRange> backspaceRange(int32_t selStart, int32_t selLength) {
  if (selLength > 0) return ErasedRange{selStart, selLength};
  // With nothing selected at position 5 this gives {4, 1}.
  if (selStart > 0) return ErasedRange{selStart - 1, 1};
  return std::nullopt;
}

std::optional<ErasedRange> deleteForwardRange(int32_t selStart, int32_t selLength,
                                              int32_t textLength) {
  if (selLength > 0) return ErasedRange{selStart, selLength};
  if (selStart < textLength) return ErasedRange{selStart, 1};
  return std::nullopt;
}

void typeCharacter(TypingTarget& box, char32_t character) {
  const int16_t typed = keyCodeOf(character);
  int16_t key = typed;
  box.raiseKeyPress(key);
  applyTypedKey(box, typedKeyEffect(character, typed, key));
}

void applyTypedKey(TypingTarget& box, TypedKey effect) {
  if (effect.action == TypedKey::Action::kInsert) {
    const EditKindScope user(box.userEditKind(),
                             effect.text.text.size() == 1 ? EditKind::kTyped : EditKind::kUser);
    box.userInsert(std::move(effect.text), effect.startsWithLoneLf);
  } else if (effect.action == TypedKey::Action::kBackspace) {
    const TypingTarget::KeySelection selection = box.keySelection();
    // The kind depends on the selection as it was before the erase; removing a selection counts as
    // a general user edit.
    const EditKindScope user(box.userEditKind(),
                             selection.length == 0 ? EditKind::kBackspace : EditKind::kUser);
    if (const auto erased = backspaceRange(selection.start, selection.length))
      box.eraseRange(erased->start, erased->length);
  }
}

void deleteForward(TypingTarget& box) {
  const TypingTarget::KeySelection selection = box.keySelection();
  const EditKindScope user(box.userEditKind(),
                           selection.length == 0 ? EditKind::kDeleteForward : EditKind::kUser);
  if (const auto erased =
          deleteForwardRange(selection.start, selection.length, selection.textLength))
    box.eraseRange(erased->start, erased->length);
}

void pasteText(TypingTarget& box, std::string_view text) {
  const EditKindScope user(box.userEditKind(), EditKind::kUser);
  // The flag is taken from the raw text, where a leading "\n" is still visible before conversion.
  box.userInsert(toModelText(text), !text.empty() && text[0] == '\n');
}

}  // namespace corvane::richtext

// What the keys do to a box, through the KeyTarget every platform's box implements: the code
// KeyPress sees and what the code left in it does, and the kind of edit each key tells the
// box's history (which groups typing and runs of Backspace or Delete into undo steps).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "richtext/control_keys.h"
#include "richtext/typed_keys.h"

namespace corvane::richtext {
namespace {

// Runs each key function against a box that only logs, then compares the whole log, so a missing,
// extra or misordered call fails. A KeyCase supplies the selection, the code its KeyPress handler
// leaves and the key to press; the parameterised test copies the first two into a LoggingTarget
// before pressing, because the key code reads them during the call. Edits never change the box's
// selection or text length, so every expected range follows from the case's own numbers. After
// each case the edit kind must be back at kProgram.
const char* kindName(EditKind kind) {
  switch (kind) {
    case EditKind::kProgram:
      return "program";
    case EditKind::kUser:
      return "user";
    case EditKind::kTyped:
      return "typed";
    case EditKind::kBackspace:
      return "backspace";
    case EditKind::kDeleteForward:
      return "delete";
    case EditKind::kGroup:
      return "group";
  }
  return "?";
}

// A box that logs what the keys ask of it, with the edit kind in force at each call.
class LoggingTarget : public KeyTarget {
 public:
  std::vector<std::string> log;
  // With a text length of 5, a caret at 5 is at the end, which is why DeleteAtTheEnd expects an
  // empty log.
  int32_t start = 0, length = 0, textLength = 5;
  std::optional<int16_t> handlerKey;  // what the KeyPress handler leaves, when it changes it

  KeySelection keySelection() const override { return {start, length, textLength}; }
  // The code is logged before the handler's value replaces it, so the log shows what KeyPress saw
  // and the next entry shows what the replacement did.
  void raiseKeyPress(int16_t& key) override {
    log.push_back("KeyPress " + std::to_string(key));
    if (handlerKey) key = *handlerKey;
  }
  // Handed out by reference: the key code sets the kind through it before an edit and must restore
  // it afterwards.
  EditKind& userEditKind() override { return kind_; }
  // The text arrives with its line ends already converted, so a typed CR is logged as "\n". The
  // two suffixes keep what that conversion hides: "after-cr" for a leading LF that may complete an
  // earlier CR, "lone-cr" for a final CR that a later LF may complete.
  void userInsert(ModelText text, bool startsWithLoneLf) override {
    std::string entry = "insert \"" + utf8::encode(text.text) + "\" " + kindName(kind_);
    if (startsWithLoneLf) entry += " after-cr";
    if (text.endsWithLoneCr) entry += " lone-cr";
    log.push_back(entry);
  }
  void eraseRange(int32_t from, int32_t count) override {
    log.push_back("erase " + std::to_string(from) + "+" + std::to_string(count) + " " +
                  kindName(kind_));
  }
  void selectAllByUser() override { log.push_back("select all"); }
  // Any command other than bold or italic is logged as underline.
  void toggleAttribute(BoxCommand command) override {
    const char* name = command == BoxCommand::kBold     ? "bold"
                       : command == BoxCommand::kItalic ? "italic"
                                                        : "underline";
    log.push_back(std::string("toggle ") + name + " " + kindName(kind_));
  }
  void undoStep() override { log.push_back("undo"); }
  void redoStep() override { log.push_back("redo"); }

  EditKind kindNow() const { return kind_; }

 private:
  EditKind kind_ = EditKind::kProgram;
};

struct KeyCase {
  // Becomes part of the gtest name, so it needs letters and digits only and must be unique within
  // its suite instantiation.
  const char* name;
  std::function<void(LoggingTarget&)> press;
  int32_t start, length;              // the selection
  std::optional<int16_t> handlerKey;  // what KeyPress leaves (unchanged when missing)
  std::vector<std::string> expected;
};

const auto typed = [](char32_t c) { return [c](LoggingTarget& box) { typeCharacter(box, c); }; };
// Expects true even when KeyPress cancels or changes the key: a command key counts as handled
// whatever its handler leaves.
const auto ctrl = [](char32_t letter, bool shift = false) {
  return [letter, shift](LoggingTarget& box) { EXPECT_TRUE(pressControlKey(box, letter, shift)); };
};
const auto del = [](LoggingTarget& box) { deleteForward(box); };

class Keys : public testing::TestWithParam<KeyCase> {};

TEST_P(Keys, ReachTheBoxAsExpected) {
  const KeyCase& c = GetParam();
  LoggingTarget box;
  box.start = c.start;
  box.length = c.length;
  box.handlerKey = c.handlerKey;
  c.press(box);
  EXPECT_EQ(box.log, c.expected);
  EXPECT_EQ(box.kindNow(), EditKind::kProgram) << "the user's edit ends with the key";
}

// For the handler's code, {} means unchanged while 0 is a real value that cancels the key. U+1F600
// does not fit in 16 bits, so KeyPress sees U+FFFD, which is 65533 - 65536 = -3 as a signed
// number; left unchanged, the full character is still inserted. Backspace at caret 3 erases 2+1 as
// a backspace, but over a selection it erases the selection as a plain user edit.
INSTANTIATE_TEST_SUITE_P(
    Typing, Keys,
    testing::Values(
        KeyCase{"Letter", typed(U'a'), 2, 0, {}, {"KeyPress 97", "insert \"a\" typed"}},
        KeyCase{"CancelledByKeyPress", typed(U'a'), 2, 0, 0, {"KeyPress 97"}},
        KeyCase{"ChangedByKeyPress", typed(U'a'), 2, 0, 66, {"KeyPress 97", "insert \"B\" typed"}},
        KeyCase{"BeyondSixteenBitsShowsAsReplacement",
                typed(U'\U0001F600'),
                0,
                0,
                {},
                {"KeyPress -3", "insert \"\xF0\x9F\x98\x80\" typed"}},
        KeyCase{"EnterIsALineEnd",
                typed(U'\r'),
                0,
                0,
                {},
                {"KeyPress 13", "insert \"\n\" typed lone-cr"}},
        KeyCase{"LineFeedMayCompleteIt",
                typed(U'\n'),
                0,
                0,
                {},
                {"KeyPress 10", "insert \"\n\" typed after-cr"}},
        KeyCase{"TabTypes", typed(U'\t'), 0, 0, {}, {"KeyPress 9", "insert \"\t\" typed"}},
        KeyCase{"OtherControlCharactersTypeNothing", typed(U'\x01'), 0, 0, {}, {"KeyPress 1"}},
        KeyCase{"KeyPressMayTurnALetterIntoBackspace",
                typed(U'a'),
                3,
                0,
                8,
                {"KeyPress 97", "erase 2+1 backspace"}},
        KeyCase{
            "BackspaceAtTheCaret", typed(U'\b'), 3, 0, {}, {"KeyPress 8", "erase 2+1 backspace"}},
        KeyCase{
            "BackspaceOverASelection", typed(U'\b'), 1, 3, {}, {"KeyPress 8", "erase 1+3 user"}},
        KeyCase{"BackspaceAtTheStart", typed(U'\b'), 0, 0, {}, {"KeyPress 8"}},
        KeyCase{"DeleteAtTheCaret", del, 1, 0, {}, {"erase 1+1 delete"}},
        KeyCase{"DeleteOverASelection", del, 1, 2, {}, {"erase 1+2 user"}},
        KeyCase{"DeleteAtTheEnd", del, 5, 0, {}, {}},
        KeyCase{"PasteIsTheUsers",
                [](LoggingTarget& box) { pasteText(box, "\nx\r"); },
                0,
                0,
                {},
                {"insert \"\nx\n\" user after-cr lone-cr"}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CommandKeys, Keys,
    testing::Values(
        KeyCase{"SelectAll", ctrl(U'A'), 0, 0, {}, {"KeyPress 1", "select all"}},
        KeyCase{"Bold", ctrl(U'b'), 0, 2, {}, {"KeyPress 2", "toggle bold user"}},
        KeyCase{"Italic", ctrl(U'I'), 0, 2, {}, {"KeyPress 9", "toggle italic user"}},
        KeyCase{"Underline", ctrl(U'U'), 0, 2, {}, {"KeyPress 21", "toggle underline user"}},
        KeyCase{"Undo", ctrl(U'Z'), 0, 0, {}, {"KeyPress 26", "undo"}},
        KeyCase{"Redo", ctrl(U'Y'), 0, 0, {}, {"KeyPress 25", "redo"}},
        KeyCase{"ShiftZRedoes", ctrl(U'Z', true), 0, 0, {}, {"KeyPress 26", "redo"}},
        KeyCase{"CancelledByKeyPress", ctrl(U'B'), 0, 2, 0, {"KeyPress 2"}},
        KeyCase{
            "ChangedIntoATypedLetter", ctrl(U'B'), 0, 2, 120, {"KeyPress 2", "insert \"x\" typed"}},
        KeyCase{"ChangedIntoATab", ctrl(U'B'), 0, 2, 9, {"KeyPress 2", "insert \"\t\" typed"}},
        KeyCase{"ChangedIntoAnotherControlCodeDoesNothing", ctrl(U'B'), 0, 2, 1, {"KeyPress 2"}},
        KeyCase{"ChangedIntoBackspace", ctrl(U'Z'), 0, 2, 8, {"KeyPress 26", "erase 0+2 user"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shift matters: Ctrl+Shift+Z is a command, but Ctrl+Shift+A and Ctrl+Shift+B are not. One box
// serves all four keys, so the single check at the end covers them all.
TEST(Keys, LettersWithoutACommandAreLeftToTheBoxWithoutKeyPress) {
  LoggingTarget box;
  for (const auto& [letter, shift] : std::vector<std::pair<char32_t, bool>>{
           {U'Q', false}, {U'B', true}, {U'A', true}, {U'1', false}}) {
    EXPECT_FALSE(pressControlKey(box, letter, shift)) << char(letter) << shift;
  }
  EXPECT_TRUE(box.log.empty());
}

}  // namespace
}  // namespace corvane::richtext

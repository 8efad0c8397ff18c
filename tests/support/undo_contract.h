/*
 * Acts on a rich text box as a user (typing, keys, paste) and as a program (direct writes), then
 * undoes and redoes to pin down where one step ends and the next begins. The cases observe the
 * result through the text, the selection, the formats and the listener's events. The fixture
 * supplies the box, its driver and its listener, so it has to be declared before this point. Cases
 * for command keys first try Ctrl+A and skip themselves when the driver reports that the box takes
 * no such keys.
 */
#pragma once

// The undo history and the command keys of a rich text box, as part of the box contract: every
// box that joins RichTextBoxContract runs these cases too. Included by
// rich_text_box_contract.h.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/rich_text_box.h"
#include "core/variant.h"
#include "support/temp_folder.h"

namespace corvane::contract {

// The text with each bold character in upper case and line ends as "|", e.g. "aB|c".
inline std::string boldPicture(RichTextBox& box) {
  // Reading a format means selecting the character, so the caller's selection is lost: after
  // non-empty text the last character stays selected. Callers select again before they go on.
  std::string out;
  const int32_t length = box.TextLength();
  for (int32_t p = 0; p < length; ++p) {
    box.setSelStart(p);
    box.setSelLength(1);
    const char32_t c = box.CharAt(p);
    // The cast keeps one byte and capitals mark bold, so the picture is faithful only for ASCII
    // text whose letters are lower case to begin with.
    const char shown = c == U'\n' ? '|' : static_cast<char>(c);
    const bool bold = box.SelBold() == Variant::boolean(true);
    // std::toupper is undefined for negative values other than EOF, hence the detour through
    // unsigned char.
    out += bold ? static_cast<char>(std::toupper(static_cast<unsigned char>(shown))) : shown;
  }
  return out;
}

// Undo and Redo with nothing to take back or repeat must be harmless calls that leave the box
// empty.
TEST_P(RichTextBoxContract, UndoHistoryStartsEmpty) {
  EXPECT_FALSE(box().CanUndo());
  EXPECT_FALSE(box().CanRedo());
  box().Undo();
  box().Redo();
  EXPECT_EQ(box().Text(), "");
}

// One undo takes back the word just typed with the spaces after it; redo puts it back.
TEST_P(RichTextBoxContract, TypingUndoesWordByWord) {
  // The typing splits into "hello ", "big " and "world", so three undos pass through lengths 10, 6
  // and 0.
  typeText(U"hello big world");
  ASSERT_TRUE(box().CanUndo());
  box().Undo();
  EXPECT_EQ(box().Text(), "hello big ");
  EXPECT_EQ(box().SelStart(), 10);
  box().Undo();
  EXPECT_EQ(box().Text(), "hello ");
  box().Undo();
  EXPECT_EQ(box().Text(), "");
  EXPECT_FALSE(box().CanUndo());
  ASSERT_TRUE(box().CanRedo());
  // Two of the three steps are redone, which leaves the caret after "big " with nothing selected.
  box().Redo();
  box().Redo();
  EXPECT_EQ(box().Text(), "hello big ");
  EXPECT_EQ(box().SelStart(), 10);
  EXPECT_EQ(box().SelLength(), 0);
}

// The caret ends where it started, at 3, so it is the move itself that splits the typing. Without
// a split, "abcde" holds no space and one undo would take all of it.
TEST_P(RichTextBoxContract, ACaretMoveEndsTheTypingStep) {
  typeText(U"abc");
  box().setSelStart(1);
  box().setSelStart(3);
  typeText(U"de");
  box().Undo();
  EXPECT_EQ(box().Text(), "abc");
  box().Undo();
  EXPECT_EQ(box().Text(), "");
}

// Removing the selected "ell" and typing both characters form one step, and its undo also selects
// the three restored characters again.
TEST_P(RichTextBoxContract, TypingOverASelectionUndoesToTheSelection) {
  box().setText("hello");
  select(1, 3);
  typeText(U"EY");
  EXPECT_EQ(box().Text(), "hEYo");
  box().Undo();
  EXPECT_EQ(box().Text(), "hello");
  EXPECT_EQ(box().SelStart(), 1);
  EXPECT_EQ(box().SelLength(), 3);
}

// From caret 4 the backspaces take "d" and "c", then the deletes take "e" and "f". The change of
// direction alone starts the second step, as the caret stays at 2. Undoing the backspaces returns
// the caret to 4, where they began.
TEST_P(RichTextBoxContract, BackspacesAndDeletesUndoAsOneStepEach) {
  box().setText("abcdef");
  box().setSelStart(4);
  driver->backspace();
  driver->backspace();
  driver->deleteForward();
  driver->deleteForward();
  EXPECT_EQ(box().Text(), "ab");
  box().Undo();
  EXPECT_EQ(box().Text(), "abef");
  EXPECT_EQ(box().SelStart(), 2);
  box().Undo();
  EXPECT_EQ(box().Text(), "abcdef");
  EXPECT_EQ(box().SelStart(), 4);
  box().Redo();
  EXPECT_EQ(box().Text(), "abef");
}

// The paste follows the typing with no caret move between, yet must not join its step.
TEST_P(RichTextBoxContract, PasteUndoesAsOneStep) {
  typeText(U"ab");
  driver->paste("one\r\ntwo");
  EXPECT_EQ(box().Text(), "abone\ntwo");
  box().Undo();
  EXPECT_EQ(box().Text(), "ab");
  box().Redo();
  EXPECT_EQ(box().Text(), "abone\ntwo");
}

// Characters beyond 16 bits and line ends come back as they were.
TEST_P(RichTextBoxContract, UndoRestoresEveryCharacter) {
  // The literal is broken before "b" because a hex escape swallows any hex digits that follow it.
  driver->paste(
      "a\xF0\x9F\x98\x80"
      "b\r\n\xC3\xA9\t\xE2\x82\xAC");
  // The expected text is taken from the box, since pasting turns CR LF into a single line end.
  const std::string pasted = box().Text();
  // Positions count whole characters: the emoji is 1, "b" 2, the line end 3 and "é" 4, so the
  // deletion leaves "a", the tab and the euro sign.
  select(1, 4);
  driver->deleteForward();
  box().Undo();
  EXPECT_EQ(box().Text(), pasted);
  EXPECT_EQ(box().CharAt(1), U'\U0001F600');
  box().Redo();
  EXPECT_EQ(box().Text(), "a\t\xE2\x82\xAC");
}

// Typing "c" after the undo discards "ab" for good, and a further Redo does nothing.
TEST_P(RichTextBoxContract, ANewChangeDropsWhatCouldBeRedone) {
  typeText(U"ab");
  box().Undo();
  ASSERT_TRUE(box().CanRedo());
  typeText(U"c");
  EXPECT_FALSE(box().CanRedo());
  box().Redo();
  EXPECT_EQ(box().Text(), "c");
}

// Character formats, paragraph formats and the paragraph joined by a deleted line end come back
// exactly.
TEST_P(RichTextBoxContract, UndoRestoresFormatsAndParagraphs) {
  box().setText("ab\ncd");
  select(3, 2);
  // Each write a step of its own, as each public method of a control makes one.
  const auto step = [this](auto write) {
    // The group closes when the lambda returns. Without it these direct writes would join into one
    // step and could not be undone one at a time below.
    UndoGroup group(box());
    write();
  };
  step([this] { box().setSelAlignment(Variant(int32_t{kAlignRight})); });
  step([this] { box().setSelBullet(Variant::boolean(true)); });
  // Covers "b", the line end and "c", so the bold crosses the paragraph boundary and the picture
  // becomes "aB|Cd".
  select(1, 3);
  step([this] { box().setSelBold(Variant::boolean(true)); });
  step([this] { box().setSelFontName(Variant("Arial")); });
  // Caret 2 is just before the line end, so the delete merges a left-aligned paragraph with a
  // right-aligned, bulleted one. Undo must give both their own formats back.
  box().setSelStart(2);
  driver->deleteForward();  // joins the paragraphs
  ASSERT_EQ(box().Text(), "abcd");
  box().Undo();
  ASSERT_EQ(box().Text(), "ab\ncd");
  select(4, 1);
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{kAlignRight}));
  EXPECT_EQ(box().SelBullet(), Variant::boolean(true));
  select(0, 1);
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{kAlignLeft}));
  EXPECT_EQ(box().SelBullet(), Variant::boolean(false));
  EXPECT_EQ(boldPicture(box()), "aB|Cd");
  select(1, 1);
  EXPECT_EQ(box().SelFontName(), Variant("Arial"));
  box().Undo();  // the font
  select(1, 1);
  EXPECT_EQ(box().SelFontName(), Variant("Times New Roman"));
  box().Undo();  // the bold
  EXPECT_EQ(boldPicture(box()), "ab|cd");
  box().Undo();  // the bullet
  select(4, 1);
  EXPECT_EQ(box().SelBullet(), Variant::boolean(false));
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{kAlignRight}));
  box().Undo();  // the alignment
  EXPECT_EQ(box().SelAlignment(), Variant(int32_t{kAlignLeft}));
  // Three redos repeat the alignment, the bullet and the bold; the font change stays undone.
  box().Redo();
  box().Redo();
  box().Redo();
  EXPECT_EQ(boldPicture(box()), "aB|Cd");
  select(4, 1);
  EXPECT_EQ(box().SelBullet(), Variant::boolean(true));
}

// The text is already not bold. Had the write been recorded, the single undo would take back that
// empty step and leave "ab".
TEST_P(RichTextBoxContract, AFormatWriteThatChangesNothingIsNoStep) {
  typeText(U"ab");
  select(0, 2);
  box().setSelBold(Variant::boolean(false));
  box().Undo();
  EXPECT_EQ(box().Text(), "");
}

TEST_P(RichTextBoxContract, AGroupUndoesAsOneStep) {
  typeText(U"keep");
  {
    // The inner block matters: the step is complete only when the group is destroyed, so Undo is
    // called after the brace.
    UndoGroup group(box());
    box().setText("");
    for (const char* c : {"n", "e", "w"}) appendAsImport(c);
    select(0, 3);
    box().setSelItalic(Variant::boolean(true));
    EXPECT_FALSE(box().CanUndo());  // not while the group is open
  }
  EXPECT_EQ(box().Text(), "new");
  box().Undo();
  EXPECT_EQ(box().Text(), "keep");
  box().Redo();
  EXPECT_EQ(box().Text(), "new");
  select(1, 1);
  EXPECT_EQ(box().SelItalic(), Variant::boolean(true));
}

// Loading replaces the whole document, yet inside a group it is one step that can be undone and
// redone like an edit.
TEST_P(RichTextBoxContract, UndoOfALoadBringsTheDocumentBack) {
  corvane::test::TempFolder folder;
  box().setText("saved");
  box().SaveFile(folder.file("a.rtf"));
  box().setText("");
  typeText(U"typed");
  {
    UndoGroup group(box());
    box().LoadFile(folder.file("a.rtf"));
  }
  EXPECT_EQ(box().Text(), "saved");
  box().Undo();
  EXPECT_EQ(box().Text(), "typed");
  box().Redo();
  EXPECT_EQ(box().Text(), "saved");
}

// A host that writes to the box directly gets one step for its burst of writes; what the user
// does begins a new step.
TEST_P(RichTextBoxContract, ProgramWritesOutsideAGroupJoinUntilTheUserActs) {
  typeText(U"a");
  for (const char* c : {"b", "c", "d"}) appendAsImport(c);
  box().setSelBold(Variant::boolean(true));
  EXPECT_EQ(box().Text(), "abcd");
  // The three appends and the bold go together, while the typed "a" stays because it belongs to
  // the user's earlier step.
  box().Undo();
  EXPECT_EQ(boldPicture(box()), "a");
  // The picture left "a" selected; the caret is put after it so that "x" is inserted and does not
  // replace it.
  box().setSelStart(1);
  box().setSelText("x");
  // The user's paste separates the two program writes, so "x", "y" and "z" take three undos.
  driver->paste("y");
  box().setSelText("z");
  box().Undo();
  EXPECT_EQ(box().Text(), "axy");
  box().Undo();
  EXPECT_EQ(box().Text(), "ax");
  box().Undo();
  EXPECT_EQ(box().Text(), "a");
}

// The exact comparison demands one Change followed by one SelChange with start and length: 0 0
// once the text is gone, 3 0 with the caret after the restored text.
TEST_P(RichTextBoxContract, UndoRaisesChangeAndSelChange) {
  typeText(U"abc");
  listener->events.clear();
  box().Undo();
  EXPECT_EQ(listener->events, (std::vector<std::string>{"Change", "SelChange 0 0"}));
  listener->events.clear();
  box().Redo();
  EXPECT_EQ(listener->events, (std::vector<std::string>{"Change", "SelChange 3 0"}));
}

// --- protection

TEST_P(RichTextBoxContract, ProtectingTextEndsTheHistory) {
  typeText(U"abc");
  select(0, 2);
  box().setSelProtected(Variant::boolean(true));
  EXPECT_FALSE(box().CanUndo());
  box().Undo();
  EXPECT_EQ(box().Text(), "abc");
}

// With no selection, protection applies to what is inserted next and the history survives. Once
// "P" is in, undoing would have to delete protected text, so the history ends there.
TEST_P(RichTextBoxContract, UndoNeverTakesAwayProtectedText) {
  typeText(U"ab");
  box().setSelProtected(Variant::boolean(true));  // the insertion format only
  ASSERT_TRUE(box().CanUndo());
  box().setSelText("P");  // protected text
  EXPECT_FALSE(box().CanUndo());
  box().Undo();
  EXPECT_EQ(box().Text(), "abP");
}

// Undoing a format removes no characters, so protection does not block it, and the protection
// itself remains afterwards.
TEST_P(RichTextBoxContract, FormatStepsOverProtectedTextUndo) {
  box().setText("abc");
  select(0, 3);
  box().setSelProtected(Variant::boolean(true));
  box().setSelBold(Variant::boolean(true));
  ASSERT_TRUE(box().CanUndo());
  box().Undo();
  EXPECT_EQ(boldPicture(box()), "abc");
  select(0, 3);
  EXPECT_EQ(box().SelProtected(), Variant::boolean(true));
}

// A program's write of Text replaces protected text; undo brings it back, and redo, which would
// take it away again, is refused.
TEST_P(RichTextBoxContract, RedoNeverTakesAwayProtectedText) {
  box().setText("abc");
  select(0, 3);
  box().setSelProtected(Variant::boolean(true));
  box().setText("new");
  box().Undo();
  EXPECT_EQ(box().Text(), "abc");
  select(1, 1);
  EXPECT_EQ(box().SelProtected(), Variant::boolean(true));
  EXPECT_FALSE(box().CanRedo());
  box().Redo();
  EXPECT_EQ(box().Text(), "abc");
}

// --- command keys

// Each command key reaches KeyPress as its control character, then runs.
TEST_P(RichTextBoxContract, CommandKeysRaiseKeyPressWithTheirControlCodes) {
  // This probe really runs Ctrl+A on the box, which is why the events are cleared afterwards.
  if (!driver->controlKey(U'A', false)) GTEST_SKIP() << "the box has no command keys";
  box().setText("abc");
  listener->events.clear();
  struct Key {
    char32_t letter;
    bool shift;
    // The code is the letter's place in the alphabet, A giving 1 and Z 26; Shift does not change
    // it.
    int code;
  };
  for (const Key key :
       {Key{U'A', false, 1}, Key{U'B', false, 2}, Key{U'I', false, 9}, Key{U'U', false, 21},
        Key{U'Z', false, 26}, Key{U'Y', false, 25}, Key{U'Z', true, 26}}) {
    listener->events.clear();
    driver->controlKey(key.letter, key.shift);
    // Stops the case here, because front() on an empty list is undefined.
    ASSERT_FALSE(listener->events.empty());
    EXPECT_EQ(listener->events.front(), "KeyPress " + std::to_string(key.code));
  }
}

TEST_P(RichTextBoxContract, CtrlASelectsEverything) {
  if (!driver->controlKey(U'A', false)) GTEST_SKIP() << "the box has no command keys";
  box().setText("abc");
  listener->events.clear();
  driver->controlKey(U'A', false);
  EXPECT_EQ(listener->events, (std::vector<std::string>{"KeyPress 1", "SelChange 0 3"}));
}

TEST_P(RichTextBoxContract, CtrlBIUToggleTheSelection) {
  if (!driver->controlKey(U'A', false)) GTEST_SKIP() << "the box has no command keys";
  box().setText("abc");
  select(1, 1);
  // Makes only "b" bold, so that the first Ctrl+B meets a mixed selection and has to settle on
  // bold for all of it.
  box().setSelBold(Variant::boolean(true));
  select(0, 3);
  driver->controlKey(U'B', false);  // mixed: all bold
  EXPECT_EQ(box().SelBold(), Variant::boolean(true));
  driver->controlKey(U'B', false);
  EXPECT_EQ(box().SelBold(), Variant::boolean(false));
  driver->controlKey(U'I', false);
  driver->controlKey(U'U', false);
  EXPECT_EQ(box().SelItalic(), Variant::boolean(true));
  EXPECT_EQ(box().SelUnderline(), Variant::boolean(true));
  driver->controlKey(U'Z', false);  // the keyboard's formatting undoes step by step
  EXPECT_EQ(box().SelUnderline(), Variant::boolean(false));
  EXPECT_EQ(box().SelItalic(), Variant::boolean(true));
  // Shift turns Ctrl+Z into redo, which brings the underline back.
  driver->controlKey(U'Z', true);
  EXPECT_EQ(box().SelUnderline(), Variant::boolean(true));
}

// With nothing selected, Ctrl+B switches the format of the characters typed next: "cd" comes out
// bold, and the second press makes "e" plain again.
TEST_P(RichTextBoxContract, CtrlBAtTheCaretSetsTheInsertionFormat) {
  if (!driver->controlKey(U'A', false)) GTEST_SKIP() << "the box has no command keys";
  typeText(U"ab");
  driver->controlKey(U'B', false);
  typeText(U"cd");
  driver->controlKey(U'B', false);
  typeText(U"e");
  EXPECT_EQ(boldPicture(box()), "abCDe");
}

TEST_P(RichTextBoxContract, CtrlZAndCtrlYUndoAndRedo) {
  if (!driver->controlKey(U'A', false)) GTEST_SKIP() << "the box has no command keys";
  typeText(U"one two");
  driver->controlKey(U'Z', false);
  EXPECT_EQ(box().Text(), "one ");
  driver->controlKey(U'Z', false);
  EXPECT_EQ(box().Text(), "");
  driver->controlKey(U'Y', false);
  EXPECT_EQ(box().Text(), "one ");
  driver->controlKey(U'Z', true);
  EXPECT_EQ(box().Text(), "one two");
}

// The code left in KeyPress decides: 0 cancels the command, another code types that character.
TEST_P(RichTextBoxContract, KeyPressCanCancelOrReplaceACommandKey) {
  if (!driver->controlKey(U'A', false)) GTEST_SKIP() << "the box has no command keys";
  typeText(U"ab");
  // The handler changes the code by reference, and the box acts on what it finds there afterwards.
  // Code 26 becomes 0, so nothing is undone; code 2 becomes "x", which is typed without switching
  // bold, hence "abx" and not "abX".
  listener->onKeyPress = [](int16_t& key) {
    if (key == 26) key = 0;
    if (key == 2) key = 'x';
  };
  driver->controlKey(U'Z', false);
  EXPECT_EQ(box().Text(), "ab");
  driver->controlKey(U'B', false);
  EXPECT_EQ(box().Text(), "abx");
  EXPECT_EQ(boldPicture(box()), "abx");
}

}  // namespace corvane::contract

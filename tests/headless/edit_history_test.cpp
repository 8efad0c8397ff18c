// The edit history's own rules, on the headless box: the memory budget, the typing pause and the
// word rule.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/headless/headless_rich_text_box.h"

namespace corvane::headless {
namespace {

using namespace std::chrono_literals;

class EditHistoryTest : public ::testing::Test {
 protected:
  EditHistoryTest() {
    box.history().setClock([this] { return now; });
  }
  // One step of the box's, as a control's public method makes it.
  void writeStep(const std::string& text) {
    UndoGroup step(box);
    box.setText(text);
  }

  HeadlessRichTextBox box;
  std::chrono::steady_clock::time_point now{};
};

TEST_F(EditHistoryTest, TheBudgetDropsTheOldestSteps) {
  box.history().setByteBudget(64 * 1024);
  for (int i = 0; i < 40; ++i) {
    writeStep(std::string(4000, char('a' + i % 26)));
    EXPECT_LE(box.history().bytesUsed(), box.history().byteBudget()) << "after step " << i;
  }
  const size_t kept = box.history().undoSteps();
  EXPECT_GT(kept, 1u);
  EXPECT_LT(kept, 40u);
  // The newest steps are the ones kept, and they undo exactly.
  box.Undo();
  EXPECT_EQ(box.Text(), std::string(4000, char('a' + 38 % 26)));
  while (box.CanUndo()) box.Undo();
  EXPECT_EQ(box.Text(), std::string(4000, char('a' + (40 - kept - 1) % 26)));
}

TEST_F(EditHistoryTest, ManySmallStepsAreBoundedToo) {
  box.history().setByteBudget(16 * 1024);
  for (int i = 0; i < 2000; ++i) {
    box.typeText("w ");
    box.setSelStart(0);  // a caret move: the next word is a step of its own
    box.setSelStart(box.TextLength());
  }
  EXPECT_LE(box.history().bytesUsed(), 16u * 1024);
  EXPECT_LT(box.history().undoSteps(), 2000u);
  EXPECT_TRUE(box.CanUndo());
}

// A step keeps the side that is not in the box: replacing a long text keeps the long text.
TEST_F(EditHistoryTest, AStepLargerThanTheBudgetIsNotKept) {
  box.setText(std::string(10000, 'x'));
  box.history().setByteBudget(8 * 1024);
  {
    UndoGroup step(box);
    box.setText("short");
    box.setSelStart(5);
    box.setSelText("y");  // the rest of the group is not recorded either
  }
  EXPECT_FALSE(box.CanUndo());
  EXPECT_EQ(box.history().bytesUsed(), 0u);
  box.typeText("z");
  box.Undo();
  EXPECT_EQ(box.Text(), "shorty");
}

TEST_F(EditHistoryTest, APauseEndsTheTypingStep) {
  box.typeText("ab");
  now += 3s;
  box.typeText("cd");
  box.Undo();
  EXPECT_EQ(box.Text(), "ab");
  now += 1s;
  box.typeText("ef");
  now += 1s;
  box.typeText("gh");
  box.Undo();
  EXPECT_EQ(box.Text(), "ab");
}

struct WordCase {
  const char* name;
  const char* typed;
  const char* afterOneUndo;
};

class WordRuleTest : public EditHistoryTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordRuleTest, OneUndoTakesBackTheLastWord) {
  box.typeText(GetParam().typed);
  box.Undo();
  EXPECT_EQ(box.Text(), GetParam().afterOneUndo);
}

INSTANTIATE_TEST_SUITE_P(Cases, WordRuleTest,
                         ::testing::Values(WordCase{"OneWord", "word", ""},
                                           WordCase{"TrailingSpaces", "one two  ", "one "},
                                           WordCase{"AfterLineEnd", "one\rtwo", "one\n"},
                                           WordCase{"AfterTab", "a\tb", "a\t"},
                                           WordCase{"PunctuationStaysWithTheWord", "end. next",
                                                    "end. "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditHistoryTest, BackspaceAfterTypingIsAStepOfItsOwn) {
  box.typeText("abc");
  box.backspace();
  box.Undo();
  EXPECT_EQ(box.Text(), "abc");
  box.Undo();
  EXPECT_EQ(box.Text(), "");
}

TEST_F(EditHistoryTest, UndoAndRedoKeepTheDocumentsStructuresSound) {
  box.typeText("one\rtwo\rthree");
  box.select(2, 7);
  box.paste("X\nY");
  box.select(0, 3);
  box.pressControlKey(U'B');
  box.setSelAlignment(Variant(int32_t{kAlignCenter}));
  for (int i = 0; i < 8; ++i) {
    box.Undo();
    box.document().check();
  }
  EXPECT_EQ(box.Text(), "");
  for (int i = 0; i < 8; ++i) {
    box.Redo();
    box.document().check();
  }
  EXPECT_EQ(box.Text(), "onX\nYhree");
}

}  // namespace
}  // namespace corvane::headless

// A text write over a large document is undoable while the old content fits the history's
// budget, and goes unrecorded once it cannot (the box tells the history how much the copy would
// take at least, so that it is not made to be dropped).
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_rich_text_box.h"

namespace corvane::headless {
namespace {

std::string oldContent() {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += i % 3 ? "\r\n" : "words of a line\r\n";
  return text;
}

TEST(HistoryBudget, AReplacementThatFitsIsUndone) {
  HeadlessRichTextBox box;
  box.setText(oldContent());
  const std::string before = box.Text();
  box.history().clear();
  box.setText("x");
  ASSERT_TRUE(box.CanUndo());
  box.Undo();
  EXPECT_EQ(box.Text(), before);
}

TEST(HistoryBudget, AReplacementThatCannotFitGoesUnrecorded) {
  HeadlessRichTextBox box;
  box.setText("first");
  box.setSelStart(5);
  box.setSelText(" step");
  box.history().setByteBudget(size_t{1} << 20);
  box.history().userActed();  // each write a step of its own
  box.setText(oldContent());
  ASSERT_TRUE(box.CanUndo());
  box.history().userActed();
  box.setText("x");  // the old content's copy would take more than the budget
  EXPECT_FALSE(box.CanUndo());
  EXPECT_EQ(box.Text(), "x");
  box.history().userActed();
  box.setSelStart(1);
  box.setSelText("y");
  ASSERT_TRUE(box.CanUndo());
  box.Undo();
  EXPECT_EQ(box.Text(), "x");
}

}  // namespace
}  // namespace corvane::headless

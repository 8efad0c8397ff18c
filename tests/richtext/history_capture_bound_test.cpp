// A step that cannot fit the history's budget goes without a copy of its range: with the
// target's lower bound of the copy's size, the history makes no capture for it and ends in the
// same state as when it copies the range first and then drops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "richtext/edit_history.h"
#include "richtext/line_ends.h"

namespace corvane::richtext {
namespace {

// Text of one format whose "\n" are line ends; it counts the captures it makes.
class CountingTarget : public HistoryTarget {
 public:
  explicit CountingTarget(bool knowsBound) : knowsBound_(knowsBound) {}

  std::u32string text;
  mutable int captures = 0;

  int32_t contentLength() const override { return static_cast<int32_t>(text.size()); }
  StyledText captureRange(int32_t start, int32_t length) const override {
    ++captures;
    StyledText out;
    for (char32_t c : text.substr(size_t(start), size_t(length))) {
      if (c == kLineEnd) {
        out.paragraphs.emplace_back();
      } else {
        auto& runs = out.paragraphs.back().runs;
        if (runs.empty()) runs.emplace_back();
        runs.back().text += c;
      }
    }
    return out;
  }
  size_t captureBytesAtLeast(int32_t start, int32_t length) const override {
    if (!knowsBound_) return 0;
    const std::u32string range = text.substr(size_t(start), size_t(length));
    const size_t lineEnds = static_cast<size_t>(std::count(range.begin(), range.end(), kLineEnd));
    return sizeof(StyledText) + (lineEnds + 1) * sizeof(StyledParagraph) +
           (range.size() - lineEnds) * sizeof(char32_t);
  }
  void eraseContent(int32_t start, int32_t length) override {
    text.erase(size_t(start), size_t(length));
  }
  void insertStyledContent(int32_t position, const StyledText& content) override {
    std::u32string inserted;
    for (size_t i = 0; i < content.paragraphs.size(); ++i) {
      if (i > 0) inserted += kLineEnd;
      for (const StyledRun& run : content.paragraphs[i].runs) inserted += run.text;
    }
    text.insert(size_t(position), inserted);
  }
  void setEmptyContentFormat(const CharFormat&) override {}
  bool contentIsProtected(int32_t, int32_t) const override { return false; }

 private:
  bool knowsBound_;
};

// One history over its target, changed as a box changes it.
struct Recorded {
  explicit Recorded(bool knowsBound) : target(knowsBound), history(target) {
    target.text = std::u32string(20000, kLineEnd) + U"tail";
    history.setByteBudget(20000);
  }
  void replace(int32_t start, int32_t removed, std::u32string_view with) {
    history.willEdit(Edit{start, removed, static_cast<int32_t>(with.size()), {start, removed}});
    target.text.replace(size_t(start), size_t(removed), with);
    history.didEdit({start + static_cast<int32_t>(with.size()), 0});
  }
  CountingTarget target;
  EditHistory history;
};

void expectSameState(const Recorded& a, const Recorded& b) {
  EXPECT_EQ(a.history.undoSteps(), b.history.undoSteps());
  EXPECT_EQ(a.history.redoSteps(), b.history.redoSteps());
  EXPECT_EQ(a.history.bytesUsed(), b.history.bytesUsed());
  EXPECT_EQ(a.history.canUndo(), b.history.canUndo());
  EXPECT_EQ(a.target.text, b.target.text);
}

TEST(HistoryCaptureBound, AStepOverTheBudgetIsDroppedWithoutACopy) {
  Recorded bounded(true), copying(false);
  for (Recorded* r : {&bounded, &copying}) {
    r->replace(20000, 2, U"TA");  // small: kept
    r->history.undo();            // something to redo
  }
  expectSameState(bounded, copying);
  const int capturesBefore = bounded.target.captures;
  for (Recorded* r : {&bounded, &copying}) r->replace(0, 20000, U"x");  // far over the budget
  EXPECT_EQ(bounded.target.captures, capturesBefore);
  EXPECT_GT(copying.target.captures, capturesBefore);
  expectSameState(bounded, copying);
  EXPECT_EQ(bounded.history.undoSteps(), 0u);
  EXPECT_EQ(bounded.history.redoSteps(), 0u);

  for (Recorded* r : {&bounded, &copying}) r->replace(1, 2, U"ZZ");  // small again: kept
  expectSameState(bounded, copying);
  EXPECT_TRUE(bounded.history.canUndo());
}

TEST(HistoryCaptureBound, AGroupWhoseStepCannotFitRecordsNothingElse) {
  Recorded bounded(true), copying(false);
  for (Recorded* r : {&bounded, &copying}) {
    r->history.beginGroup();
    r->replace(0, 20000, U"x");
    r->replace(0, 1, U"yy");
    r->history.endGroup();
  }
  expectSameState(bounded, copying);
  EXPECT_FALSE(bounded.history.canUndo());
  EXPECT_EQ(bounded.target.captures, 0);
}

}  // namespace
}  // namespace corvane::richtext

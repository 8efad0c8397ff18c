// Attribute runs: the invariant (no empty run, no equal neighbours) and position-based results,
// checked against a plain per-position vector.
#include "richtext/runs.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace corvane::richtext {
namespace {

// The runs as one value per position.
std::vector<int> expand(const Runs<int>& runs) {
  std::vector<int> out;
  // Asking position by position hides how the runs are split, which is why the tests check
  // runCount or check() as well.
  for (int32_t p = 0; p < runs.length(); ++p) out.push_back(runs.valueAt(p));
  return out;
}

// A Runs of length 0 still has one run, and check() must accept that empty run.
TEST(Runs, StartsEmptyWithOneRun) {
  Runs<int> runs(7);
  EXPECT_EQ(runs.length(), 0);
  EXPECT_EQ(runs.runCount(), 1);
  EXPECT_NO_THROW(runs.check());
}

// The new values take the place of the empty run; a count of 2 would mean it had been left beside
// them.
TEST(Runs, InsertIntoEmptyTakesTheValue) {
  Runs<int> runs;
  runs.insert(0, 5, 3);
  EXPECT_EQ(expand(runs), (std::vector<int>{3, 3, 3, 3, 3}));
  EXPECT_EQ(runs.runCount(), 1);
  runs.check();
}

TEST(Runs, FillInsideARunSplitsItInThree) {
  Runs<int> runs;
  runs.insert(0, 6, 0);
  // The arguments are position, length and value, so this covers [2, 4).
  EXPECT_TRUE(runs.fill(2, 2, 1));
  EXPECT_EQ(expand(runs), (std::vector<int>{0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(runs.runCount(), 3);
  // nextChange gives the first later position with another value: 2 from the first run, then 4
  // from the middle one.
  EXPECT_EQ(runs.nextChange(0), 2);
  EXPECT_EQ(runs.nextChange(2), 4);
  runs.check();
}

TEST(Runs, FillWithTheSameValueReportsNoChange) {
  Runs<int> runs;
  runs.insert(0, 6, 4);
  // The result tells whether a value changed, not whether the range was valid.
  EXPECT_FALSE(runs.fill(1, 3, 4));
  EXPECT_EQ(runs.runCount(), 1);
}

TEST(Runs, FinalRunInversion) {
  // Filling the middle run back to its neighbours' value merges all three.
  Runs<int> runs;
  runs.insert(0, 6, 0);
  runs.fill(2, 2, 1);
  EXPECT_TRUE(runs.fill(2, 2, 0));
  EXPECT_EQ(runs.runCount(), 1);
  runs.check();
}

TEST(Runs, FillOverSeveralRunsJoinsThem) {
  Runs<int> runs;
  runs.insert(0, 8, 0);
  runs.fill(1, 1, 1);
  runs.fill(3, 1, 2);
  runs.fill(5, 1, 3);
  // The values are now 0 1 0 2 0 3 0 0, seven runs. The fill swallows six of them and cuts the
  // last, leaving position 7 as it was.
  EXPECT_TRUE(runs.fill(0, 7, 9));
  EXPECT_EQ(expand(runs), (std::vector<int>{9, 9, 9, 9, 9, 9, 9, 0}));
  EXPECT_EQ(runs.runCount(), 2);
  runs.check();
}

TEST(Runs, OutsideBounds) {
  Runs<int> runs;
  runs.insert(0, 3, 5);
  // Positions before the start and past the end still get a value instead of failing.
  EXPECT_EQ(runs.valueAt(-1), 5);
  EXPECT_EQ(runs.valueAt(100), 5);
  // Starting at the length leaves nothing to fill, so no change is reported.
  EXPECT_FALSE(runs.fill(3, 4, 1));
  EXPECT_TRUE(runs.fill(-2, 3, 1));  // clipped to [0, 1)
  EXPECT_EQ(expand(runs), (std::vector<int>{1, 5, 5}));
  // The count is clipped at the end, so one value goes.
  runs.erase(2, 10);
  EXPECT_EQ(expand(runs), (std::vector<int>{1, 5}));
  runs.check();
}

TEST(Runs, EraseAcrossRunsJoinsEqualNeighbours) {
  Runs<int> runs;
  runs.insert(0, 6, 0);
  runs.fill(2, 2, 1);
  // Once the 1s are gone the two runs of 0 touch and must become one.
  runs.erase(2, 2);
  EXPECT_EQ(expand(runs), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(runs.runCount(), 1);
  runs.check();
}

TEST(Runs, EraseEverythingLeavesOneEmptyRun) {
  Runs<int> runs;
  runs.insert(0, 4, 1);
  runs.fill(0, 2, 2);
  runs.erase(0, 4);
  EXPECT_EQ(runs.length(), 0);
  runs.check();
}

TEST(Runs, EraseTheTailKeepsTheRest) {
  Runs<int> runs;
  runs.insert(0, 6, 0);
  runs.fill(3, 3, 1);
  runs.fill(5, 1, 2);
  // From 0 0 0 1 1 2 this cuts the first run short and removes the two after it whole.
  runs.erase(2, 4);
  EXPECT_EQ(expand(runs), (std::vector<int>{0, 0}));
  runs.check();
}

TEST(Runs, InsertAtRunBoundariesTakesTheGivenValue) {
  Runs<int> runs;
  runs.insert(0, 2, 1);
  runs.insert(2, 2, 2);
  runs.insert(0, 1, 2);
  // Position 3 is the boundary in 2 1 1 2 2; the inserted 1 joins the run on its left.
  runs.insert(3, 1, 1);
  EXPECT_EQ(expand(runs), (std::vector<int>{2, 1, 1, 1, 2, 2}));
  runs.check();
}

TEST(Runs, RandomEditsMatchAPlainVector) {
  // The fixed seed makes a failing step repeatable.
  std::mt19937 random(12345);
  Runs<int> runs;
  std::vector<int> plain;
  for (int step = 0; step < 4000; ++step) {
    const int length = static_cast<int>(plain.size());
    const int op = static_cast<int>(random() % 3);
    // Adding 1 lets the position be the end, and avoids a division by zero while the vector is
    // empty.
    const int position = static_cast<int>(random() % (length + 1));
    const int count = static_cast<int>(random() % 6);
    // With three values, equal neighbours turn up often, which exercises the joining of runs.
    const int value = static_cast<int>(random() % 3);
    if (op == 0) {
      runs.insert(position, count, value);
      plain.insert(plain.begin() + position, size_t(count), value);
    } else if (op == 1) {
      runs.erase(position, count);
      // Runs clips a count that goes past the end by itself; the vector's iterators have to be
      // clipped here.
      const int end = std::min(position + count, length);
      plain.erase(plain.begin() + position, plain.begin() + end);
    } else {
      runs.fill(position, count, value);
      const int end = std::min(position + count, length);
      std::fill(plain.begin() + position, plain.begin() + end, value);
    }
    ASSERT_NO_THROW(runs.check()) << "step " << step;
    ASSERT_EQ(expand(runs), plain) << "step " << step;
  }
}

}  // namespace
}  // namespace corvane::richtext

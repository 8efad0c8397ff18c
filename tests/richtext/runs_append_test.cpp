// Runs appended a batch at a time, as a file loads a paragraph's runs at once, must be the runs
// that appending each in turn gives: same starts, same values, no empty run and no two equal
// neighbours, and lookups that still find every position.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "richtext/runs.h"

namespace corvane::richtext {
namespace {

void expectSameRuns(const Runs<int>& batch, const Runs<int>& single) {
  ASSERT_NO_THROW(batch.check());
  ASSERT_EQ(batch.length(), single.length());
  ASSERT_EQ(batch.runCount(), single.runCount());
  for (int32_t r = 0; r < single.runCount(); ++r) {
    ASSERT_EQ(batch.runStart(r), single.runStart(r)) << "run " << r;
    ASSERT_EQ(batch.runValue(r), single.runValue(r)) << "run " << r;
  }
  for (int32_t p = 0; p < single.length(); ++p) ASSERT_EQ(batch.valueAt(p), single.valueAt(p));
}

TEST(RunsAppend, ABatchOfRunsIsTheRunsAppendedOneByOne) {
  std::mt19937 random(7);
  const auto below = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    Runs<int> single, batch;
    // A few paragraphs' worth; some batches longer than the batch the runs go in at once,
    // with empty runs, runs equal to the one before and a first run equal to the last one.
    for (int paragraph = 0; paragraph < 1 + below(4); ++paragraph) {
      std::vector<std::pair<int32_t, int>> runs;
      const int count = below(3) == 0 ? below(700) : below(12);
      for (int i = 0; i < count; ++i) runs.emplace_back(below(5), below(4));
      for (const auto& [length, value] : runs) single.append(length, value);
      batch.appendRuns(runs);
      expectSameRuns(batch, single);
      if (::testing::Test::HasFailure()) return;
      // The structures go on working after the batch: an edit inside and one at the end.
      if (single.length() > 2) {
        const int32_t at = below(single.length() - 1);
        single.fill(at, 2, 9);
        batch.fill(at, 2, 9);
      }
      const int32_t length = 1 + below(3);
      const int value = below(4);
      single.append(length, value);
      batch.append(length, value);
      expectSameRuns(batch, single);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace corvane::richtext

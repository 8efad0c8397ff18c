// The gap buffer's own storage: values survive growth with the gap anywhere, copies are
// independent of their source, a moved-from buffer is empty and usable, and a buffer emptied
// by clear takes values again.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "richtext/split_vector.h"

namespace corvane::richtext {
namespace {

std::vector<int32_t> valuesOf(const SplitVector<int32_t>& v) {
  std::vector<int32_t> out(size_t(v.length()));
  if (!out.empty()) v.copyRange(0, v.length(), out.data());
  return out;
}

// Inserts in the middle and at both ends, so that the buffer grows with its gap in each place.
void fill(SplitVector<int32_t>& v, std::vector<int32_t>& expected, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const int32_t at = (i % 3 == 0) ? 0 : (i % 3 == 1) ? v.length() : v.length() / 2;
    v.insert(at, i);
    expected.insert(expected.begin() + at, i);
  }
}

TEST(SplitVectorStorage, ValuesSurviveGrowthWithTheGapAnywhere) {
  SplitVector<int32_t> v;
  std::vector<int32_t> expected;
  fill(v, expected, 20000);
  EXPECT_EQ(valuesOf(v), expected);
  const int32_t block[] = {7, 8, 9};
  v.insertRange(5, block, 3);
  expected.insert(expected.begin() + 5, block, block + 3);
  v.erase(100, 50);
  expected.erase(expected.begin() + 100, expected.begin() + 150);
  EXPECT_EQ(valuesOf(v), expected);
}

TEST(SplitVectorStorage, CopiesAndMovesKeepTheirOwnValues) {
  SplitVector<int32_t> v;
  std::vector<int32_t> expected;
  fill(v, expected, 5000);
  SplitVector<int32_t> copy = v;
  v.insert(0, -1);
  copy.insert(copy.length(), -2);
  EXPECT_EQ(valuesOf(v).front(), -1);
  EXPECT_EQ(valuesOf(copy).back(), -2);
  EXPECT_EQ(copy.length(), v.length());

  SplitVector<int32_t> assigned;
  assigned.insert(0, 42);
  assigned = copy;
  EXPECT_EQ(valuesOf(assigned), valuesOf(copy));
  assigned = assigned;  // NOLINT: a self-assignment keeps the values
  EXPECT_EQ(valuesOf(assigned), valuesOf(copy));

  SplitVector<int32_t> moved = std::move(copy);
  EXPECT_EQ(valuesOf(moved), valuesOf(assigned));
  EXPECT_EQ(copy.length(), 0);  // NOLINT: the moved-from buffer is empty and usable
  copy.insert(0, 3);
  EXPECT_EQ(valuesOf(copy), std::vector<int32_t>{3});
}

TEST(SplitVectorStorage, AClearedBufferTakesValuesAgain) {
  SplitVector<int32_t> v;
  std::vector<int32_t> expected;
  fill(v, expected, 3000);
  v.clear();
  EXPECT_EQ(v.length(), 0);
  expected.clear();
  fill(v, expected, 4000);
  EXPECT_EQ(valuesOf(v), expected);
  v.reserve(100000);
  EXPECT_EQ(valuesOf(v), expected);
}

}  // namespace
}  // namespace corvane::richtext

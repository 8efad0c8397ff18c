// Boundaries inserted in batches against the same boundaries inserted one at a time, with text
// insertions (and so pending steps, before or after the split partition) between them, and a
// reserved SplitVector.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "richtext/partitioning.h"
#include "richtext/split_vector.h"

namespace corvane::richtext {
namespace {

void expectSame(const Partitioning& a, const Partitioning& b) {
  ASSERT_EQ(a.partitions(), b.partitions());
  for (int32_t i = 0; i <= a.partitions(); ++i) ASSERT_EQ(a.start(i), b.start(i)) << i;
  const int32_t length = a.start(a.partitions());
  for (int32_t p = -1; p <= length + 1; ++p) ASSERT_EQ(a.partitionOf(p), b.partitionOf(p)) << p;
  a.check();
  b.check();
}

TEST(PartitioningBatch, SameAsOneAtATime) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    Partitioning single, batch;
    for (int step = 0; step < 12; ++step) {
      // Text grows inside a random partition (a pending step from there on), then new
      // partitions split the same or another partition at ascending places.
      const auto pick = [&] {
        return std::uniform_int_distribution<int32_t>(0, single.partitions() - 1)(random);
      };
      const int32_t grownPartition = pick();
      const int32_t grown = std::uniform_int_distribution<int32_t>(1, 20)(random);
      single.insertText(grownPartition, grown);
      batch.insertText(grownPartition, grown);
      const int32_t partition = step % 2 ? grownPartition : pick();
      const int32_t start = single.start(partition);
      const int32_t end = single.start(partition + 1);
      std::vector<int32_t> positions;
      for (int32_t p = start + 1; p <= end; ++p)
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0) positions.push_back(p);
      if (positions.empty()) continue;
      single.partitionOf(start);  // a cursor on the split partition, as a walk leaves it
      batch.partitionOf(start);
      for (size_t k = 0; k < positions.size(); ++k)
        single.insertBoundary(partition + 1 + int32_t(k), positions[k]);
      batch.insertBoundaries(partition + 1, positions.data(), int32_t(positions.size()));
      expectSame(single, batch);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(SplitVectorReserve, KeepsTheValuesAroundTheGap) {
  SplitVector<int> v;
  for (int i = 0; i < 5; ++i) v.insert(i, i);
  v.insert(2, 42);  // the gap now lies inside
  v.reserve(100);
  std::vector<int> got(size_t(v.length()));
  v.copyRange(0, v.length(), got.data());
  EXPECT_EQ(got, (std::vector<int>{0, 1, 42, 2, 3, 4}));
  for (int i = 0; i < 94; ++i) v.insert(v.length(), i);
  EXPECT_EQ(v.length(), 100);
  EXPECT_EQ(v.valueAt(99), 93);
  EXPECT_EQ(v.valueAt(2), 42);
}

}  // namespace
}  // namespace corvane::richtext

// Partition starts with a lazily applied step, against a plain vector of starts.
#include "richtext/partitioning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "richtext/split_vector.h"

namespace corvane::richtext {
namespace {

TEST(SplitVector, InsertsAndErasesAroundTheGap) {
  SplitVector<int> v;
  for (int i = 0; i < 10; ++i) v.insert(i, i);
  v.insert(0, -1);
  v.erase(5, 2);
  v.insert(3, 99);
  std::vector<int> got(size_t(v.length()));
  v.copyRange(0, v.length(), got.data());
  EXPECT_EQ(got, (std::vector<int>{-1, 0, 1, 99, 2, 3, 6, 7, 8, 9}));
  EXPECT_EQ(v.valueAt(-1), 0);
  EXPECT_EQ(v.valueAt(10), 0);
}

TEST(Partitioning, OnePartitionCoversEverything) {
  Partitioning parts;
  parts.insertText(0, 10);
  EXPECT_EQ(parts.partitions(), 1);
  EXPECT_EQ(parts.partitionOf(0), 0);
  EXPECT_EQ(parts.partitionOf(10), 0);
  EXPECT_EQ(parts.start(1), 10);
}

TEST(Partitioning, RandomEditsMatchPlainStarts) {
  std::mt19937 random(99);
  Partitioning parts;
  std::vector<int32_t> starts{0, 0};  // boundaries, last = total length
  for (int step = 0; step < 3000; ++step) {
    const int32_t count = static_cast<int32_t>(starts.size()) - 1;
    const int op = static_cast<int>(random() % 4);
    if (op == 0) {
      const int32_t partition = static_cast<int32_t>(random() % count);
      const int32_t delta = static_cast<int32_t>(random() % 7);
      parts.insertText(partition, delta);
      for (size_t i = size_t(partition) + 1; i < starts.size(); ++i) starts[i] += delta;
    } else if (op == 1) {
      // A new boundary inside partition p.
      const int32_t partition = static_cast<int32_t>(random() % count);
      const int32_t from = starts[size_t(partition)], to = starts[size_t(partition) + 1];
      if (to <= from) continue;
      const int32_t position = from + 1 + static_cast<int32_t>(random() % (to - from));
      if (position >= to) continue;
      parts.insertBoundary(partition + 1, position);
      starts.insert(starts.begin() + partition + 1, position);
    } else if (op == 2 && count > 1) {
      const int32_t boundary = 1 + static_cast<int32_t>(random() % (count - 1));
      parts.removeBoundary(boundary);
      starts.erase(starts.begin() + boundary);
    } else if (op == 3 && count > 1) {
      // A boundary moves between its neighbours.
      const int32_t boundary = 1 + static_cast<int32_t>(random() % (count - 1));
      const int32_t low = starts[size_t(boundary) - 1], high = starts[size_t(boundary) + 1];
      const int32_t position = low + static_cast<int32_t>(random() % (high - low + 1));
      parts.setStart(boundary, position);
      starts[size_t(boundary)] = position;
    }
    ASSERT_NO_THROW(parts.check());
    ASSERT_EQ(parts.partitions(), static_cast<int32_t>(starts.size()) - 1);
    for (size_t i = 0; i < starts.size(); ++i) ASSERT_EQ(parts.start(int32_t(i)), starts[i]);
    // Equal starts (empty partitions) may sit anywhere; the found one must hold the position.
    // A random probe, then its neighbours (the cursor's next guesses), then the ends.
    const int32_t probe = static_cast<int32_t>(random() % (starts.back() + 1));
    for (const int32_t position : {probe, probe + 1, probe - 1, int32_t{-3}, starts.back() + 2}) {
      const int32_t found = parts.partitionOf(position);
      ASSERT_TRUE(position < 0 ? found == 0 : parts.start(found) <= position) << step;
      ASSERT_TRUE(position < parts.start(found + 1) || found == parts.partitions() - 1) << step;
      ASSERT_NO_THROW(parts.check());  // the cursor agrees with the starts
    }
  }
}

}  // namespace
}  // namespace corvane::richtext

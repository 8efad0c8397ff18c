#pragma once

#include <cstdint>
#include <stdexcept>

#include "richtext/split_vector.h"

namespace corvane::richtext {

// Sorted start positions of consecutive partitions (runs, paragraphs) that cover 0..length.
// Partition i spans [start(i), start(i + 1)); there is always at least one partition, and the
// last boundary is the total length.
//
// A text insertion moves every later boundary. Instead of renumbering them at once, the shift
// is kept as a pending step (stepLength_ for every boundary after stepPartition_) and applied
// lazily as edits move along, so that typing or appending at one place costs O(1) amortised.
class Partitioning {
 public:
  Partitioning() { clear(); }

  // The number of partitions (at least 1).
  int32_t partitions() const { return body_.length() - 1; }

  // The start of a partition; partitions() gives the total length. 0 outside the range.
  int32_t start(int32_t partition) const {
    if (partition < 0 || partition >= body_.length()) return 0;
    int32_t position = body_[partition];
    if (partition > stepPartition_) position += stepLength_;
    return position;
  }

  // The partition that holds a position: the last one whose start is at or before it. Positions
  // at or past the end give the last partition, negative ones the first.
  int32_t partitionOf(int32_t position) const {
    if (body_.length() <= 1) return 0;
    const int32_t last = partitions() - 1;
    // Appending works in the last partition: answer it without a search.
    if (position >= start(last)) return last;
    int32_t lower = 0;
    int32_t upper = partitions();
    while (lower < upper) {
      const int32_t middle = (upper + lower + 1) / 2;
      if (position < start(middle))
        upper = middle - 1;
      else
        lower = middle;
    }
    return lower;
  }

  // Inserts a boundary so that a new partition starts at `position` with index `partition`.
  void insertBoundary(int32_t partition, int32_t position) {
    if (stepPartition_ < partition) applyStep(partition);
    body_.insert(partition, position);
    ++stepPartition_;
  }

  // Removes the boundary at index `partition`: partition - 1 grows over it.
  void removeBoundary(int32_t partition) {
    if (partition > stepPartition_) applyStep(partition);
    --stepPartition_;
    body_.erase(partition);
  }

  // Partition `partition` grew by `delta` (negative: shrank); every later boundary moves.
  void insertText(int32_t partition, int32_t delta) {
    if (stepLength_ != 0) {
      if (partition >= stepPartition_) {
        applyStep(partition);
        stepLength_ += delta;
      } else if (partition >= stepPartition_ - body_.length() / 10) {
        backStep(partition);
        stepLength_ += delta;
      } else {
        applyStep(partitions());
        stepPartition_ = partition;
        stepLength_ = delta;
      }
    } else {
      stepPartition_ = partition;
      stepLength_ = delta;
    }
  }

  void clear() {
    body_.clear();
    body_.insert(0, 0);
    body_.insert(1, 0);
    stepPartition_ = 0;
    stepLength_ = 0;
  }

  // Boundaries never decrease and the first is 0; throws std::logic_error otherwise.
  void check() const {
    if (body_.length() < 2) throw std::logic_error("partitioning without a partition");
    if (start(0) != 0) throw std::logic_error("first partition does not start at 0");
    for (int32_t i = 0; i < partitions(); ++i) {
      if (start(i + 1) < start(i)) throw std::logic_error("partition boundaries out of order");
    }
  }

 private:
  // Applies the pending step to every boundary up to `partitionUpTo`.
  void applyStep(int32_t partitionUpTo) {
    if (stepLength_ != 0)
      body_.addToRange(stepPartition_ + 1, partitionUpTo - stepPartition_, stepLength_);
    stepPartition_ = partitionUpTo;
    if (stepPartition_ >= body_.length() - 1) {
      stepPartition_ = partitions();
      stepLength_ = 0;
    }
  }

  // Moves the step back to `partitionDownTo`, taking it off the boundaries in between.
  void backStep(int32_t partitionDownTo) {
    if (stepLength_ != 0)
      body_.addToRange(partitionDownTo + 1, stepPartition_ - partitionDownTo, -stepLength_);
    stepPartition_ = partitionDownTo;
  }

  SplitVector<int32_t> body_;
  int32_t stepPartition_ = 0;
  int32_t stepLength_ = 0;
};

}  // namespace corvane::richtext

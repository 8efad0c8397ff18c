#pragma once

#include <cstdint>
#include <limits>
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
//
// partitionOf keeps the partition it found last (a cursor): a walk that moves one position at a
// time, or stays in one partition, finds its partition in O(1). Edits move the cursor along
// with the boundaries where that is simple; otherwise they bump version_, which retires the
// cursor's span, and its index then serves as the first guess.
class Partitioning {
 public:
  Partitioning() { clear(); }

  // The number of partitions (at least 1).
  int32_t partitions() const { return body_.length() - 1; }

  // The start of a partition; partitions() gives the total length. 0 outside the range.
  int32_t start(int32_t partition) const {
    if (partition < 0 || partition >= body_.length()) return 0;
    return startOf(partition);
  }

  // start() for a partition index known to lie in 0..partitions().
  int32_t startAt(int32_t partition) const { return startOf(partition); }

  // The partition that holds a position: the last one whose start is at or before it. Positions
  // at or past the end give the last partition, negative ones the first.
  int32_t partitionOf(int32_t position) const {
    const Cursor& c = cursor_;
    if (c.version == version_ && position >= c.start && position < c.end) return c.index;
    return partitionOfUncached(position);
  }

  // Makes room for `partitions` partitions in all.
  void reserve(int32_t partitions) { body_.reserve(partitions + 1); }

  // Inserts a boundary so that a new partition starts at `position` with index `partition`.
  void insertBoundary(int32_t partition, int32_t position) {
    Cursor& c = cursor_;
    if (partition <= 0)
      ++version_;
    else if (c.index >= partition)
      ++c.index;
    else if (c.index == partition - 1)
      c.end = position;
    if (stepPartition_ < partition) applyStep(partition);
    body_.insert(partition, position);
    ++stepPartition_;
  }

  // insertBoundary for `count` boundaries at once: new partitions start at the ascending
  // `positions`, the first with index `partition`. The cursor is retired (its index stays the
  // first guess).
  void insertBoundaries(int32_t partition, const int32_t* positions, int32_t count) {
    if (count <= 0) return;
    ++version_;
    if (stepPartition_ < partition) applyStep(partition);
    body_.insertRange(partition, positions, count);
    stepPartition_ += count;
  }

  // Removes the boundary at index `partition`: partition - 1 grows over it.
  void removeBoundary(int32_t partition) {
    Cursor& c = cursor_;
    if (partition >= partitions())
      ++version_;  // the end boundary goes: another partition becomes the last
    else if (c.index > partition)
      --c.index;
    else if (c.index >= partition - 1)
      ++version_;  // the cursor's partition grows or goes
    if (partition > stepPartition_) applyStep(partition);
    --stepPartition_;
    body_.erase(partition);
  }

  // Moves the start of partition `partition` (0 < partition < partitions()) to `position`,
  // which must lie between the starts of its neighbours.
  void setStart(int32_t partition, int32_t position) {
    if (partition <= 0 || partition >= partitions()) return;
    if (cursor_.index == partition) cursor_.start = position;
    if (cursor_.index == partition - 1) cursor_.end = position;
    body_[partition] = partition > stepPartition_ ? position - stepLength_ : position;
  }

  // Partition `partition` grew by `delta` (negative: shrank); every later boundary moves.
  void insertText(int32_t partition, int32_t delta) {
    moveCursor(partition, delta);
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
    ++version_;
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
    const Cursor& c = cursor_;
    if (c.version != version_) return;
    const bool first = c.index == 0, last = c.index == partitions() - 1;
    if (c.index < 0 || c.index >= partitions() ||
        c.start != (first ? std::numeric_limits<int32_t>::min() : start(c.index)) ||
        c.end != (last ? std::numeric_limits<int32_t>::max() : start(c.index + 1)))
      throw std::logic_error("partition cursor out of date");
  }

 private:
  // The span of positions that partitionOf answers with `index`: the first partition also
  // takes every negative position, the last one every position past the end.
  struct Cursor {
    uint64_t version = 0;
    int32_t index = 0;
    int32_t start = 0;
    int32_t end = 0;
  };

  // Keeps the cursor's span on its partition when partition `partition` grows by `delta`.
  void moveCursor(int32_t partition, int32_t delta) {
    Cursor& c = cursor_;
    if (c.index < partition) return;
    if (c.index > partition) c.start += delta;
    if (c.end != std::numeric_limits<int32_t>::max()) c.end += delta;
  }

  // start() for a boundary index known to be in range.
  int32_t startOf(int32_t partition) const {
    const int32_t position = body_[partition];
    return partition > stepPartition_ ? position + stepLength_ : position;
  }

  // Tries the partitions next to the cursor's (the walk's next step, an edit nearby), then
  // searches; the answer becomes the cursor.
  int32_t partitionOfUncached(int32_t position) const;

  // Whether partitionOf(position) is `partition` (one of `count`).
  bool holds(int32_t partition, int32_t position, int32_t count) const {
    return (partition == 0 || startOf(partition) <= position) &&
           (partition == count - 1 || position < startOf(partition + 1));
  }

  // Binary search for the last partition whose start is at or before `position`.
  int32_t search(int32_t position) const;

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
  uint64_t version_ = 1;  // the cursor's version 0 never matches
  mutable Cursor cursor_;
};

}  // namespace corvane::richtext

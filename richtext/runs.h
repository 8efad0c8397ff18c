#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>

#include <type_traits>

#include "richtext/compact_ids.h"
#include "richtext/partitioning.h"
#include "richtext/split_vector.h"

namespace corvane::richtext {

// Values over the positions 0..length, stored as runs. Invariant (check()): no empty run
// except the single run of an empty sequence, and no two neighbouring runs with equal values.
// Reads outside the range do not fail: positions past the end read the last run.
template <typename V>
class Runs {
 public:
  struct Run {
    int32_t start = 0;
    int32_t end = 0;
    V value{};
  };

  explicit Runs(V initial = V()) { reset(initial); }

  int32_t length() const { return starts_.start(starts_.partitions()); }
  int32_t runCount() const { return starts_.partitions(); }

  int32_t runOf(int32_t position) const { return starts_.partitionOf(position); }
  int32_t runStart(int32_t run) const { return starts_.start(run); }
  int32_t runEnd(int32_t run) const { return starts_.start(run + 1); }
  V runValue(int32_t run) const { return values_.valueAt(run); }
  Run run(int32_t run) const { return Run{runStart(run), runEnd(run), runValue(run)}; }

  V valueAt(int32_t position) const { return values_.valueAt(runOf(position)); }
  // runValue() for a run index known to be in range.
  V valueOfRun(int32_t run) const { return values_[run]; }

  // The first position after `position` where the value changes, or length().
  int32_t nextChange(int32_t position) const {
    if (position >= length()) return length();
    return runEnd(runOf(position));
  }

  // Sets every position of [position, position + count) to `value`; returns whether anything
  // changed. The range is clipped to the sequence.
  bool fill(int32_t position, int32_t count, V value) {
    clip(position, count);
    if (count <= 0) return false;
    const int32_t end = position + count;
    const int32_t run = runOf(position);
    const int32_t runEnd = starts_.startAt(run + 1);
    if (runEnd < end) {
      fillAcrossRuns(position, end, value);
    } else {
      if (values_[run] == value) return false;
      fillInsideRun(run, position, end, value);
    }
    return true;
  }

  // fill() for a range [position, end) known to lie inside run `run`, whose value differs
  // from `value`. The common cases (the whole run, its first or last positions) move or add
  // one boundary instead of splitting twice and merging.
  void fillInsideRun(int32_t run, int32_t position, int32_t end, V value) {
    const int32_t count = runCount();
    const bool atStart = position == starts_.startAt(run);
    const bool atEnd = end == starts_.startAt(run + 1);
    const bool previousHasValue = run > 0 && values_[run - 1] == value;
    const bool nextHasValue = run + 1 < count && values_[run + 1] == value;
    if (atStart && atEnd) {
      if (previousHasValue && nextHasValue) {
        removeRuns(run, 2);  // the previous run grows over this one and the next
      } else if (previousHasValue) {
        removeRuns(run, 1);
      } else if (nextHasValue) {
        removeRuns(run + 1, 1);
        values_.setValueAt(run, value);
      } else {
        values_.setValueAt(run, value);
      }
    } else if (atStart && previousHasValue) {
      starts_.setStart(run, end);  // the previous run takes the range
    } else if (atEnd && nextHasValue) {
      starts_.setStart(run + 1, position);  // the next run takes the range
    } else if (atStart) {
      starts_.insertBoundary(run + 1, end);
      values_.insert(run + 1, values_[run]);
      values_.setValueAt(run, value);
    } else if (atEnd) {
      starts_.insertBoundary(run + 1, position);
      values_.insert(run + 1, value);
    } else {
      starts_.insertBoundary(run + 1, position);
      starts_.insertBoundary(run + 2, end);
      values_.insert(run + 1, value);
      values_.insert(run + 2, values_[run]);
    }
  }

  // Inserts `count` positions of `value` before `position`.
  void insert(int32_t position, int32_t count, V value) {
    if (count <= 0) return;
    position = std::clamp(position, 0, length());
    if (length() == 0) {
      values_.setValueAt(0, value);
      starts_.insertText(0, count);
      return;
    }
    // Grow the run that holds the position before (or the run after, when that one has the
    // value), then give the new positions their value.
    int32_t run = position > 0 ? runOf(position - 1) : 0;
    if (!(values_[run] == value) && run + 1 < runCount() && runStart(run + 1) == position &&
        values_[run + 1] == value)
      ++run;
    starts_.insertText(run, count);
    if (!(values_[run] == value)) fill(position, count, value);
  }

  // Appends `count` positions of `value` at the end, as a file loads: the last run grows, or
  // one run is added after it.
  void append(int32_t count, V value) {
    if (count <= 0) return;
    const int32_t last = runCount() - 1;
    if (length() == 0) {
      values_.setValueAt(0, value);
    } else if (!(values_[last] == value)) {
      starts_.insertBoundary(last + 1, length());
      values_.insert(last + 1, value);
    }
    starts_.insertText(runCount() - 1, count);
  }

  // append() for each (count, value) in turn, with the starts of the new runs put in a batch at
  // a time: a file loads a paragraph of runs at once.
  void appendRuns(std::span<const std::pair<int32_t, V>> runs) {
    size_t i = 0;
    for (; i < runs.size() && length() == 0; ++i) append(runs[i].first, runs[i].second);
    constexpr size_t kBatch = 256;
    int32_t starts[kBatch];
    V values[kBatch];
    while (i < runs.size()) {
      const int32_t last = runCount() - 1;
      const int32_t base = length();
      V current = values_[last];
      int32_t added = 0;
      int32_t count = 0;
      for (; i < runs.size() && count < int32_t(kBatch); ++i) {
        const auto& [length, value] = runs[i];
        if (length <= 0) continue;
        if (!(value == current)) {
          starts[count] = base + added;
          values[count++] = value;
          current = value;
        }
        added += length;
      }
      if (added == 0) continue;
      // The last run grows over the new text first, then the new runs' starts split it.
      starts_.insertText(last, added);
      starts_.insertBoundaries(last + 1, starts, count);
      values_.insertRange(last + 1, values, count);
    }
  }

  // Removes [position, position + count), clipped to the sequence.
  void erase(int32_t position, int32_t count) {
    clip(position, count);
    if (count <= 0) return;
    if (count == length()) {
      reset(values_[0]);
      return;
    }
    const int32_t runFirst = splitAt(position);
    const int32_t runAfter = splitAt(position + count);
    // The runs [runFirst, runAfter) are exactly the removed positions. Shrinking runFirst by
    // count puts the boundary of runAfter at `position`; the boundaries in between and the
    // values of the removed runs go.
    starts_.insertText(runFirst, -count);
    for (int32_t i = runFirst + 1; i <= runAfter; ++i) starts_.removeBoundary(runFirst + 1);
    values_.erase(runFirst, runAfter - runFirst);
    mergeWithPrevious(runFirst);
  }

  // Makes room for `runs` runs in all.
  void reserve(int32_t runs) {
    starts_.reserve(runs);
    values_.reserve(runs);
  }

  // Empties the sequence; its single empty run takes `value`.
  void reset(V value) {
    starts_.clear();
    values_.clear();
    values_.insert(0, value);
  }

  void check() const {
    starts_.check();
    if (values_.length() != runCount()) throw std::logic_error("runs: value count differs");
    if (length() == 0) {
      if (runCount() != 1) throw std::logic_error("runs: empty sequence with several runs");
      return;
    }
    for (int32_t r = 0; r < runCount(); ++r) {
      if (runEnd(r) <= runStart(r)) throw std::logic_error("runs: empty run");
      if (r > 0 && values_[r] == values_[r - 1])
        throw std::logic_error("runs: neighbouring runs with equal values");
    }
  }

 private:
  void clip(int32_t& position, int32_t& count) const {
    if (position < 0) {
      count += position;
      position = 0;
    }
    count = std::min(count, length() - position);
  }

  // fill() for a range that spans several runs: split at both ends, drop the runs inside, merge.
  void fillAcrossRuns(int32_t position, int32_t end, V value) {
    const int32_t runFirst = splitAt(position);
    const int32_t runEndIndex = splitAt(end);  // the run that starts at `end`, or runCount()
    values_.setValueAt(runFirst, value);
    removeRuns(runFirst + 1, runEndIndex - runFirst - 1);
    mergeWithPrevious(runFirst + 1);
    mergeWithPrevious(runFirst);
  }

  // Makes a run start at `position` (0 < position < length) and returns its index; position 0
  // gives 0 and the end gives runCount().
  int32_t splitAt(int32_t position) {
    if (position >= length()) return runCount();
    const int32_t run = runOf(position);
    if (runStart(run) == position) return run;
    starts_.insertBoundary(run + 1, position);
    values_.insert(run + 1, values_[run]);
    return run + 1;
  }

  void removeRuns(int32_t first, int32_t count) {
    for (int32_t i = 0; i < count; ++i) starts_.removeBoundary(first);
    values_.erase(first, count);
  }

  // Joins run `run` to the run before it when both have the same value.
  void mergeWithPrevious(int32_t run) {
    if (run <= 0 || run >= runCount()) return;
    if (!(values_[run] == values_[run - 1])) return;
    starts_.removeBoundary(run);
    values_.erase(run, 1);
  }

  Partitioning starts_;
  // Format ids (uint32_t) two bytes each while they fit; other values as they are.
  std::conditional_t<std::is_same_v<V, uint32_t>, CompactIds, SplitVector<V>> values_;
};

}  // namespace corvane::richtext

#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane::richtext {

// A vector with a gap at the last edit point, so that runs of insertions and deletions near one
// place (typing, appending at the end) cost O(1) amortised. Positions are int32_t like the
// box's positions. Reads outside the range return a default value instead of failing; writes
// outside the range are ignored.
// An allocator that leaves new values of plain types uninitialised: a SplitVector's gap is
// never read before it is written, so growing it needs no fill (and leaves the pages of room
// not yet used untouched).
template <typename T>
struct UninitialisedGrowth : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedGrowth<U>;
  };
  UninitialisedGrowth() = default;
  template <typename U>
  UninitialisedGrowth(const UninitialisedGrowth<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

template <typename T>
class SplitVector {
 public:
  int32_t length() const { return static_cast<int32_t>(body_.size()) - gapLength_; }

  T valueAt(int32_t position) const {
    if (position < 0 || position >= length()) return T();
    return position < lengthBefore_ ? body_[position] : body_[position + gapLength_];
  }
  // Unchecked access for callers that have checked the position.
  const T& operator[](int32_t position) const {
    return position < lengthBefore_ ? body_[position] : body_[position + gapLength_];
  }
  T& operator[](int32_t position) {
    return position < lengthBefore_ ? body_[position] : body_[position + gapLength_];
  }

  void setValueAt(int32_t position, T value) {
    if (position < 0 || position >= length()) return;
    (*this)[position] = std::move(value);
  }

  void insert(int32_t position, T value) {
    if (position == lengthBefore_ && gapLength_ > 0) {
      // At the gap, as edits that move along one place are: no move, no growth.
      body_[size_t(lengthBefore_)] = std::move(value);
      ++lengthBefore_;
      --gapLength_;
      return;
    }
    insertCopies(position, 1, value);
  }

  void insertCopies(int32_t position, int32_t count, const T& value) {
    if (count <= 0 || position < 0 || position > length()) return;
    makeGap(position, count);
    std::fill_n(body_.begin() + lengthBefore_, count, value);
    lengthBefore_ += count;
    gapLength_ -= count;
  }

  void insertRange(int32_t position, const T* values, int32_t count) {
    if (count <= 0 || position < 0 || position > length()) return;
    makeGap(position, count);
    std::copy_n(values, count, body_.begin() + lengthBefore_);
    lengthBefore_ += count;
    gapLength_ -= count;
  }

  // insertRange from values of another type, each converted to T (a caller that knows they
  // fit, as CompactText does).
  template <typename U>
  void insertConverted(int32_t position, const U* values, int32_t count) {
    if (count <= 0 || position < 0 || position > length()) return;
    makeGap(position, count);
    std::transform(values, values + count, body_.begin() + lengthBefore_,
                   [](U value) { return static_cast<T>(value); });
    lengthBefore_ += count;
    gapLength_ -= count;
  }

  void erase(int32_t position, int32_t count = 1) {
    if (position < 0 || count <= 0 || position + count > length()) return;
    if (position == 0 && count == length()) {
      clear();
      return;
    }
    moveGapTo(position);
    gapLength_ += count;
  }

  // Makes room for `capacity` values in all, so that filling up to it never grows the buffer
  // (and never holds an old and a grown copy at once).
  void reserve(int32_t capacity) {
    if (capacity <= int32_t(body_.size())) return;
    moveGapTo(length());
    const int32_t extra = capacity - int32_t(body_.size());
    body_.resize(size_t(capacity));
    gapLength_ += extra;
  }

  void clear() {
    body_.clear();
    lengthBefore_ = 0;
    gapLength_ = 0;
  }

  // Copies `count` values from `position` to `out`; the range must lie inside.
  template <typename U>
  void copyRange(int32_t position, int32_t count, U* out) const {
    const int32_t before = std::clamp(lengthBefore_ - position, 0, count);
    std::copy_n(body_.begin() + position, before, out);
    std::copy_n(body_.begin() + position + before + gapLength_, count - before, out + before);
  }

  // Calls piece(const T* values, size_t count) for the values of [position, position + count),
  // which must lie inside, in order: one piece, or two where the range spans the gap.
  template <typename Piece>
  void forEachPiece(int32_t position, int32_t count, Piece piece) const {
    const int32_t before = std::clamp(lengthBefore_ - position, 0, count);
    if (before > 0) piece(body_.data() + position, size_t(before));
    if (count > before)
      piece(body_.data() + position + before + gapLength_, size_t(count - before));
  }

  // Adds `delta` to `count` values from `position` (for the partition starts).
  void addToRange(int32_t position, int32_t count, T delta) {
    const int32_t end = std::min(position + count, length());
    for (int32_t i = std::max(position, 0); i < end; ++i) (*this)[i] += delta;
  }

 private:
  void moveGapTo(int32_t position) {
    if (position == lengthBefore_) return;
    if (gapLength_ == 0) {
      lengthBefore_ = position;
      return;
    }
    // A step of one (the usual move of an edit walking along) needs no library call.
    if (position == lengthBefore_ - 1) {
      body_[size_t(position + gapLength_)] = std::move(body_[size_t(position)]);
      lengthBefore_ = position;
      return;
    }
    if (position == lengthBefore_ + 1) {
      body_[size_t(lengthBefore_)] = std::move(body_[size_t(lengthBefore_ + gapLength_)]);
      lengthBefore_ = position;
      return;
    }
    auto gapBegin = body_.begin() + lengthBefore_;
    if (position < lengthBefore_) {
      std::move_backward(body_.begin() + position, gapBegin, gapBegin + gapLength_);
    } else {
      std::move(gapBegin + gapLength_, gapBegin + gapLength_ + (position - lengthBefore_),
                gapBegin);
    }
    lengthBefore_ = position;
  }

  // Ensures a gap of at least `count` at `position`, growing geometrically by half: the slack
  // stays under half the size, and a growth holds the old and the new buffer, 2.5 times the
  // size, at once.
  void makeGap(int32_t position, int32_t count) {
    if (gapLength_ < count) {
      const int64_t wanted = int64_t(body_.size()) + count;
      if (wanted > INT32_MAX / 2) throw std::length_error("document too large");
      moveGapTo(length());
      const size_t grown = std::max<size_t>(size_t(wanted), body_.size() + body_.size() / 2 + 8);
      const int32_t extra = static_cast<int32_t>(grown - body_.size());
      body_.resize(grown);
      gapLength_ += extra;
    }
    moveGapTo(position);
  }

  std::vector<T, UninitialisedGrowth<T>> body_;
  int32_t lengthBefore_ = 0;  // values before the gap
  int32_t gapLength_ = 0;
};

}  // namespace corvane::richtext

#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace corvane::richtext {

namespace detail {

// The storage of a SplitVector: values of a trivially copyable type in one block of malloc'd
// memory. Growing it is a realloc, which for a large block moves the pages instead of copying
// them (so the old and the new block are never held at once), and which leaves the new room
// untouched: the slack of a growth by half, and a reserve that is never filled, take address
// space but no memory until values are written there. A vector would hold both blocks while it
// copies and write every new value at once.
template <typename T>
class GapStorage {
  static_assert(std::is_trivially_copyable_v<T>, "the storage moves values as bytes");

 public:
  GapStorage() = default;
  GapStorage(const GapStorage& other) { *this = other; }
  GapStorage(GapStorage&& other) noexcept { swap(other); }
  GapStorage& operator=(const GapStorage& other) {
    if (this == &other) return *this;
    resize(other.size_);
    if (other.size_ > 0) std::memcpy(data_, other.data_, other.size_ * sizeof(T));
    return *this;
  }
  GapStorage& operator=(GapStorage&& other) noexcept {
    GapStorage taken(std::move(other));
    swap(taken);
    return *this;
  }
  ~GapStorage() { std::free(data_); }

  size_t size() const { return size_; }
  T* begin() { return data_; }
  const T* begin() const { return data_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }

  // The values beyond the old size are left as they are: the gap, never read.
  void resize(size_t size) {
    if (size > allocated_) {
      void* grown = std::realloc(data_, size * sizeof(T));
      if (!grown) throw std::bad_alloc();
      data_ = static_cast<T*>(grown);
      allocated_ = size;
    }
    size_ = size;
  }
  // Empties it and keeps the block for the next values, as a vector's clear does.
  void clear() { size_ = 0; }

 private:
  void swap(GapStorage& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(allocated_, other.allocated_);
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t allocated_ = 0;
};

}  // namespace detail

// A vector with a gap at the last edit point, so that runs of insertions and deletions near one
// place (typing, appending at the end) cost O(1) amortised. Positions are int32_t like the
// box's positions. Reads outside the range return a default value instead of failing; writes
// outside the range are ignored.
template <typename T>
class SplitVector {
 public:
  SplitVector() = default;
  SplitVector(const SplitVector&) = default;
  SplitVector& operator=(const SplitVector&) = default;
  // A moved-from vector is empty.
  SplitVector(SplitVector&& other) noexcept
      : body_(std::move(other.body_)),
        lengthBefore_(std::exchange(other.lengthBefore_, 0)),
        gapLength_(std::exchange(other.gapLength_, 0)) {}
  SplitVector& operator=(SplitVector&& other) noexcept {
    body_ = std::move(other.body_);
    lengthBefore_ = std::exchange(other.lengthBefore_, 0);
    gapLength_ = std::exchange(other.gapLength_, 0);
    return *this;
  }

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

  // Makes room for `capacity` values in all, so that filling up to it never grows the buffer.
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
    if (before > 0) piece(body_.begin() + position, size_t(before));
    if (count > before)
      piece(body_.begin() + position + before + gapLength_, size_t(count - before));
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
  // stays under half the size, and takes no memory until it is written (see GapStorage).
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

  detail::GapStorage<T> body_;
  int32_t lengthBefore_ = 0;  // values before the gap
  int32_t gapLength_ = 0;
};

}  // namespace corvane::richtext

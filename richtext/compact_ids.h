#pragma once

#include <cstdint>

#include "richtext/split_vector.h"

namespace corvane::richtext {

// Ids (the format ids of the runs) in a gap buffer of two bytes each while every id is below
// 65536, as in almost every document, else four. An id that needs more widens the whole buffer
// once; it never narrows again until clear(). With a format change on every character there is
// a run per character, so this halves what each run's value takes. Reads and edits cost what
// SplitVector's do, plus one test of the width.
class CompactIds {
 public:
  int32_t length() const { return wide_ ? wideIds_.length() : narrowIds_.length(); }

  // The id at an index, 0 outside.
  uint32_t valueAt(int32_t index) const {
    return wide_ ? wideIds_.valueAt(index) : narrowIds_.valueAt(index);
  }
  // valueAt for an index known to lie inside.
  uint32_t operator[](int32_t index) const {
    return wide_ ? wideIds_[index] : uint32_t{narrowIds_[index]};
  }
  // Writes outside are ignored.
  void setValueAt(int32_t index, uint32_t id) {
    widenFor(id);
    if (wide_)
      wideIds_.setValueAt(index, id);
    else
      narrowIds_.setValueAt(index, static_cast<uint16_t>(id));
  }

  void insert(int32_t index, uint32_t id) {
    widenFor(id);
    if (wide_)
      wideIds_.insert(index, id);
    else
      narrowIds_.insert(index, static_cast<uint16_t>(id));
  }
  // insert() for `count` ids at once, in order from `index`.
  void insertRange(int32_t index, const uint32_t* ids, int32_t count) {
    for (int32_t i = 0; i < count; ++i) widenFor(ids[i]);
    if (wide_)
      wideIds_.insertRange(index, ids, count);
    else
      narrowIds_.insertConverted(index, ids, count);
  }
  void erase(int32_t index, int32_t count = 1) {
    if (wide_)
      wideIds_.erase(index, count);
    else
      narrowIds_.erase(index, count);
  }
  void reserve(int32_t capacity) {
    if (wide_)
      wideIds_.reserve(capacity);
    else
      narrowIds_.reserve(capacity);
  }
  void clear() {
    narrowIds_.clear();
    wideIds_ = SplitVector<uint32_t>();
    wide_ = false;
  }

  // Whether the ids take four bytes each (for tests).
  bool wide() const { return wide_; }

 private:
  static constexpr uint32_t kNarrowLimit = 0x10000;

  void widenFor(uint32_t id) {
    if (wide_ || id < kNarrowLimit) return;
    const int32_t count = narrowIds_.length();
    constexpr int32_t kSlice = 4096;
    uint32_t slice[kSlice];
    wideIds_.reserve(count);
    for (int32_t done = 0; done < count; done += kSlice) {
      const int32_t n = count - done < kSlice ? count - done : kSlice;
      narrowIds_.copyRange(done, n, slice);
      wideIds_.insertRange(done, slice, n);
    }
    narrowIds_ = SplitVector<uint16_t>();  // with its memory
    wide_ = true;
  }

  bool wide_ = false;
  SplitVector<uint16_t> narrowIds_;
  SplitVector<uint32_t> wideIds_;
};

}  // namespace corvane::richtext

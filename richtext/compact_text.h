#pragma once

#include <algorithm>
#include <cstdint>

#include "richtext/split_vector.h"

namespace corvane::richtext {

// Code points in a gap buffer of the narrowest width that holds every one of them: one byte
// each while all are below U+0100 (Latin-1 text, line ends), two below U+10000, else four. A
// wider character widens the whole buffer once; it never narrows again until clear(). Reads
// and edits cost what SplitVector's do, plus one test of the width.
class CompactText {
 public:
  int32_t length() const {
    switch (width_) {
      case 1:
        return narrow_.length();
      case 2:
        return middle_.length();
      default:
        return wide_.length();
    }
  }

  // The character at a position, 0 outside the text.
  char32_t valueAt(int32_t position) const {
    switch (width_) {
      case 1:
        return narrow_.valueAt(position);
      case 2:
        return middle_.valueAt(position);
      default:
        return wide_.valueAt(position);
    }
  }
  // valueAt for a position known to lie inside.
  char32_t operator[](int32_t position) const {
    switch (width_) {
      case 1:
        return narrow_[position];
      case 2:
        return middle_[position];
      default:
        return wide_[position];
    }
  }

  void insertRange(int32_t position, const char32_t* values, int32_t count) {
    if (count <= 0) return;
    // The width needs only which bits are set: an OR of the values is under 0x100 (or 0x10000)
    // exactly when every value is, and costs less than their maximum.
    char32_t bits = 0;
    for (int32_t i = 0; i < count; ++i) bits |= values[i];
    widenTo(widthFor(bits));
    switch (width_) {
      case 1:
        narrow_.insertConverted(position, values, count);
        break;
      case 2:
        middle_.insertConverted(position, values, count);
        break;
      default:
        wide_.insertRange(position, values, count);
    }
  }

  // Makes room for `count` characters in all, in the width that `widest` needs.
  void reserve(int32_t count, char32_t widest) {
    widenTo(widthFor(widest));
    switch (width_) {
      case 1:
        return narrow_.reserve(count);
      case 2:
        return middle_.reserve(count);
      default:
        return wide_.reserve(count);
    }
  }

  void erase(int32_t position, int32_t count) {
    switch (width_) {
      case 1:
        return narrow_.erase(position, count);
      case 2:
        return middle_.erase(position, count);
      default:
        return wide_.erase(position, count);
    }
  }

  void clear() {
    narrow_.clear();
    middle_.clear();
    wide_.clear();
    width_ = 1;
  }

  // Copies `count` characters from `position` to `out`; the range must lie inside.
  void copyRange(int32_t position, int32_t count, char32_t* out) const {
    switch (width_) {
      case 1:
        return narrow_.copyRange(position, count, out);
      case 2:
        return middle_.copyRange(position, count, out);
      default:
        return wide_.copyRange(position, count, out);
    }
  }

  // While every character is below U+0100: calls piece(const uint8_t* bytes, size_t count) for
  // the characters of [position, position + count) (inside the text) as Latin-1 bytes, in one
  // or two pieces, and returns true. Otherwise it calls nothing and returns false.
  template <typename Piece>
  bool forEachLatin1Piece(int32_t position, int32_t count, Piece piece) const {
    if (width_ != 1) return false;
    narrow_.forEachPiece(position, count, piece);
    return true;
  }

  // The bytes each character takes now (for tests and benchmarks).
  int width() const { return width_; }

 private:
  static uint8_t widthFor(char32_t widest) { return widest < 0x100 ? 1 : widest < 0x10000 ? 2 : 4; }

  // Moves the text into the buffer of `width` when that is wider, a slice at a time so that
  // the old and the new buffer are the only copies.
  void widenTo(uint8_t width) {
    if (width <= width_) return;
    const int32_t total = length();
    constexpr int32_t kSlice = 4096;
    char32_t slice[kSlice];
    for (int32_t done = 0; done < total; done += kSlice) {
      const int32_t count = std::min(kSlice, total - done);
      copyRange(done, count, slice);
      if (width == 2)
        middle_.insertConverted(done, slice, count);
      else
        wide_.insertRange(done, slice, count);
    }
    // The narrower buffer goes with its memory (clear would keep the block).
    if (width_ == 1) narrow_ = SplitVector<uint8_t>();
    if (width_ == 2) middle_ = SplitVector<char16_t>();
    width_ = width;
  }

  uint8_t width_ = 1;
  SplitVector<uint8_t> narrow_;
  SplitVector<char16_t> middle_;
  SplitVector<char32_t> wide_;
};

}  // namespace corvane::richtext

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace corvane::richtext {

// Decoded text waiting to be handed over: code points appended at the end and cleared, over
// and over, a few words at a time. Unlike a string it makes room without filling it first, so
// a decoder writes straight into the room it asked for and then says how much it used.
class RtfCodePoints {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }
  std::u32string_view view() const { return {data_.get(), size_}; }

  // Room for `count` more code points after the text, to be taken with used().
  char32_t* room(size_t count) {
    if (capacity_ - size_ < count) grow(size_ + count);
    return data_.get() + size_;
  }
  // The text ends at `end`, a pointer into the room last asked for.
  void used(const char32_t* end) { size_ = static_cast<size_t>(end - data_.get()); }

  void push_back(char32_t c) {
    if (size_ == capacity_) grow(size_ + 1);
    data_[size_++] = c;
  }
  void append(std::u32string_view text) {
    char32_t* to = room(text.size());
    std::copy(text.begin(), text.end(), to);
    size_ += text.size();
  }

 private:
  void grow(size_t wanted) {
    const size_t capacity = std::max({wanted, capacity_ * 2, size_t{256}});
    auto grown = std::make_unique_for_overwrite<char32_t[]>(capacity);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_ * sizeof(char32_t));
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<char32_t[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace corvane::richtext

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// The HTML an export builds, with the stretches its disk slices take from it. The text begins
// with a prefix (the opening tag the result is wrapped in) that is not part of the HTML the
// stretches count, so that the result needs no copy to be wrapped. Text is only ever appended,
// so a cursor that remembers where the last stretch began makes the usual forward run of
// stretches cost time in proportion to the text, not to its square.
class ExportOutput {
 public:
  explicit ExportOutput(std::string_view prefix);
  // Makes room for about `bytes` of HTML after the prefix.
  void reserve(size_t bytes) { text_.reserve(prefixBytes_ + bytes); }

  // The prefix and the HTML, to append to.
  std::string& text() { return text_; }

  // At most `length` characters (code points) of the HTML beginning at character `start`
  // (1-based), as the platform's substring operation takes them: empty when start lies past
  // the end. A start below 1 or a negative length is an invalid argument (error 5).
  std::string stretch(int32_t start, int32_t length);

  // The prefix and the HTML, moved out; the output is empty after.
  std::string take();

 private:
  // Moves the cursor to the character of the HTML numbered `index` (0-based), or to the end.
  void seek(int64_t index);

  std::string text_;
  size_t prefixBytes_;
  size_t cursorByte_;
  int64_t cursorIndex_ = 0;
};

}  // namespace corvane

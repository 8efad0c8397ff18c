#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane {

// The HTML an export builds, with the stretches its disk slices take from it. Text is only ever
// appended, so a cursor that remembers where the last stretch began makes the usual forward
// run of stretches cost time in proportion to the text, not to its square.
class ExportOutput {
 public:
  std::string& text() { return text_; }
  const std::string& text() const { return text_; }

  // At most `length` characters (code points) beginning at character `start` (1-based), as the
  // platform's substring operation takes them: empty when start lies past the end. A start
  // below 1 or a negative length is an invalid argument (error 5).
  std::string stretch(int32_t start, int32_t length);

 private:
  // Moves the cursor to the character numbered `index` (0-based), or to the end.
  void seek(int64_t index);

  std::string text_;
  size_t cursorByte_ = 0;
  int64_t cursorIndex_ = 0;
};

}  // namespace corvane

/*
 * Cuts slices of code points out of UTF-8 text with a cursor, a byte offset and a character index
 * that must move together.
 */
#include "core/export_output.h"

#include <utility>

#include "core/error.h"
#include "core/utf8.h"

namespace corvane {

ExportOutput::ExportOutput(std::string_view prefix)
    : text_(prefix), prefixBytes_(prefix.size()), cursorByte_(prefix.size()) {}

void ExportOutput::seek(int64_t index) {
  // Characters vary in byte length, so a step back means counting again from the end of the
  // prefix.
  if (index < cursorIndex_) cursorByte_ = prefixBytes_, cursorIndex_ = 0;
  while (cursorIndex_ < index && cursorByte_ < text_.size()) {
    utf8::next(text_, cursorByte_);
    ++cursorIndex_;
  }
}

std::string ExportOutput::stretch(int32_t start, int32_t length) {
  if (start < 1)
    throw Error(err::kInvalidCall, "slice start " + std::to_string(start) + " is below 1");
  if (length < 0)
    throw Error(err::kInvalidCall, "slice length " + std::to_string(length) + " is negative");
  seek(int64_t{start} - 1);
  // With three characters, start 4 reaches index 3 and yields an empty slice below; start 5 stops
  // here.
  if (cursorIndex_ < int64_t{start} - 1) return {};
  size_t end = cursorByte_;
  for (int32_t taken = 0; taken < length && end < text_.size(); ++taken) utf8::next(text_, end);
  return text_.substr(cursorByte_, end - cursorByte_);
}

std::string ExportOutput::take() {
  cursorByte_ = prefixBytes_ = 0;
  cursorIndex_ = 0;
  return std::exchange(text_, std::string());
}

}  // namespace corvane

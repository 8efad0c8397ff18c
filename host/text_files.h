#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

enum class FileMode : uint8_t { Output, Append };

// Sequential text files under file numbers, as a host's file statements give them. Text is
// written as UTF-8; a line is the text followed by CR LF. Paths go through mapPath first; inside
// a drive folder files open without following links, and a file of another user or a file that
// is not a regular file is refused (75).
// Every failure raises corvane::Error naming the path and the reason; a file that fails to open
// leaves its number free.
class TextFiles {
 public:
  TextFiles();
  ~TextFiles();
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  // The lowest file number from 1 to 511 that is not open (67 when all are).
  int16_t freeFile() const;
  // Opens for output (created, or emptied when it exists) or for append (created when missing).
  // 52 for a number outside 1..511, 55 for a number already open.
  void open(int16_t number, const std::string& path, FileMode mode);
  // Opens for writing a new content that only this number writes: the lines go to a private
  // temporary file (core/file_writer.h) that replaces the file when the number is closed, so
  // that two writers of one file never mix their lines and the later close wins. Output starts
  // empty; append starts with the file's present content. A folder, device or FIFO is refused
  // (75), as are, inside a drive folder, a link and another user's file.
  void openReplacement(int16_t number, const std::string& path, FileMode mode);
  // Writes text then CR LF; 52 for a number that is not open.
  void writeLine(int16_t number, std::string_view text);
  // Closes and flushes (a replacement takes the file's place); 52 for a number that is not open. A
  // failing flush raises after the file is closed and its number freed.
  void close(int16_t number);
  bool isOpen(int16_t number) const;
  // Closes every open file, ignoring failures.
  void closeAll() noexcept;

 private:
  struct OpenFile;
  std::map<int16_t, std::unique_ptr<OpenFile>> open_;
};

}  // namespace corvane

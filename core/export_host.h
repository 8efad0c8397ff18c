#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/variant.h"

namespace corvane {

// What the HTML export needs of the control host it runs in: the yield to the message loop
// after every position, the time of day for its start and end events, the user's decimal
// separator, and a sequential text file under a free file number for the export file. The
// control host (host/host.h) is one.
class ExportHost {
 public:
  virtual ~ExportHost() = default;

  // Processes pending input and host calls, then returns.
  virtual void yield() = 0;
  // The current time as a date-time Variant with the date part 0, read anew each time.
  virtual Variant timeOfDay() { return corvane::timeOfDay(); }
  // The decimal separator of the user's number format.
  virtual std::string decimalSeparator() const { return "."; }

  // The export file: the lowest free file number, a file opened under it (created or emptied,
  // or for appending) as a replacement, a line written (the text, then CR LF), and the file
  // closed. A replacement's lines go to a file of its own that takes the file's place when it is
  // closed, so two exports to one file never mix and the later one to end wins. Failures raise
  // corvane::Error naming the path.
  virtual int16_t freeFileNumber() = 0;
  virtual void openTextFile(int16_t number, const std::string& path, bool append) = 0;
  virtual void writeTextLine(int16_t number, std::string_view text) = 0;
  virtual void closeTextFile(int16_t number) = 0;
};

}  // namespace corvane

#pragma once

#include <stdexcept>
#include <string>

namespace corvane {

// Runtime error numbers of the automation platform that the controls raise.
namespace err {
inline constexpr int kInvalidCall = 5;             // "Invalid procedure call or argument"
inline constexpr int kOverflow = 6;                // "Overflow"
inline constexpr int kOutOfMemory = 7;             // "Out of memory"
inline constexpr int kSubscriptOutOfRange = 9;     // "Subscript out of range"
inline constexpr int kTypeMismatch = 13;           // "Type mismatch"
inline constexpr int kBadFileNameOrNumber = 52;    // "Bad file name or number"
inline constexpr int kFileNotFound = 53;           // "File not found"
inline constexpr int kBadFileMode = 54;            // "Bad file mode"
inline constexpr int kFileAlreadyOpen = 55;        // "File already open"
inline constexpr int kDeviceIO = 57;               // "Device I/O error"
inline constexpr int kDiskFull = 61;               // "Disk full"
inline constexpr int kTooManyFiles = 67;           // "Too many files"
inline constexpr int kPermissionDenied = 70;       // "Permission denied"
inline constexpr int kPathFileAccess = 75;         // "Path/File access error"
inline constexpr int kPathNotFound = 76;           // "Path not found"
inline constexpr int kObjectNotSet = 91;           // "Object variable or With block variable ..."
inline constexpr int kInvalidUseOfNull = 94;       // "Invalid use of Null"
inline constexpr int kInvalidPropertyValue = 380;  // "Invalid property value"
inline constexpr int kInvalidPropertyIndex = 381;  // "Invalid property array index"
inline constexpr int kNotAnObject = 424;           // "Object required"
inline constexpr int kNoSuchMember = 438;          // "Object doesn't support this property or ..."
inline constexpr int kArgumentNotOptional = 449;   // "Argument not optional"
inline constexpr int kWrongArgumentCount = 450;    // "Wrong number of arguments or invalid ..."
}  // namespace err

// The one exception type of the library. It carries the classic runtime error number, and its
// message is the standard text for that number followed by what failed, e.g.
// "Path not found: /no/such/dir/out.html".
class Error : public std::runtime_error {
 public:
  explicit Error(int number, const std::string& detail = {});

  int number() const noexcept { return number_; }
  const std::string& detail() const noexcept { return detail_; }

  // The standard message for a runtime error number ("Application-defined or object-defined
  // error" for numbers without one).
  static std::string standardMessage(int number);

  // Maps an errno value from a file operation to the runtime error a file statement raises,
  // naming the path and the system's reason: a missing file is 53 when its folder exists and 76
  // when it does not.
  static Error fromErrno(int errnum, const std::string& path);

 private:
  int number_;
  std::string detail_;
};

}  // namespace corvane

/*
 * Builds the library's exception from a runtime error number, or from the errno that a failed file
 * operation left. The errno route first picks a number, asking the file system again only for
 * ENOENT, and then goes through the same constructor as a direct throw. That constructor takes the
 * standard text for the number and adds the detail, so both routes word their messages alike.
 */
#include "core/error.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace corvane {
namespace {

// An empty detail leaves the standard text bare, with no trailing colon.
std::string composeMessage(int number, const std::string& detail) {
  std::string message = Error::standardMessage(number);
  if (!detail.empty()) message += ": " + detail;
  return message;
}

// ENOENT means the file is missing when its folder exists, and the path is wrong otherwise.
bool parentFolderExists(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // A bare name such as "out.html" is relative to the current folder, which is taken to exist.
  if (slash == std::string::npos) return true;
  // For "/out.html" the slash is at 0 and the substring would be empty; stat fails on an empty
  // path, so the root is named explicitly.
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  struct stat info {};
  // stat follows symbolic links, so a link to a folder counts as a folder, while a plain file in
  // its place does not.
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

Error::Error(int number, const std::string& detail)
    : std::runtime_error(composeMessage(number, detail)), number_(number), detail_(detail) {}

std::string Error::standardMessage(int number) {
  switch (number) {
    case err::kInvalidCall:
      return "Invalid procedure call or argument";
    case err::kOverflow:
      return "Overflow";
    case err::kOutOfMemory:
      return "Out of memory";
    case err::kSubscriptOutOfRange:
      return "Subscript out of range";
    case err::kTypeMismatch:
      return "Type mismatch";
    case err::kBadFileNameOrNumber:
      return "Bad file name or number";
    case err::kFileNotFound:
      return "File not found";
    case err::kBadFileMode:
      return "Bad file mode";
    case err::kFileAlreadyOpen:
      return "File already open";
    case err::kDeviceIO:
      return "Device I/O error";
    case err::kDiskFull:
      return "Disk full";
    case err::kTooManyFiles:
      return "Too many files";
    case err::kPermissionDenied:
      return "Permission denied";
    case err::kPathFileAccess:
      return "Path/File access error";
    case err::kPathNotFound:
      return "Path not found";
    case err::kObjectNotSet:
      return "Object variable or With block variable not set";
    case err::kInvalidUseOfNull:
      return "Invalid use of Null";
    case err::kInvalidPropertyValue:
      return "Invalid property value";
    case err::kInvalidPropertyIndex:
      return "Invalid property array index";
    case err::kNotAnObject:
      return "Object required";
    case err::kNoSuchMember:
      return "Object doesn't support this property or method";
    case err::kArgumentNotOptional:
      return "Argument not optional";
    case err::kWrongArgumentCount:
      return "Wrong number of arguments or invalid property assignment";
    default:
      return "Application-defined or object-defined error";
  }
}

// The errno value comes in as a copy, so the stat call made for ENOENT can change errno without
// altering the reason given in the message.
Error Error::fromErrno(int errnum, const std::string& path) {
  int number;
  switch (errnum) {
    case ENOENT:
      number = parentFolderExists(path) ? err::kFileNotFound : err::kPathNotFound;
      break;
    case ENOTDIR:
      // Some part of the path used as a folder is not one, so no look at the parent is needed.
      number = err::kPathNotFound;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      number = err::kPermissionDenied;
      break;
    case ENOSPC:
    case EDQUOT:
      number = err::kDiskFull;
      break;
    case EMFILE:
    case ENFILE:
      number = err::kTooManyFiles;
      break;
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case EEXIST:
    case ENAMETOOLONG:
    case ELOOP:
      number = err::kPathFileAccess;
      break;
    case EIO:
      number = err::kDeviceIO;
      break;
    default:
      number = err::kPathFileAccess;
      break;
  }
  return Error(number, path + " (" + std::strerror(errnum) + ")");
}

}  // namespace corvane

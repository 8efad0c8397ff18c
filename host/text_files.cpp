#include "host/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/error.h"
#include "core/file_writer.h"
#include "core/utf8.h"
#include "host/path_mapping.h"

namespace corvane {
namespace {

constexpr int16_t kFirstFileNumber = 1;
constexpr int16_t kLastFileNumber = 511;

void checkNumberRange(int16_t number) {
  if (number < kFirstFileNumber || number > kLastFileNumber)
    throw Error(err::kBadFileNameOrNumber, "file number " + std::to_string(number) +
                                               " is outside 1 to " +
                                               std::to_string(kLastFileNumber));
}

[[noreturn]] void notOpen(int16_t number) {
  throw Error(err::kBadFileNameOrNumber, "file number " + std::to_string(number) + " is not open");
}

void writeAll(int fd, std::string_view data, const std::string& path) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Error::fromErrno(errno, path);
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
}

// Inside a drive folder the name must hold nothing but a regular file of the user's own (or
// nothing yet): a planted link, device or FIFO, or another user's file, is refused.
void checkDriveTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return;  // missing: created by the open
  if (S_ISLNK(info.st_mode))
    throw Error(err::kPathFileAccess,
                path + " (a symbolic link, which is not followed in this folder)");
  requireRegularFile(path, info.st_mode);
  if (info.st_uid != ::geteuid())
    throw Error(err::kPathFileAccess, path + " (the file belongs to another user)");
}

// Opens for writing in place. In a drive folder the open does not follow links and does not
// wait on a FIFO, and what it opened is checked again, so a swap after the check is caught.
int openInPlace(const std::string& path, FileMode mode, const WriteRules& rules) {
  if (rules.noFollow) checkDriveTarget(path);
  const bool truncate = mode == FileMode::Output;
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? 0 : O_APPEND);
  // In a drive folder the file is emptied only once it is known to be the user's own.
  if (rules.noFollow)
    flags |= O_NOFOLLOW | O_NONBLOCK;
  else if (truncate)
    flags |= O_TRUNC;
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw Error::fromErrno(errno, path);
  if (!rules.noFollow) return fd;
  struct stat info {};
  try {
    if (::fstat(fd, &info) != 0) throw Error::fromErrno(errno, path);
    requireRegularFile(path, info.st_mode);
    if (info.st_uid != ::geteuid())
      throw Error(err::kPathFileAccess, path + " (the file belongs to another user)");
    if (truncate && ::ftruncate(fd, 0) != 0) throw Error::fromErrno(errno, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

// One open file: the descriptor, the path as the caller named it (for messages) and the file's
// identity, so that the same file is not opened twice for writing under two numbers. A file
// opened as a replacement has no descriptor of its own: its lines go to the replacement.
struct TextFiles::OpenFile {
  int fd = -1;
  std::unique_ptr<FileReplacement> replacement;
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
};

TextFiles::TextFiles() = default;

TextFiles::~TextFiles() {
  closeAll();
}

int16_t TextFiles::freeFile() const {
  int16_t number = kFirstFileNumber;
  for (const auto& [openNumber, file] : open_) {
    if (openNumber != number) break;
    ++number;
  }
  if (number > kLastFileNumber)
    throw Error(err::kTooManyFiles, "all file numbers 1 to 511 are open");
  return number;
}

void TextFiles::open(int16_t number, const std::string& path, FileMode mode) {
  checkNumberRange(number);
  if (open_.contains(number))
    throw Error(err::kFileAlreadyOpen, "file number " + std::to_string(number) + " is open");
  if (path.empty()) throw Error(err::kPathFileAccess, "the empty file name");
  const std::string mapped = mapPath(path);

  // Opening a file that is already open for writing would empty it under the other number (or
  // interleave two writers), so it is refused before anything touches the file.
  struct stat existing {};
  if (::stat(mapped.c_str(), &existing) == 0) {
    for (const auto& [openNumber, file] : open_)
      if (file->device == existing.st_dev && file->inode == existing.st_ino)
        throw Error(err::kFileAlreadyOpen,
                    path + " (open under file number " + std::to_string(openNumber) + ")");
  }

  const int fd = openInPlace(mapped, mode, writeRulesFor(mapped));
  auto file = std::make_unique<OpenFile>();
  file->fd = fd;
  file->path = mapped;
  struct stat info {};
  if (::fstat(fd, &info) == 0) {
    file->device = info.st_dev;
    file->inode = info.st_ino;
  }
  open_.emplace(number, std::move(file));
}

void TextFiles::openReplacement(int16_t number, const std::string& path, FileMode mode) {
  checkNumberRange(number);
  if (open_.contains(number))
    throw Error(err::kFileAlreadyOpen, "file number " + std::to_string(number) + " is open");
  if (path.empty()) throw Error(err::kPathFileAccess, "the empty file name");
  const std::string mapped = mapPath(path);
  auto file = std::make_unique<OpenFile>();
  file->path = mapped;
  file->replacement = std::make_unique<FileReplacement>(mapped, writeRulesFor(mapped));
  // The file is written over as a whole, so one the user may not write is refused as an open
  // for writing would refuse it.
  if (::faccessat(AT_FDCWD, mapped.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
    throw Error::fromErrno(errno, mapped);
  if (mode == FileMode::Append) file->replacement->copyExisting();
  open_.emplace(number, std::move(file));
}

void TextFiles::writeLine(int16_t number, std::string_view text) {
  const auto it = open_.find(number);
  if (it == open_.end()) notOpen(number);
  // Invalid UTF-8 is written as U+FFFD so that the file is always valid UTF-8.
  std::string line = utf8::encode(utf8::decode(text));
  line += "\r\n";
  if (it->second->replacement)
    it->second->replacement->write(line);
  else
    writeAll(it->second->fd, line, it->second->path);
}

void TextFiles::close(int16_t number) {
  const auto it = open_.find(number);
  if (it == open_.end()) notOpen(number);
  const std::unique_ptr<OpenFile> file = std::move(it->second);
  open_.erase(it);
  // The number is free whatever close reports; a failure (a delayed write error on a network
  // or full file system) is still raised so that no lost data goes unnoticed.
  if (file->replacement) {
    // After a failed write (already raised) the incomplete content is dropped: the file stays
    // as it was.
    if (!file->replacement->spoiled()) file->replacement->commit();
    return;
  }
  if (::close(file->fd) != 0 && errno != EINTR) throw Error::fromErrno(errno, file->path);
}

bool TextFiles::isOpen(int16_t number) const {
  return open_.contains(number);
}

void TextFiles::closeAll() noexcept {
  for (auto& [number, file] : open_) {
    if (file->replacement) {
      try {
        if (!file->replacement->spoiled()) file->replacement->commit();
      } catch (const Error&) {  // the old file stays as it was
      }
    } else {
      ::close(file->fd);
    }
  }
  open_.clear();
}

}  // namespace corvane

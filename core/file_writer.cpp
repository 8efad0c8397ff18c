#include "core/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/error.h"

namespace corvane {
namespace {

constexpr std::string_view kTemporaryMark = ".corvane-";
constexpr size_t kRandomLetters = 6;
// Room for the dot, the mark and the letters within a file name of 255 bytes.
constexpr size_t kLongestStem = 200;
constexpr int kNameAttempts = 100;

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".NAME.corvane-": what every temporary file of one target begins with.
std::string temporaryPrefix(const std::string& path) {
  std::string prefix = ".";
  prefix += nameOf(path).substr(0, kLongestStem);
  prefix += kTemporaryMark;
  return prefix;
}

std::string randomLetters() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[kRandomLetters];
  if (::getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    for (size_t i = 0; i < sizeof bytes; ++i)
      bytes[i] = static_cast<unsigned char>((now >> (i * 8)) ^ ::getpid() ^ (i * 37));
  }
  std::string out;
  for (unsigned char byte : bytes) out += kLetters[byte % (sizeof kLetters - 1)];
  return out;
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

int openRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

void closeQuietly(int fd) {
  if (fd >= 0) ::close(fd);
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name still names the open file: a cleaner may have removed a named temporary file
// between its creation and its lock.
bool namesOpenFile(const std::string& name, int fd) {
  struct stat byName {
  }, open{};
  return ::lstat(name.c_str(), &byName) == 0 && ::fstat(fd, &open) == 0 && sameFile(byName, open);
}

// Removes the temporary files of this target that no live writer holds: their lock is free, so
// the process that made them is gone. Only the user's own regular files are touched.
void removeStaleTemporaries(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + kRandomLetters || name.substr(0, prefix.size()) != prefix)
      continue;
    const std::string path = folder + "/" + std::string(name);
    const int fd = openRetrying(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && namesOpenFile(path, fd))
      ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

// O_TMPFILE files get their name through /proc at commit time; without /proc they cannot.
// Asked on every write (one access call), since a process may lose /proc (a new mount space).
bool unnamedFilesUsable() {
  return ::access("/proc/self/fd", X_OK) == 0;
}

void syncFolder(const std::string& folder) {
  const int fd = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename's durability; a folder that cannot be synced still holds the file
  ::close(fd);
}

}  // namespace

const char* fileKindName(mode_t what) {
  if (S_ISDIR(what)) return "a folder";
  if (S_ISCHR(what)) return "a character device";
  if (S_ISBLK(what)) return "a block device";
  if (S_ISFIFO(what)) return "a FIFO";
  if (S_ISSOCK(what)) return "a socket";
  if (S_ISLNK(what)) return "a symbolic link";
  if (S_ISREG(what)) return "a regular file";
  return "a special file";
}

void requireRegularFile(const std::string& path, mode_t what) {
  if (S_ISREG(what)) return;
  throw Error(err::kPathFileAccess,
              path + " (" + fileKindName(what) + ", not a regular file; nothing was written)");
}

FileReplacement::FileReplacement(std::string path, WriteRules rules)
    : path_(std::move(path)), rules_(rules), folder_(folderOf(path_)) {
  if (path_.empty()) throw Error(err::kPathFileAccess, "the empty file name");
  struct stat info {};
  if (::lstat(path_.c_str(), &info) == 0) {
    exists_ = true;
    if (S_ISLNK(info.st_mode)) {
      if (rules_.noFollow)
        throw Error(err::kPathFileAccess,
                    path_ + " (a symbolic link, which is not followed in this folder)");
      // The link is replaced by the new file; what it points to must be a regular file (or
      // nothing), so that a link to a device or a folder is refused like the thing itself.
      if (::stat(path_.c_str(), &info) != 0) exists_ = false;
    }
  } else if (errno != ENOENT) {
    fail(errno);
  }
  if (exists_) {
    requireRegularFile(path_, info.st_mode);
    if (rules_.ownOnly && info.st_uid != ::geteuid())
      throw Error(err::kPathFileAccess, path_ + " (the file belongs to another user)");
    // The permission bits stay; set-user-ID and set-group-ID do not survive new content, as a
    // write by the kernel clears them too.
    mode_ = info.st_mode & 01777;
    owner_ = info.st_uid;
    group_ = info.st_gid;
  } else {
    mode_ = newFileMode();
  }
  removeStaleTemporaries(folder_, temporaryPrefix(path_));
  openTemporary();
}

FileReplacement::~FileReplacement() {
  closeQuietly(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void FileReplacement::fail(int errnum) {
  throw Error::fromErrno(errnum, path_);
}

void FileReplacement::openTemporary() {
  if (unnamedFilesUsable()) {
    fd_ = openRetrying(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      ::flock(fd_, LOCK_EX);
      return;
    }
    // Only a file system without unnamed files falls back; a missing folder fails here.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) fail(errno);
  }
  const std::string prefix = folder_ + "/" + temporaryPrefix(path_);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = prefix + randomLetters();
    const int fd =
        openRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      fail(errno);
    }
    ::flock(fd, LOCK_EX);
    if (!namesOpenFile(name, fd)) {  // removed by a cleaner before the lock: make another
      ::close(fd);
      continue;
    }
    fd_ = fd;
    temporary_ = name;
    return;
  }
  fail(EEXIST);
}

// Gives an unnamed temporary file a fresh name beside the target, for the rename.
void FileReplacement::nameTemporary() {
  if (!temporary_.empty()) return;
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  const std::string prefix = folder_ + "/" + temporaryPrefix(path_);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = prefix + randomLetters();
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = name;
      return;
    }
    if (errno != EEXIST) fail(errno);
  }
  fail(EEXIST);
}

void FileReplacement::copyExisting() {
  if (!exists_) return;
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (rules_.noFollow ? O_NOFOLLOW : 0);
  const int in = openRetrying(path_.c_str(), flags);
  if (in < 0) {
    if (errno == ENOENT) return;
    fail(errno);
  }
  struct stat info {};
  try {
    if (::fstat(in, &info) != 0) fail(errno);
    requireRegularFile(path_, info.st_mode);
    if (rules_.ownOnly && info.st_uid != ::geteuid())
      throw Error(err::kPathFileAccess, path_ + " (the file belongs to another user)");
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail(errno);
      if (n == 0) break;
      write(std::string_view(buffer, size_t(n)));
    }
  } catch (...) {
    ::close(in);
    throw;
  }
  ::close(in);
}

// Large content goes out a slice at a time, and each slice written is handed to the disk at
// once (sync_file_range starts its write-back without waiting for it): the disk writes the
// first slices while the later ones are still being copied or made, so the fsync of commit()
// waits for little more than the last. Where the call is not supported nothing changes.
void FileReplacement::write(std::string_view data) {
  if (fd_ < 0) throw Error(err::kBadFileMode, path_ + " (the file is already written)");
  while (!data.empty()) {
    const ssize_t n = ::write(fd_, data.data(), std::min(data.size(), kWriteBackSlice));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      spoiled_ = true;
      fail(n < 0 ? errno : ENOSPC);
    }
    data.remove_prefix(size_t(n));
    written_ += n;
    if (written_ - handedToDisk_ >= off_t(kWriteBackSlice)) {
      (void)::sync_file_range(fd_, handedToDisk_, written_ - handedToDisk_, SYNC_FILE_RANGE_WRITE);
      handedToDisk_ = written_;
    }
  }
}

void FileReplacement::commit() {
  if (fd_ < 0) throw Error(err::kBadFileMode, path_ + " (the file is already written)");
  if (spoiled_)
    throw Error(err::kDeviceIO, path_ + " (a write failed; the file was kept as it was)");
  // A file of another user that root replaces stays that user's; others cannot give files away.
  if (exists_ && ::geteuid() == 0) (void)!::fchown(fd_, owner_, group_);
  if (::fchmod(fd_, mode_) != 0) fail(errno);
  if (::fsync(fd_) != 0) fail(errno);
  nameTemporary();
  // The lock is held through the rename, so no cleaner takes the named file away before it.
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) fail(errno);
  temporary_.clear();
  // The data is on disk (fsync above), so a late close error loses nothing.
  ::close(fd_);
  fd_ = -1;
  syncFolder(folder_);
}

void replaceFile(const std::string& path, std::string_view data, WriteRules rules) {
  FileReplacement file(path, rules);
  file.write(data);
  file.commit();
}

}  // namespace corvane

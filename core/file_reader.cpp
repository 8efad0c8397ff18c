/*
 * Reads a file through a single descriptor: it opens the name, checks type and owner with fstat on
 * what was opened, then reads to the end, so the checks hold for the very file read even if the
 * name is replaced meanwhile.
 */
#include "core/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/error.h"

namespace corvane {
namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The code comes by value, so closing the descriptor during unwinding cannot change the error
// reported.
[[noreturn]] void fail(int errnum, const std::string& path) {
  throw Error::fromErrno(errnum, path);
}

}  // namespace

std::string readRegularFile(const std::string& path, WriteRules rules) {
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (rules.noFollow ? O_NOFOLLOW : 0);
  Descriptor file;
  do {
    file.fd = ::open(path.c_str(), flags);
  } while (file.fd < 0 && errno == EINTR);
  if (file.fd < 0) {
    if (errno == ELOOP && rules.noFollow)
      throw Error(err::kPathFileAccess,
                  path + " (a symbolic link, which is not followed in this folder)");
    fail(errno, path);
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) fail(errno, path);
  if (!S_ISREG(info.st_mode))
    throw Error(err::kPathFileAccess, path + " (" + fileKindName(info.st_mode) +
                                          ", not a regular file; nothing was read)");
  if (rules.ownOnly && info.st_uid != ::geteuid())
    throw Error(err::kPathFileAccess, path + " (the file belongs to another user)");
  std::string data;
  // The size is only a hint for the allocation: a file may grow, shrink or report 0, so the loop
  // runs until read returns 0.
  if (info.st_size > 0) data.reserve(size_t(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, path);
    }
    if (n == 0) break;
    data.append(buffer, size_t(n));
  }
  return data;
}

}  // namespace corvane

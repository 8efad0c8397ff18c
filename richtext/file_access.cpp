#include "richtext/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/error.h"

namespace corvane::richtext {
namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void fail(int errnum, const std::string& path) {
  throw Error::fromErrno(errnum, path);
}

void writeAll(int fd, std::string_view data, const std::string& path) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, path);
    }
    data.remove_prefix(size_t(n));
  }
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string readWholeFile(const std::string& path) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) fail(errno, path);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) fail(errno, path);
  if (S_ISDIR(info.st_mode)) fail(EISDIR, path);
  std::string data;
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

void replaceFile(const std::string& path, std::string_view data) {
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) fail(EISDIR, path);
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temp = folderOf(path) + "/." + name + ".XXXXXX";
  Descriptor file{::mkstemp(temp.data())};
  if (file.fd < 0) fail(errno, path);
  try {
    writeAll(file.fd, data, path);
    const mode_t mode = exists ? (existing.st_mode & 07777) : newFileMode();
    if (::fchmod(file.fd, mode) != 0) fail(errno, path);
    if (::fsync(file.fd) != 0) fail(errno, path);
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) fail(errno, path);
    if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno, path);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

}  // namespace corvane::richtext

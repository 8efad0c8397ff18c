#pragma once

// Special files made inside a test's own folder: FIFOs, sockets, device nodes, files of another
// owner and a small full file system. Those that need root say why when they cannot be made, for
// GTEST_SKIP.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace corvane::test {

// A user id that is not the test's own (nobody's).
inline constexpr uid_t kOtherUser = 65534;

inline bool isRoot() {
  return ::geteuid() == 0;
}

inline bool makeFifo(const std::string& path) {
  return ::mkfifo(path.c_str(), 0600) == 0;
}

// A character device with the numbers of the null device, made with mknod (root only).
inline bool makeCharacterDevice(const std::string& path) {
  return ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
}

// A listening socket's name in the file system. The descriptor is closed again; the name stays.
inline bool makeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return ::close(fd), false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// Gives a file to another user (root only).
inline bool giveAway(const std::string& path) {
  return ::lchown(path.c_str(), kOtherUser, kOtherUser) == 0;
}

inline mode_t fileType(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & S_IFMT;
}

inline mode_t permissions(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// A tmpfs of 64 KiB mounted at `folder` (which must exist) and filled to the last byte, so that
// every write into it fails with ENOSPC. Mounting needs root; reason() says why it failed.
class FullDisk {
 public:
  explicit FullDisk(std::string folder) : folder_(std::move(folder)) {
    if (!isRoot()) {
      reason_ = "mounting a small tmpfs for a full disk needs root";
      return;
    }
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") !=
        0) {
      reason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~FullDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Fills the file system, after the test has put what it needs there.
  void fill() {
    const std::string filler = folder_ + "/filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
  }

  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  std::string file(const std::string& name) const { return folder_ + "/" + name; }

 private:
  std::string folder_;
  std::string reason_;
  bool mounted_ = false;
};

}  // namespace corvane::test

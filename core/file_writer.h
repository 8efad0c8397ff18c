#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace corvane {

// What a writer accepts at the target's name besides a regular file of its own.
struct WriteRules {
  // Refuse a symbolic link at the target (in a private folder a link can only be planted).
  bool noFollow = false;
  // Refuse a target that belongs to another user.
  bool ownOnly = false;
};

// The one way the product replaces a file. The new content goes to a temporary file that only
// this writer opens: created exclusively (O_CREAT|O_EXCL|O_NOFOLLOW, or unnamed with O_TMPFILE
// where the file system has it) in the target's folder with mode 0600, under an advisory lock.
// commit() writes it to disk (fsync), gives it the permission bits of the file it replaces
// (without set-user-ID and set-group-ID; new files: 0666 less the umask), and renames it over
// the target, so that a reader and a kill see the old file
// or the new one, never a mix. A named temporary left by a killed process (".NAME.corvane-XXXXXX"
// beside the target) is removed by the next writer of the same target.
//
// The target must be a regular file or missing: a folder, device, FIFO or socket (also behind a
// link) is refused with error 75 before anything is written. A link to a regular file is
// replaced by the new file; the file it pointed to is left alone.
class FileReplacement {
 public:
  explicit FileReplacement(std::string path, WriteRules rules = {});
  // Removes the temporary file unless commit() ran.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Copies the target's present content into the new file, for writers that append to it.
  void copyExisting();
  void write(std::string_view data);
  void commit();

  const std::string& path() const { return path_; }
  // Whether a write failed: the new content is incomplete and must not replace the file.
  bool spoiled() const { return spoiled_; }

 private:
  void openTemporary();
  void nameTemporary();
  [[noreturn]] void fail(int errnum);

  std::string path_;
  WriteRules rules_;
  std::string folder_;
  std::string temporary_;  // empty while the file has no name (O_TMPFILE)
  int fd_ = -1;
  bool exists_ = false;
  bool spoiled_ = false;
  // Bytes written, and how many of them were handed to the disk's write-back so far.
  static constexpr size_t kWriteBackSlice = size_t{1} << 20;
  off_t written_ = 0;
  off_t handedToDisk_ = 0;
  mode_t mode_ = 0;
  uid_t owner_ = 0;
  gid_t group_ = 0;
};

// Replaces a file with `data` through a FileReplacement.
void replaceFile(const std::string& path, std::string_view data, WriteRules rules = {});

// A clear error (75) for a path that is not a regular file, naming what it is; nothing for a
// regular file. `what` is the st_mode of the file.
void requireRegularFile(const std::string& path, mode_t what);

// The kind of file an st_mode names, for messages ("a folder", "a FIFO", ...).
const char* fileKindName(mode_t what);

}  // namespace corvane

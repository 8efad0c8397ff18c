// The one file writer and reader against hostile targets: links planted at the target and at
// temporary names, special files, files of another user, a full disk, a kill in the middle,
// and two writers of one file.
#include "core/file_writer.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "core/error.h"
#include "core/file_reader.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using test::readFile;

int errorNumberOf(const std::function<void()>& call, std::string* message = nullptr) {
  try {
    call();
  } catch (const Error& e) {
    if (message) *message = e.what();
    return e.number();
  }
  return 0;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FileWriter : public testing::Test {
 protected:
  test::TempFolder folder;
  std::string target = folder.file("out.txt");
  std::string victim = folder.file("victim");
};

TEST_F(FileWriter, ReplacesTheFileAndLeavesNothingBeside) {
  writeFile(target, "a longer old content");
  replaceFile(target, "new");
  EXPECT_EQ(readFile(target), "new");
  EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST_F(FileWriter, KeepsTheModeOfTheFileItReplaces) {
  for (mode_t mode : {0600, 0640, 0755}) {
    writeFile(target, "old");
    ::chmod(target.c_str(), mode);
    replaceFile(target, "new");
    EXPECT_EQ(test::permissions(target), mode);
  }
}

TEST_F(FileWriter, NewContentDropsSetUserAndGroupIds) {
  writeFile(target, "old");
  ::chmod(target.c_str(), 06755);
  replaceFile(target, "new");
  EXPECT_EQ(test::permissions(target), mode_t(0755));
}

TEST_F(FileWriter, ANewFileGetsTheUmasksMode) {
  const mode_t old = ::umask(027);
  replaceFile(target, "new");
  ::umask(old);
  EXPECT_EQ(test::permissions(target), mode_t(0640));
}

TEST_F(FileWriter, TheTemporaryFileIsPrivateUntilComplete) {
  writeFile(target, "old");
  ::chmod(target.c_str(), 0644);
  FileReplacement replacement(target);
  replacement.write("half");
  // Unnamed (O_TMPFILE) where the file system allows, else a named file only its owner opens.
  for (const std::string& name : entriesOf(folder.path())) {
    if (name == "out.txt") continue;
    EXPECT_EQ(test::permissions(folder.file(name)), mode_t(0600)) << name;
  }
  EXPECT_EQ(readFile(target), "old") << "the target is untouched until the commit";
  replacement.commit();
  EXPECT_EQ(readFile(target), "half");
}

TEST_F(FileWriter, LinksPlantedAtTheTargetAndTemporaryNamesReachNoVictim) {
  writeFile(victim, "precious");
  // The names an older writer used, and names of this writer's own pattern.
  for (const char* name : {"out.txt.tmp~", ".out.txt.corvane-AAAAAA", ".out.txt.XXXXXX"})
    std::filesystem::create_symlink(victim, folder.file(name));
  std::filesystem::create_symlink(victim, target);
  replaceFile(target, "new");
  EXPECT_EQ(readFile(victim), "precious");
  EXPECT_EQ(test::fileType(target), mode_t(S_IFREG)) << "the link itself is replaced";
  EXPECT_EQ(readFile(target), "new");
  EXPECT_EQ(test::fileType(folder.file(".out.txt.corvane-AAAAAA")), mode_t(S_IFLNK))
      << "a link of the temporary pattern is not followed, nor removed";
}

TEST_F(FileWriter, WithTheNoFollowRuleALinkAtTheTargetIsRefused) {
  writeFile(victim, "precious");
  std::filesystem::create_symlink(victim, target);
  std::string message;
  EXPECT_EQ(errorNumberOf([&] { replaceFile(target, "new", {.noFollow = true}); }, &message),
            err::kPathFileAccess);
  EXPECT_NE(message.find("symbolic link"), std::string::npos) << message;
  EXPECT_EQ(readFile(victim), "precious");
  EXPECT_EQ(test::fileType(target), mode_t(S_IFLNK));
}

// --- targets that are not regular files

struct SpecialTarget {
  const char* name;
  std::function<bool(const std::string&)> make;  // false: cannot be made here
  const char* kind;                              // in the message
  bool needsRoot;
};

class SpecialFileTarget : public FileWriter, public testing::WithParamInterface<SpecialTarget> {};

TEST_P(SpecialFileTarget, IsRefusedWith75AndLeftAsItWas) {
  if (GetParam().needsRoot && !test::isRoot()) GTEST_SKIP() << "mknod needs root";
  const std::string special = folder.file("special");
  ASSERT_TRUE(GetParam().make(special));
  const mode_t type = test::fileType(special);
  std::filesystem::create_symlink(special, folder.file("link"));
  for (const std::string& path : {special, folder.file("link")}) {
    std::string message;
    EXPECT_EQ(errorNumberOf([&] { replaceFile(path, "new"); }, &message), err::kPathFileAccess)
        << path;
    EXPECT_NE(message.find(GetParam().kind), std::string::npos) << message;
    EXPECT_NE(message.find(path), std::string::npos) << message;
    // Reading one is refused the same way, without waiting on a FIFO's writer.
    EXPECT_EQ(errorNumberOf([&] { (void)readRegularFile(path); }), err::kPathFileAccess);
  }
  EXPECT_EQ(test::fileType(special), type);
  EXPECT_EQ(entriesOf(folder.path()), (std::vector<std::string>{"link", "special"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFileTarget,
    testing::Values(
        SpecialTarget{"Folder",
                      [](const std::string& p) { return std::filesystem::create_directory(p); },
                      "a folder", false},
        SpecialTarget{"Fifo", test::makeFifo, "a FIFO", false},
        SpecialTarget{"Socket", test::makeSocket, "a socket", false},
        SpecialTarget{"CharacterDevice", test::makeCharacterDevice, "a character device", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileWriter, AFileOfAnotherUserIsRefusedUnderTheOwnOnlyRule) {
  if (!test::isRoot()) GTEST_SKIP() << "giving a file to another user needs root";
  writeFile(target, "theirs");
  ASSERT_TRUE(test::giveAway(target));
  EXPECT_EQ(errorNumberOf([&] { replaceFile(target, "new", {.ownOnly = true}); }),
            err::kPathFileAccess);
  EXPECT_EQ(errorNumberOf([&] { (void)readRegularFile(target, {.ownOnly = true}); }),
            err::kPathFileAccess);
  EXPECT_EQ(readFile(target), "theirs");
  // Without the rule root replaces it and the file stays the other user's.
  replaceFile(target, "new");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, test::kOtherUser);
}

TEST_F(FileWriter, AFullDiskIs61AndKeepsTheOldFile) {
  std::filesystem::create_directory(folder.file("full"));
  test::FullDisk disk(folder.file("full"));
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::string path = disk.file("out.txt");
  writeFile(path, "old");
  disk.fill();
  EXPECT_EQ(errorNumberOf([&] { replaceFile(path, std::string(256 * 1024, 'x')); }),
            err::kDiskFull);
  EXPECT_EQ(readFile(path), "old");
  EXPECT_EQ(entriesOf(folder.file("full")), (std::vector<std::string>{"filler", "out.txt"}));
}

TEST_F(FileWriter, MissingFoldersAndFilesAsFoldersAreThePathErrors) {
  writeFile(folder.file("plain"), "x");
  EXPECT_EQ(errorNumberOf([&] { replaceFile(folder.file("no/such/out.txt"), "x"); }),
            err::kPathNotFound);
  EXPECT_EQ(errorNumberOf([&] { replaceFile(folder.file("plain/out.txt"), "x"); }),
            err::kPathNotFound);
  EXPECT_EQ(errorNumberOf([&] { replaceFile("", "x"); }), err::kPathFileAccess);
}

// --- kills and concurrent writers

TEST_F(FileWriter, AKillAtAnyMomentLeavesTheOldFileOrTheNew) {
  writeFile(target, "old");
  // Killed while writing, before the commit.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileReplacement replacement(target);
    replacement.write("half of the new");
    ::kill(::getpid(), SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(readFile(target), "old");
  // A named temporary file that a kill left (the O_TMPFILE kind leaves none) goes with the next
  // write of the same target; its lock died with its process.
  writeFile(folder.file(".out.txt.corvane-k1lled"), "left by a killed writer");
  writeFile(folder.file(".other.corvane-k1lled"), "another target's");
  replaceFile(target, "new");
  EXPECT_EQ(readFile(target), "new");
  EXPECT_EQ(entriesOf(folder.path()),
            (std::vector<std::string>{".other.corvane-k1lled", "out.txt"}));
}

TEST_F(FileWriter, ATemporaryFileALiveWriterHoldsIsNotCleanedAway) {
  const std::string held = folder.file(".out.txt.corvane-l1ving");
  writeFile(held, "in progress");
  const int fd = ::open(held.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const pid_t child = ::fork();  // another process: flock locks are per open file
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      replaceFile(target, "new");
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(fd);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(held));
}

TEST_F(FileWriter, TwoWritersOfOneFileNeverMixAndTheLaterCommitWins) {
  writeFile(target, "old");
  FileReplacement first(target);
  FileReplacement second(target);
  first.write("first ");
  second.write("second ");
  first.write("writer");
  second.write("writer");
  first.commit();
  EXPECT_EQ(readFile(target), "first writer");
  second.commit();
  EXPECT_EQ(readFile(target), "second writer");
}

TEST_F(FileWriter, AnAbandonedReplacementLeavesTheOldFile) {
  writeFile(target, "old");
  {
    FileReplacement replacement(target);
    replacement.write("never committed");
  }
  EXPECT_EQ(readFile(target), "old");
  EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST_F(FileWriter, CopyExistingStartsTheNewContentWithTheOld) {
  writeFile(target, "earlier\n");
  FileReplacement replacement(target);
  replacement.copyExisting();
  replacement.write("later\n");
  replacement.commit();
  EXPECT_EQ(readFile(target), "earlier\nlater\n");
}

// --- the named temporary file, where unnamed ones cannot be used

// Runs `body` in a child process whose /proc is hidden (a private mount space with an empty
// tmpfs over /proc), so the writer falls back to named temporary files. The child's exit status:
// 0 when every check held, else the number of the failed check; -1 when it could not be set up.
int withoutProc(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") != 0)
      ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) != 100 ? WEXITSTATUS(status) : -1;
}

TEST_F(FileWriter, TheNamedFallbackIsExclusivePrivateAndCleanedAfterAKill) {
  if (!test::isRoot()) GTEST_SKIP() << "hiding /proc in a mount space of its own needs root";
  writeFile(target, "old");
  ::chmod(target.c_str(), 0644);
  const std::string prefix = ".out.txt.corvane-";
  const int result = withoutProc([&]() -> int {
    // While written: one named file beside the target, 0600, its name of the fixed pattern.
    {
      FileReplacement replacement(target);
      replacement.write("new");
      const std::vector<std::string> names = entriesOf(folder.path());
      if (names.size() != 2 || names[0].rfind(prefix, 0) != 0 ||
          names[0].size() != prefix.size() + 6)
        return 1;
      if (test::permissions(folder.file(names[0])) != 0600) return 2;
      replacement.commit();
    }
    if (readFile(target) != "new" || test::permissions(target) != 0644) return 3;
    if (entriesOf(folder.path()) != std::vector<std::string>{"out.txt"}) return 4;
    // A writer killed before its commit leaves its named file; the next write removes it.
    const pid_t writer = ::fork();
    if (writer == 0) {
      FileReplacement replacement(target);
      replacement.write("never");
      ::kill(::getpid(), SIGKILL);
    }
    ::waitpid(writer, nullptr, 0);
    if (entriesOf(folder.path()).size() != 2) return 5;
    if (readFile(target) != "new") return 6;
    replaceFile(target, "newer");
    if (entriesOf(folder.path()) != std::vector<std::string>{"out.txt"}) return 7;
    return readFile(target) == "newer" ? 0 : 8;
  });
  if (result < 0) GTEST_SKIP() << "no private mount space here";
  EXPECT_EQ(result, 0) << "check " << result << " failed";
}

}  // namespace
}  // namespace corvane

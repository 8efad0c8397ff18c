// The drive folder as a private place: it must be the user's own and closed to others, and the
// files the controls open there are never reached through a link, a special file or a file of
// another user.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/error.h"
#include "host/path_mapping.h"
#include "host/text_files.h"
#include "support/raised_error.h"
#include "support/special_files.h"
#include "support/temp_drive.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using test::errorOf;
using test::readFile;
using test::ScopedEnv;

// Mapping a C: path runs the drive folder check, so the environment and the folder must be set up
// before this call. The message has to name the folder as well as the given hint, or the user
// could not tell what to change.
void expectRefusedWithFix(const std::string& folder, const char* fix) {
  const Error e = errorOf([] { (void)mapPath("C:\\vellora.state"); });
  EXPECT_EQ(e.number(), err::kPathFileAccess);
  const std::string message = e.what();
  EXPECT_NE(message.find(folder), std::string::npos) << message;
  EXPECT_NE(message.find(fix), std::string::npos) << message;
}

// Each test gets a new fixture, so the links, modes and owners one test sets up cannot reach the
// next.
class DriveFolderRules : public testing::Test {
 protected:
  test::TempFolder folder;
};

TEST_F(DriveFolderRules, AGroupOrOtherWritableDriveFolderIsRefusedWithTheFix) {
  const std::string drive = folder.file("C");
  std::filesystem::create_directory(drive);
  const ScopedEnv env("CORVANE_DRIVE_C", drive.c_str());
  // Each mode has a write bit that 0022 covers: 0770 has the group's (0020), 0702 the others'
  // (0002) and 0777 both. The accepted 0750 further down has neither.
  for (mode_t mode : {0770, 0702, 0777}) {
    ::chmod(drive.c_str(), mode);
    expectRefusedWithFix(drive, ("chmod 700 " + drive).c_str());
  }
  ::chmod(drive.c_str(), 0750);
  EXPECT_EQ(mapPath("C:\\f"), drive + "/f") << "read and search by the group is fine";
}

TEST_F(DriveFolderRules, AFolderTheProductMakesThatOthersMayWriteIsRefusedToo) {
  // With no folder named for the drive, the mapping falls back to corvane/C under XDG_STATE_HOME,
  // which makes corvane a parent the rules must cover as well.
  const ScopedEnv drive("CORVANE_DRIVE_C", nullptr);
  const ScopedEnv state("XDG_STATE_HOME", folder.path().c_str());
  // Made before the product, writable by the group: a member could swap the drive folder.
  const std::string corvane = folder.file("corvane");
  std::filesystem::create_directory(corvane);
  ::chmod(corvane.c_str(), 0775);
  expectRefusedWithFix(corvane, ("chmod 700 " + corvane).c_str());
}

TEST_F(DriveFolderRules, OnlyANamedDriveFolderMayBeALink) {
  const std::string real = folder.file("real");
  std::filesystem::create_directory(real);
  ::chmod(real.c_str(), 0700);
  {
    // A link in place of the folder the product makes could be swapped under it.
    const ScopedEnv drive("CORVANE_DRIVE_C", nullptr);
    const ScopedEnv state("XDG_STATE_HOME", folder.path().c_str());
    // The folder behind the link is the user's own with mode 0700, so the link itself is the only
    // ground for a refusal.
    std::filesystem::create_directory_symlink(real, folder.file("corvane"));
    expectRefusedWithFix(folder.file("corvane"), "symbolic link");
  }
  // The user's own choice of drive folder may be reached through a link.
  std::filesystem::create_directory_symlink(real, folder.file("mine"));
  const ScopedEnv drive("CORVANE_DRIVE_C", folder.file("mine").c_str());
  // The mapped path keeps the name of the link, mine/f, and is not resolved to real/f.
  EXPECT_EQ(mapPath("C:\\f"), folder.file("mine/f"));
}

TEST_F(DriveFolderRules, ADriveFolderOfAnotherUserIsRefused) {
  if (!test::isRoot()) GTEST_SKIP() << "giving a folder to another user needs root";
  const std::string drive = folder.file("C");
  std::filesystem::create_directory(drive);
  ::chmod(drive.c_str(), 0700);
  // The mode is already 0700, so the owner is the only rule broken. If the change of owner failed,
  // the folder would be acceptable and the check below would mean nothing.
  ASSERT_TRUE(test::giveAway(drive));
  const ScopedEnv env("CORVANE_DRIVE_C", drive.c_str());
  expectRefusedWithFix(drive, "another user");
}

// The folder itself does not count as inside, and the match must end at a separator: Co/x begins
// with the same text as C but lies in a sibling folder.
TEST_F(DriveFolderRules, OnlyPathsInsideADriveFolderAreDrivePaths) {
  const ScopedEnv env("CORVANE_DRIVE_C", folder.file("C").c_str());
  EXPECT_TRUE(inDriveFolder(folder.file("C/vellora.temp")));
  EXPECT_FALSE(inDriveFolder(folder.file("C")));
  EXPECT_FALSE(inDriveFolder(folder.file("Co/x")));
  EXPECT_FALSE(inDriveFolder("/elsewhere/x"));
}

// --- the files in it

class DriveFiles : public testing::Test {
 protected:
  // The victim lies outside the drive, so a write that went through a link would show up as a
  // change of this text.
  void SetUp() override { std::ofstream(victim) << "precious"; }

  test::TempDrive folder;
  test::TempFolder elsewhere;
  // The openers name this file as C:\vellora.temp, so the C: drive must map to the folder declared
  // above. Members are initialized in order of declaration, which is why the folders come before
  // the paths built from them.
  std::string target = folder.file("vellora.temp");
  std::string victim = elsewhere.file("private");
  TextFiles files;
};

// Each way the controls write a file in the drive folder.
using Opener = std::function<void(TextFiles&)>;
// The openers share one path and file number 1. The tests run them in turn on the same TextFiles,
// which works because a refused open leaves the number free.
const std::vector<std::pair<const char*, Opener>> kOpeners = {
    {"output", [](TextFiles& f) { f.open(1, "C:\\vellora.temp", FileMode::Output); }},
    {"append", [](TextFiles& f) { f.open(1, "C:\\vellora.temp", FileMode::Append); }},
    {"export output",
     [](TextFiles& f) { f.openReplacement(1, "C:\\vellora.temp", FileMode::Output); }},
    {"export append",
     [](TextFiles& f) { f.openReplacement(1, "C:\\vellora.temp", FileMode::Append); }},
};

TEST_F(DriveFiles, APlantedLinkIsNeverFollowed) {
  std::filesystem::create_symlink(victim, target);
  for (const auto& [name, open] : kOpeners) {
    const Error e = errorOf([&] { open(files); });
    EXPECT_EQ(e.number(), err::kPathFileAccess) << name;
    EXPECT_NE(std::string(e.what()).find("symbolic link"), std::string::npos) << e.what();
    // A refused open must not keep the file number, as the next opener in the loop uses it again.
    EXPECT_FALSE(files.isOpen(1)) << name;
  }
  EXPECT_EQ(readFile(victim), "precious");
}

// Opening a FIFO for writing normally blocks until a reader appears, so a plain open would hang
// this test instead of failing it.
TEST_F(DriveFiles, AFifoIsRefusedWithoutWaitingForAReader) {
  ASSERT_TRUE(test::makeFifo(target));
  for (const auto& [name, open] : kOpeners)
    EXPECT_EQ(errorOf([&] { open(files); }).number(), err::kPathFileAccess) << name;
  // The replacing openers could otherwise put a regular file in place of the FIFO without ever
  // opening it.
  EXPECT_EQ(test::fileType(target), mode_t(S_IFIFO));
}

TEST_F(DriveFiles, AFileOfAnotherUserIsRefused) {
  if (!test::isRoot()) GTEST_SKIP() << "giving a file to another user needs root";
  std::ofstream(target) << "theirs";
  ASSERT_TRUE(test::giveAway(target));
  for (const auto& [name, open] : kOpeners)
    EXPECT_EQ(errorOf([&] { open(files); }).number(), err::kPathFileAccess) << name;
  EXPECT_EQ(readFile(target), "theirs");
}

// Compares the two ways of appending: open writes to the file in place, while openReplacement
// starts from the old content and puts the result at the target on close. Each writeLine ends its
// line with CR LF.
TEST_F(DriveFiles, TheUsersOwnFileIsWrittenAsBefore) {
  std::ofstream(target) << "old\r\n";
  files.open(1, "C:\\vellora.temp", FileMode::Append);
  files.writeLine(1, "in place");
  files.close(1);
  files.openReplacement(1, "C:\\vellora.temp", FileMode::Append);
  files.writeLine(1, "replaced");
  EXPECT_EQ(readFile(target), "old\r\nin place\r\n") << "the replacement waits for the close";
  files.close(1);
  EXPECT_EQ(readFile(target), "old\r\nin place\r\nreplaced\r\n");
}

}  // namespace
}  // namespace corvane

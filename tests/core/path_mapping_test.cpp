/*
 * Checks how Windows paths with a drive letter become paths under a private folder for that drive,
 * while other paths pass through unchanged. The folder comes from CORVANE_DRIVE_ plus the letter,
 * then from XDG_STATE_HOME, then from HOME, and it is made on first use. The tests steer this
 * choice through environment variables, which belong to the whole process, so each sets them in a
 * scoped object and points them at a temporary folder.
 */
#include "host/path_mapping.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/error.h"
#include "support/raised_error.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using test::errorNumberOf;
using test::ScopedEnv;

// The mask keeps the permission, set-id and sticky bits and drops the file type. If stat fails,
// the zeroed struct yields mode 0 next to the reported failure.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

class PassThrough : public testing::TestWithParam<const char*> {};

TEST_P(PassThrough, OtherPathsAreUsedAsGiven) {
  EXPECT_EQ(mapPath(GetParam()), GetParam());
}

// Only a letter, a colon and a backslash together make a drive path. "C:" and "C:relative.txt"
// lack the backslash, "C:/forward.txt" has the wrong slash and "1:\digit.txt" starts with no
// letter.
INSTANTIATE_TEST_SUITE_P(Paths, PassThrough,
                         testing::Values("/home/user/doc.rtf", "relative/doc.rtf", "doc.rtf", "",
                                         "C:", "C:relative.txt", "C:/forward.txt",
                                         "\\\\server\\share\\f.txt", "1:\\digit.txt",
                                         "back\\slash.txt"));

// Each case runs with CORVANE_DRIVE_C pointing at a fresh folder.
struct DriveCase {
  const char* name;
  const char* windowsPath;
  const char* underDrive;  // the expected path relative to the drive folder
};

class DrivePath : public testing::TestWithParam<DriveCase> {
 protected:
  test::TempFolder folder;
};

TEST_P(DrivePath, MapsIntoTheDriveFolder) {
  const std::string drive = folder.file("C");
  const ScopedEnv env("CORVANE_DRIVE_C", drive.c_str());
  EXPECT_EQ(mapPath(GetParam().windowsPath), drive + GetParam().underDrive);
}

// Dot components and repeated separators vanish, and a parent component removes the one before it:
// docs, .., page.html leaves /page.html. At the root there is nothing to remove, so both parents
// in ..\..\etc\passwd are dropped and the result stays in the drive folder. The bare root maps to
// the folder without a trailing slash.
INSTANTIATE_TEST_SUITE_P(
    Paths, DrivePath,
    testing::Values(DriveCase{"StateFile", "C:\\vellora.state", "/vellora.state"},
                    DriveCase{"LowerCaseDrive", "c:\\vellora.temp", "/vellora.temp"},
                    DriveCase{"Subfolders", "C:\\docs\\web\\page.html", "/docs/web/page.html"},
                    DriveCase{"Root", "C:\\", ""},
                    DriveCase{"MixedSeparators", "C:\\docs/page.html", "/docs/page.html"},
                    DriveCase{"DoubleSeparators", "C:\\docs\\\\page.html", "/docs/page.html"},
                    DriveCase{"DotComponents", "C:\\.\\docs\\.\\page.html", "/docs/page.html"},
                    DriveCase{"ParentInside", "C:\\docs\\..\\page.html", "/page.html"},
                    DriveCase{"ParentAtRootStaysInside", "C:\\..\\..\\etc\\passwd", "/etc/passwd"},
                    DriveCase{"Spaces", "C:\\My Documents\\a b.txt", "/My Documents/a b.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

class DriveFolder : public testing::Test {
 protected:
  test::TempFolder folder;
};

// The parent folder "nested" is missing as well, so creation has to cover the whole path.
TEST_F(DriveFolder, TheVariableFolderIsCreatedPrivate) {
  const std::string drive = folder.file("nested/C");
  const ScopedEnv env("CORVANE_DRIVE_C", drive.c_str());
  EXPECT_EQ(driveFolder('C'), drive);
  EXPECT_TRUE(std::filesystem::is_directory(drive));
  EXPECT_EQ(modeOf(drive), 0700u);
}

// If the slash were kept, the joined path would read C//f.txt.
TEST_F(DriveFolder, ATrailingSlashIsDropped) {
  const std::string drive = folder.file("C");
  const ScopedEnv env("CORVANE_DRIVE_C", (drive + "/").c_str());
  EXPECT_EQ(mapPath("C:\\f.txt"), drive + "/f.txt");
}

TEST_F(DriveFolder, XdgStateHomeIsTheFallback) {
  const ScopedEnv drive("CORVANE_DRIVE_C", nullptr);
  const ScopedEnv state("XDG_STATE_HOME", folder.path().c_str());
  EXPECT_EQ(mapPath("C:\\vellora.state"), folder.path() + "/corvane/C/vellora.state");
  // The corvane level must be private too: whoever can write there could swap the C folder inside
  // it.
  EXPECT_EQ(modeOf(folder.path() + "/corvane"), 0700u);
  EXPECT_EQ(modeOf(folder.path() + "/corvane/C"), 0700u);
}

TEST_F(DriveFolder, HomeIsTheLastFallback) {
  const ScopedEnv drive("CORVANE_DRIVE_C", nullptr);
  const ScopedEnv state("XDG_STATE_HOME", nullptr);
  const ScopedEnv home("HOME", folder.path().c_str());
  EXPECT_EQ(driveFolder('C'), folder.path() + "/.local/state/corvane/C");
  EXPECT_EQ(modeOf(folder.path() + "/.local/state/corvane/C"), 0700u);
}

// A relative value would make the drive depend on the current directory, so HOME is used as if the
// variable were unset. The lower-case letter still gives the folder C.
TEST_F(DriveFolder, ARelativeXdgStateHomeIsIgnored) {
  const ScopedEnv drive("CORVANE_DRIVE_C", nullptr);
  const ScopedEnv state("XDG_STATE_HOME", "relative/state");
  const ScopedEnv home("HOME", folder.path().c_str());
  EXPECT_EQ(driveFolder('c'), folder.path() + "/.local/state/corvane/C");
}

// The letter selects the variable, so D: is mapped without any setting for C:.
TEST_F(DriveFolder, OtherDrivesHaveTheirOwnFolders) {
  const ScopedEnv drive("CORVANE_DRIVE_D", folder.file("D").c_str());
  EXPECT_EQ(mapPath("D:\\data.txt"), folder.file("D") + "/data.txt");
}

// An existing folder is checked but not tightened: 0750 gives no write access to others, so it is
// accepted and stays as the user set it.
TEST_F(DriveFolder, AnExistingFolderKeepsItsMode) {
  const std::string drive = folder.file("C");
  std::filesystem::create_directory(drive);
  ::chmod(drive.c_str(), 0750);
  const ScopedEnv env("CORVANE_DRIVE_C", drive.c_str());
  EXPECT_EQ(driveFolder('C'), drive);
  EXPECT_EQ(modeOf(drive), 0750u);
}

// 01777 carries the sticky bit, as /tmp usually does. That bit limits who may delete or rename
// entries but still lets others create them, so the folder is refused all the same.
TEST_F(DriveFolder, AWorldWritableFolderIsRefused) {
  const std::string drive = folder.file("shared");
  std::filesystem::create_directory(drive);
  ::chmod(drive.c_str(), 01777);
  const ScopedEnv env("CORVANE_DRIVE_C", drive.c_str());
  try {
    (void)mapPath("C:\\vellora.state");
    // Reached only if the mapping returns normally, which would otherwise let the test pass
    // without checking anything.
    FAIL() << "a world-writable drive folder was used";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kPathFileAccess);
    EXPECT_NE(std::string(e.what()).find(drive), std::string::npos) << e.what();
  }
}

// Something exists at the path, so it is neither created nor replaced; the error is the one for a
// missing path.
TEST_F(DriveFolder, AFileInsteadOfAFolderIsPathNotFound) {
  const std::string drive = folder.file("C");
  std::ofstream(drive) << "not a folder";
  const ScopedEnv env("CORVANE_DRIVE_C", drive.c_str());
  EXPECT_EQ(errorNumberOf([] { (void)driveFolder('C'); }), err::kPathNotFound);
}

// Asking for the folder of '1' directly is an error, whereas mapPath takes "1:\digit.txt" for an
// ordinary name and returns it as given.
TEST_F(DriveFolder, ANonLetterIsNoDrive) {
  EXPECT_EQ(errorNumberOf([] { (void)driveFolder('1'); }), err::kBadFileNameOrNumber);
}

}  // namespace
}  // namespace corvane

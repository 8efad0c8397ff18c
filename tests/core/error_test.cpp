/*
 * Checks how errors get their number and their text. Tables of cases pin the standard message of
 * each listed number and the error number each errno value becomes, while single tests cover
 * joining a detail to the message and catching the error as a std::runtime_error. ENOENT has a
 * test of its own, because its result depends on which folders exist on disk.
 */
#include "core/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/temp_folder.h"

namespace corvane {
namespace {

struct MessageCase {
  int number;
  const char* message;
};

class StandardMessage : public testing::TestWithParam<MessageCase> {};

// The expected texts are compared in full, so a change of wording or punctuation fails here.
TEST_P(StandardMessage, IsThePlatformText) {
  EXPECT_EQ(Error::standardMessage(GetParam().number), GetParam().message);
}

// 12345 stands for numbers without a text of their own, which get the general message. The number
// also becomes the test's name, so it may appear only once in the list.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StandardMessage,
    testing::Values(MessageCase{5, "Invalid procedure call or argument"},
                    MessageCase{6, "Overflow"}, MessageCase{13, "Type mismatch"},
                    MessageCase{52, "Bad file name or number"}, MessageCase{53, "File not found"},
                    MessageCase{55, "File already open"}, MessageCase{57, "Device I/O error"},
                    MessageCase{61, "Disk full"}, MessageCase{67, "Too many files"},
                    MessageCase{70, "Permission denied"}, MessageCase{75, "Path/File access error"},
                    MessageCase{76, "Path not found"}, MessageCase{94, "Invalid use of Null"},
                    MessageCase{380, "Invalid property value"},
                    MessageCase{381, "Invalid property array index"},
                    MessageCase{12345,
                                "Application-defined or object-defined "
                                "error"}),
    [](const auto& info) { return std::to_string(info.param.number); });

// The detail follows the standard text after a colon and a space. Without a detail the separator
// is left out too, so overflow reads just "Overflow".
TEST(ErrorMessage, IsTheStandardTextThenWhatFailed) {
  const Error e(err::kPathNotFound, "/no/such/dir/out.html");
  EXPECT_EQ(e.number(), 76);
  EXPECT_EQ(e.detail(), "/no/such/dir/out.html");
  EXPECT_STREQ(e.what(), "Path not found: /no/such/dir/out.html");
  EXPECT_STREQ(Error(err::kOverflow).what(), "Overflow");
}

// An Error that did not derive from std::runtime_error would pass this handler and fail the test
// as an uncaught exception.
TEST(ErrorMessage, IsARuntimeError) {
  try {
    throw Error(err::kTypeMismatch, "x");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Type mismatch: x");
  }
}

// How errno values of file operations map, with the path and the reason in the message.
struct ErrnoCase {
  const char* name;
  int errnum;
  int number;
};

class FromErrno : public testing::TestWithParam<ErrnoCase> {};

// The reason is compared with what strerror returns here, not with fixed text, since its wording
// varies between systems.
TEST_P(FromErrno, MapsToTheFileStatementsError) {
  const Error e = Error::fromErrno(GetParam().errnum, "/some/file.txt");
  EXPECT_EQ(e.number(), GetParam().number);
  const std::string message = e.what();
  EXPECT_NE(message.find("/some/file.txt"), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(GetParam().errnum)), std::string::npos) << message;
}

// Several errno values share one number: EACCES, EPERM and EROFS all become 70. EINVAL stands for
// values without a closer match, which become 75.
INSTANTIATE_TEST_SUITE_P(
    Errnos, FromErrno,
    testing::Values(ErrnoCase{"NotADirectory", ENOTDIR, 76}, ErrnoCase{"Access", EACCES, 70},
                    ErrnoCase{"NotPermitted", EPERM, 70},
                    ErrnoCase{"ReadOnlyFileSystem", EROFS, 70}, ErrnoCase{"NoSpace", ENOSPC, 61},
                    ErrnoCase{"Quota", EDQUOT, 61}, ErrnoCase{"TooManyOpen", EMFILE, 67},
                    ErrnoCase{"IsADirectory", EISDIR, 75},
                    ErrnoCase{"NameTooLong", ENAMETOOLONG, 75}, ErrnoCase{"InputOutput", EIO, 57},
                    ErrnoCase{"Other", EINVAL, 75}),
    [](const auto& info) { return std::string(info.param.name); });

// The parent folder decides: it exists for missing.txt, giving file not found, but no/such does
// not, giving path not found. A bare relative name has the current directory as its parent, so it
// counts as file not found.
TEST(FromErrnoMissing, IsFileNotFoundInAnExistingFolderAndPathNotFoundElsewhere) {
  const test::TempFolder folder;
  EXPECT_EQ(Error::fromErrno(ENOENT, folder.path() + "/missing.txt").number(), err::kFileNotFound);
  EXPECT_EQ(Error::fromErrno(ENOENT, folder.path() + "/no/such/missing.txt").number(),
            err::kPathNotFound);
  EXPECT_EQ(Error::fromErrno(ENOENT, "relative-missing.txt").number(), err::kFileNotFound);
}

}  // namespace
}  // namespace corvane

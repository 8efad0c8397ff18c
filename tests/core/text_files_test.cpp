/*
 * These tests open a number on a path, write lines through that number and close it, then mostly
 * read the bytes back from disk, so they check what reached the file and not just what the object
 * reports. Expected failures run inside errorOf, which hands back the raised Error so that its
 * number and message can be compared. GoogleTest builds a new fixture for each test, so a number
 * left open in one test is not open in the next.
 */
#include "host/text_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "core/error.h"
#include "core/gcc_false_positives.h"
#include "support/raised_error.h"
#include "support/temp_drive.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using test::errorOf;
using test::readFile;

class TextFilesTest : public testing::Test {
 protected:
  // Members are destroyed in reverse order, so files goes before folder, and a number that a test
  // left open is closed while the folder object still exists.
  test::TempFolder folder;
  TextFiles files;
};

TEST_F(TextFilesTest, OutputWritesEachLineWithCrLf) {
  const std::string path = folder.file("out.html");
  files.open(1, path, FileMode::Output);
  // The two escaped bytes are one valid UTF-8 character and must come through unchanged. The empty
  // line after it adds a bare CR LF, so the expected text ends in two pairs.
  files.writeLine(1, "<p>caf\xC3\xA9</p>");
  files.writeLine(1, "");
  files.close(1);
  EXPECT_EQ(readFile(path), "<p>caf\xC3\xA9</p>\r\n\r\n");
}

TEST_F(TextFilesTest, LinesAreOnDiskBeforeTheFileIsClosed) {
  const std::string path = folder.file("slices.txt");
  files.open(3, path, FileMode::Output);
  files.writeLine(3, "slice");
  // Number 3 is still open here, so the line cannot be waiting in a buffer of this process until
  // close.
  EXPECT_EQ(readFile(path), "slice\r\n");
  files.close(3);
}

TEST_F(TextFilesTest, OutputEmptiesAnExistingFile) {
  const std::string path = folder.file("old.txt");
  files.open(1, path, FileMode::Output);
  files.writeLine(1, "a long old content");
  files.close(1);
  files.open(1, path, FileMode::Output);
  // The new line is shorter than the old one, so if the second open did not empty the file, the
  // tail of the old text would follow it.
  files.writeLine(1, "new");
  files.close(1);
  EXPECT_EQ(readFile(path), "new\r\n");
}

TEST_F(TextFilesTest, AppendCreatesAndThenAdds) {
  const std::string path = folder.file("log.txt");
  files.open(2, path, FileMode::Append);
  files.writeLine(2, "one");
  files.close(2);
  files.open(2, path, FileMode::Append);
  files.writeLine(2, "two");
  files.close(2);
  EXPECT_EQ(readFile(path), "one\r\ntwo\r\n");
}

TEST_F(TextFilesTest, InvalidUtf8IsWrittenAsReplacementCharacters) {
  const std::string path = folder.file("bad.txt");
  files.open(1, path, FileMode::Output);
  // The literal is split because a hex escape swallows every hex digit after it, and b is one. FF
  // is never valid in UTF-8, and C3 starts a two-byte character that the end of the text cuts off,
  // so each becomes EF BF BD.
  files.writeLine(1, std::string("a\xFF"
                                 "b\xC3",
                                 4));
  files.close(1);
  EXPECT_EQ(readFile(path),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\r\n");
}

TEST_F(TextFilesTest, FreeFileIsTheLowestNumberNotOpen) {
  EXPECT_EQ(files.freeFile(), 1);
  files.open(1, folder.file("a"), FileMode::Output);
  files.open(2, folder.file("b"), FileMode::Output);
  // Number 3 is left out so that the lowest gap differs from one past the highest open number,
  // which would be 5.
  files.open(4, folder.file("c"), FileMode::Output);
  EXPECT_EQ(files.freeFile(), 3);
  files.close(1);
  EXPECT_EQ(files.freeFile(), 1);
  EXPECT_FALSE(files.isOpen(1));
  EXPECT_TRUE(files.isOpen(4));
}

TEST_F(TextFilesTest, FreeFileFailsWhenEveryNumberIsOpen) {
  // The loop takes the whole range, 1 to 511, so freeFile has nothing left to return and must
  // raise.
  CORVANE_GCC_RESTRICT_FALSE_POSITIVE_BEGIN
  for (int16_t n = 1; n <= 511; ++n)
    files.open(n, folder.file("f" + std::to_string(n)), FileMode::Output);
  CORVANE_GCC_RESTRICT_FALSE_POSITIVE_END
  EXPECT_EQ(errorOf([&] { (void)files.freeFile(); }).number(), err::kTooManyFiles);
  files.closeAll();
  EXPECT_EQ(files.freeFile(), 1);
}

TEST_F(TextFilesTest, NumbersOutsideTheRangeAreBad) {
  // 0 and 512 lie just outside the two ends of the range.
  for (int16_t n : {int16_t(0), int16_t(-1), int16_t(512)}) {
    const Error e = errorOf([&] { files.open(n, folder.file("x"), FileMode::Output); });
    EXPECT_EQ(e.number(), err::kBadFileNameOrNumber) << n;
  }
  // The number is refused before anything is created on disk.
  EXPECT_FALSE(std::filesystem::exists(folder.file("x")));
}

TEST_F(TextFilesTest, WritingOrClosingANumberNotOpenIsBad) {
  EXPECT_EQ(errorOf([&] { files.writeLine(7, "x"); }).number(), err::kBadFileNameOrNumber);
  EXPECT_EQ(errorOf([&] { files.close(7); }).number(), err::kBadFileNameOrNumber);
  files.open(7, folder.file("x"), FileMode::Output);
  files.close(7);
  EXPECT_EQ(errorOf([&] { files.close(7); }).number(), err::kBadFileNameOrNumber);
}

TEST_F(TextFilesTest, ANumberAlreadyOpenIsRefusedAndKeepsItsFile) {
  files.open(1, folder.file("first"), FileMode::Output);
  files.writeLine(1, "kept");
  EXPECT_EQ(errorOf([&] { files.open(1, folder.file("second"), FileMode::Output); }).number(),
            err::kFileAlreadyOpen);
  // The refused open must leave number 1 attached to its first file, so this line has to land
  // there after "kept".
  files.writeLine(1, "still");
  files.close(1);
  EXPECT_EQ(readFile(folder.file("first")), "kept\r\nstill\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder.file("second")));
}

TEST_F(TextFilesTest, TheSameFileUnderASecondNumberIsRefusedWithoutEmptyingIt) {
  const std::string path = folder.file("shared.txt");
  files.open(1, path, FileMode::Output);
  files.writeLine(1, "written");
  const Error e = errorOf([&] { files.open(2, path, FileMode::Output); });
  EXPECT_EQ(e.number(), err::kFileAlreadyOpen);
  EXPECT_FALSE(files.isOpen(2));
  // Output mode empties a file on opening, so the clash must be found before that happens for the
  // first line to survive.
  EXPECT_EQ(readFile(path), "written\r\n");
  files.close(1);
}

struct OpenFailureCase {
  const char* name;
  std::string relativePath;  // under the test folder
  // The expected error number, not a file number; the test uses file number 1 for all cases.
  int number;
};

class TextFilesOpenFailure : public TextFilesTest,
                             public testing::WithParamInterface<OpenFailureCase> {};

TEST_P(TextFilesOpenFailure, RaisesWithPathAndReasonAndLeavesTheNumberFree) {
  // Both entries are made for each case: one path goes through the plain file as if it were a
  // folder, another names the folder itself.
  std::filesystem::create_directory(folder.file("a-folder"));
  std::ofstream(folder.file("a-file")) << "x";
  const std::string path = folder.file(GetParam().relativePath);
  const Error e = errorOf([&] { files.open(1, path, FileMode::Output); });
  EXPECT_EQ(e.number(), GetParam().number);
  const std::string message = e.what();
  EXPECT_NE(message.find(path), std::string::npos) << message;
  // Only the opening parenthesis is looked for, so the wording of the reason may vary.
  EXPECT_NE(message.find('('), std::string::npos) << "no reason in: " << message;
  EXPECT_FALSE(files.isOpen(1));
  EXPECT_EQ(files.freeFile(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TextFilesOpenFailure,
    testing::Values(OpenFailureCase{"MissingFolder", "no/such/folder/out.txt", err::kPathNotFound},
                    OpenFailureCase{"FileAsFolder", "a-file/out.txt", err::kPathNotFound},
                    OpenFailureCase{"Folder", "a-folder", err::kPathFileAccess}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFilesTest, AFileThatMayNotBeWrittenIsPermissionDenied) {
  // Root bypasses the permission bits, so mode 0444 would not make the open fail.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const std::string path = folder.file("read-only.txt");
  std::ofstream(path) << "keep";
  ::chmod(path.c_str(), 0444);
  EXPECT_EQ(errorOf([&] { files.open(1, path, FileMode::Append); }).number(),
            err::kPermissionDenied);
  EXPECT_EQ(readFile(path), "keep");
}

TEST_F(TextFilesTest, TheEmptyPathIsRefused) {
  EXPECT_EQ(errorOf([&] { files.open(1, "", FileMode::Output); }).number(), err::kPathFileAccess);
  EXPECT_FALSE(files.isOpen(1));
}

TEST_F(TextFilesTest, DrivePathsGoToTheDriveFolder) {
  // The drive is never handed to files, so the path starting with C: must be resolved without it
  // being passed in. It has to outlive the read at the end.
  const test::TempDrive drive;
  files.open(1, "C:\\vellora.temp", FileMode::Output);
  files.writeLine(1, "x");
  files.close(1);
  EXPECT_EQ(readFile(drive.file("vellora.temp")), "x\r\n");
}

TEST_F(TextFilesTest, DestructionClosesOpenFiles) {
  const std::string path = folder.file("left-open.txt");
  {
    // Number 1 is never closed by hand; leaving this scope has to do it.
    TextFiles scoped;
    scoped.open(1, path, FileMode::Output);
    scoped.writeLine(1, "line");
  }
  EXPECT_EQ(readFile(path), "line\r\n");
  // The file is no longer open anywhere, so it opens again under any number.
  files.open(1, path, FileMode::Append);
  files.close(1);
}

}  // namespace
}  // namespace corvane

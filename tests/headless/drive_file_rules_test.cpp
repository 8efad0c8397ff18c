// The box's own files in the drive folder (the state file): a link planted at the name or a
// file of another user is neither read nor written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/error.h"
#include "platform/headless/headless_rich_text_box.h"
#include "support/raised_error.h"
#include "support/special_files.h"
#include "support/temp_drive.h"
#include "support/temp_folder.h"

namespace corvane::headless {
namespace {

using test::errorNumberOf;
using test::readFile;

// Pairs a file in the folder that stands for drive C with one outside it. The box opens the first
// by its "C:\\" path, while the tests prepare and inspect the same file through its host path in
// state.
class StateFileRules : public testing::Test {
 protected:
  test::TempDrive drive;
  test::TempFolder elsewhere;
  std::string state = drive.file("vellora.state");
  std::string privateFile = elsewhere.file("private.rtf");
  HeadlessRichTextBox box;
};

TEST_F(StateFileRules, ALinkAtTheStateFileIsNotFollowedToLoadOrSave) {
  std::ofstream(privateFile) << "{\\rtf1 secret}";
  std::filesystem::create_symlink(privateFile, state);
  EXPECT_EQ(errorNumberOf([&] { box.LoadFile("C:\\vellora.state"); }), err::kPathFileAccess);
  EXPECT_EQ(box.Text(), "");
  box.setText("mine");
  EXPECT_EQ(errorNumberOf([&] { box.SaveFile("C:\\vellora.state"); }), err::kPathFileAccess);
  // Checking the content shows that the save did not write through the link; checking the type
  // below shows that it did not replace the link with a regular file either.
  EXPECT_EQ(readFile(privateFile), "{\\rtf1 secret}");
  EXPECT_EQ(test::fileType(state), mode_t(S_IFLNK));
}

TEST_F(StateFileRules, AStateFileOfAnotherUserIsNotLoaded) {
  if (!test::isRoot()) GTEST_SKIP() << "giving a file to another user needs root";
  std::ofstream(state) << "{\\rtf1 theirs}";
  // The file must exist and be filled before its owner changes, and a failed change stops the
  // test, since the refusals below would prove nothing.
  ASSERT_TRUE(test::giveAway(state));
  EXPECT_EQ(errorNumberOf([&] { box.LoadFile("C:\\vellora.state"); }), err::kPathFileAccess);
  EXPECT_EQ(errorNumberOf([&] { box.SaveFile("C:\\vellora.state"); }), err::kPathFileAccess);
}

TEST_F(StateFileRules, OutsideTheDriveFolderALinkToAFileIsReadAsTheFile) {
  std::ofstream(privateFile) << "{\\rtf1 shared}";
  const std::string link = elsewhere.file("link.rtf");
  std::filesystem::create_symlink(privateFile, link);
  // The path is a host path outside the drive folder, so the link rule does not apply and the
  // target is read.
  box.LoadFile(link);
  EXPECT_EQ(box.Text(), "shared");
}

}  // namespace
}  // namespace corvane::headless

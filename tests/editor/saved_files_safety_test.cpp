// The editor's saves through the file statements (SaveSelectedRTF) and through the box
// (SaveRTF, the state file) replace a file whole or not at all, and never write through a
// planted link or into a special file.
#include <filesystem>
#include <fstream>
#include <string>

#include "editor_fixture.h"
#include "support/special_files.h"

namespace corvane::testing {
namespace {

using test::readFile;

// Runs the same two saves, SaveSelectedRTF and SaveRTF, against a target that is a link, a FIFO or
// a file on a full disk. Each test starts with "Hello" selected and a victim file of known
// content, then looks at what stands at the path afterwards.
class SavedFilesSafety : public EditorTest {
 protected:
  void SetUp() override {
    editor->SetPlainText("Hello world");
    editor->SelectText(0, 5);
    std::ofstream(victim) << "precious";
  }
  std::string victim = temp.file("victim");
  std::string target = temp.file("saved.rtf");
};

TEST_F(SavedFilesSafety, APlantedLinkIsReplacedAndItsVictimKept) {
  // The plus signs turn both lambdas into plain function pointers, since a braced list needs one
  // common type.
  for (const auto& save : {+[](Vellora&e, const std::string&p) { e.SaveSelectedRTF(p); },
                           +[](Vellora&e, const std::string&p) { e.SaveRTF(p); }}) {
    // The first save leaves a regular file here, and create_symlink fails on an existing path.
    std::filesystem::remove(target);
    std::filesystem::create_symlink(victim, target);
    save(*editor, target);
    EXPECT_EQ(test::fileType(target), mode_t(S_IFREG));
    EXPECT_EQ(readFile(target).rfind("{\\rtf", 0), 0u);
  }
  EXPECT_EQ(readFile(victim), "precious");
}

TEST_F(SavedFilesSafety, AFifoIsRefusedWith75AndLeftAsItWas) {
  ASSERT_TRUE(test::makeFifo(target));
  EXPECT_RUNTIME_ERROR(editor->SaveSelectedRTF(target), err::kPathFileAccess);
  EXPECT_RUNTIME_ERROR(editor->SaveRTF(target), err::kPathFileAccess);
  EXPECT_EQ(test::fileType(target), mode_t(S_IFIFO));
  // File number 1 is free again, so the refused saves have left none in use.
  EXPECT_EQ(host.files().freeFile(), 1);
}

TEST_F(SavedFilesSafety, AFullDiskKeepsTheFileThatWasSavedBefore) {
  std::filesystem::create_directory(temp.file("full"));
  test::FullDisk disk(temp.file("full"));
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::string path = disk.file("saved.rtf");
  // Written before fill() uses up the space, so the old content is there to be kept.
  std::ofstream(path) << "saved before";
  disk.fill();
  editor->SetPlainText(std::string(100000, 'x'));
  editor->SelectText(0, 100000);
  EXPECT_RUNTIME_ERROR(editor->SaveSelectedRTF(path), err::kDiskFull);
  EXPECT_RUNTIME_ERROR(editor->SaveRTF(path), err::kDiskFull);
  EXPECT_EQ(readFile(path), "saved before");
  EXPECT_EQ(host.files().freeFile(), 1);
}

}  // namespace
}  // namespace corvane::testing

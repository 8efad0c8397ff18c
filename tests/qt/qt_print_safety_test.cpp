// The Qt box's PDF prints go through the product's one file writer: a link planted at the
// target or at the name an older print used reaches no victim, and a special file is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/error.h"
#include "platform/qt/qt_rich_text_box.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace corvane::qt {
namespace {

using test::readFile;

class QtPrintSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    box.setText("printed text");
    box.setPrintTarget(
        [this](int32_t) -> std::optional<QString> { return QString::fromStdString(target); });
    std::ofstream(victim) << "precious";
  }

  test::TempFolder folder;
  std::string target = folder.file("out.pdf");
  std::string victim = folder.file("victim");
  QtRichTextBox box;
};

TEST_F(QtPrintSafety, PlantedLinksReachNoVictimAndThePdfIsWhole) {
  std::filesystem::create_symlink(victim, target + ".printing");
  std::filesystem::create_symlink(victim, target);
  box.SelPrint(1);
  EXPECT_EQ(readFile(victim), "precious");
  EXPECT_EQ(test::fileType(target), mode_t(S_IFREG));
  const std::string pdf = readFile(target);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

TEST_F(QtPrintSafety, AFifoAsThePrintTargetIsRefusedAndKept) {
  ASSERT_TRUE(test::makeFifo(target));
  try {
    box.SelPrint(1);
    ADD_FAILURE() << "a FIFO was printed to";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kPathFileAccess) << e.what();
  }
  EXPECT_EQ(test::fileType(target), mode_t(S_IFIFO));
}

TEST_F(QtPrintSafety, APrintKeepsTheModeOfTheFileItReplaces) {
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0600);
  box.SelPrint(1);
  EXPECT_EQ(test::permissions(target), mode_t(0600));
}

}  // namespace
}  // namespace corvane::qt

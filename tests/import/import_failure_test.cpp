// Failures of the import: the error, and what stays in the box.
#include "import/import_fixture.h"

namespace corvane::import_test {
namespace {

struct FailureCase {
  const char* name;
  std::string html;
  int error;
  std::string textLeft;  // appended before the failure, each character in the plain format
};

class ImportFailures : public ImportTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImportFailures, KeepWhatWasAppended) {
  const FailureCase& c = GetParam();
  box.setText("old content");
  EXPECT_EQ(importFailure(c.html), c.error);
  ASSERT_EQ(box.Text(), c.textLeft);
  for (int32_t p = 0; p < length(c.textLeft); ++p) EXPECT_EQ(formatAt(box, p), plain) << "at " << p;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImportFailures,
    ::testing::Values(
        FailureCase{"ColorName", "a<font color=red>x", err::kTypeMismatch, "a"},
        FailureCase{"ColorTakesInSize", "<font color=#ff0000 size=3>x", err::kTypeMismatch, ""},
        FailureCase{"ColorWithControlCode", "ab<font color=\x01>x", err::kInvalidCall, "ab"},
        FailureCase{"ColorWithLetterAfterJ", "<font color=#k00000>x", err::kTypeMismatch, ""},
        FailureCase{"FontSpaceWithoutAttribute", "a<font >x", err::kInvalidCall, "a"},
        FailureCase{"FontFaceWithoutEquals", "<font face>x", err::kInvalidCall, ""}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The rest of the text is not imported; what was appended keeps its attributes.
TEST_F(ImportTest, FailureKeepsAttributesAlreadyWritten) {
  EXPECT_EQ(importFailure("a<b>b<font face>c<font size=7>d"), err::kInvalidCall);
  ASSERT_EQ(box.Text(), "ab");
  EXPECT_EQ(formatAt(box, 0), plain);
  CharacterFormat bold = plain;
  bold.bold = true;
  EXPECT_EQ(formatAt(box, 1), bold);
}

// A colour above FFFFFF (digits G to J) is written unchanged and the box rejects it (380): the
// character being appended stays, with every attribute written before the colour.
TEST_F(ImportTest, ColorTheBoxRejectsEndsTheImport) {
  EXPECT_EQ(importFailure("a<font size=7><font color=jjjjjj>xy"), err::kInvalidPropertyValue);
  ASSERT_EQ(box.Text(), "ax");
  CharacterFormat big = plain;
  big.fontSize = 72;
  EXPECT_EQ(formatAt(box, 1), big);
}

// A face with a line end in it (a tag that spans two lines) is no font name the box takes.
TEST_F(ImportTest, FaceTheBoxRejectsEndsTheImport) {
  EXPECT_EQ(importFailure("a<font face=Times\nNew>x"), err::kInvalidPropertyValue);
  EXPECT_EQ(box.Text(), "ax");
}

TEST_F(ImportTest, ErrorMessageNamesTheTag) {
  try {
    SetHTMLCode(box, "<font color>");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("font color"), std::string::npos) << e.what();
  }
}

// A hostile tag of a megabyte gives an error message of reasonable size.
TEST_F(ImportTest, ErrorMessageOfAHugeTagIsShort) {
  try {
    SetHTMLCode(box, "<font " + std::string(1 << 20, 'x') + ">");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kInvalidCall);
    EXPECT_LT(std::string(e.what()).size(), 200u);
  }
}

}  // namespace
}  // namespace corvane::import_test

// Line ends and paragraphs: characters appended one at a time, alignment per paragraph.
#include "import/import_fixture.h"

namespace corvane::import_test {
namespace {

struct LineEndCase {
  const char* name;
  std::string html;
  std::string text;
};

class LineEnds : public ImportTest, public ::testing::WithParamInterface<LineEndCase> {};

// A CR LF pair appended character by character gives one line end, as the same text written at
// once would.
TEST_P(LineEnds, GiveOneLineEndEach) {
  SetHTMLCode(box, GetParam().html);
  EXPECT_EQ(box.Text(), GetParam().text);
  headless::HeadlessRichTextBox atOnce;
  atOnce.setText(GetParam().html);
  EXPECT_EQ(box.Text(), atOnce.Text());
}

INSTANTIATE_TEST_SUITE_P(Table, LineEnds,
                         ::testing::Values(LineEndCase{"CrLf", "a\r\nb", "a\nb"},
                                           LineEndCase{"Lf", "a\nb", "a\nb"},
                                           LineEndCase{"Cr", "a\rb", "a\nb"},
                                           LineEndCase{"TwoCrLf", "a\r\n\r\nb", "a\n\nb"},
                                           LineEndCase{"LfCr", "a\n\rb", "a\n\nb"},
                                           LineEndCase{"CrCrLf", "a\r\r\nb", "a\n\nb"},
                                           LineEndCase{"TrailingCrLf", "a\r\n", "a\n"}),
                         [](const ::testing::TestParamInfo<LineEndCase>& info) {
                           return std::string(info.param.name);
                         });

// A tag between CR and LF does not stop the LF from joining the CR: attribute writes in between
// do not matter to the box.
TEST_F(ImportTest, TagBetweenCrAndLf) {
  SetHTMLCode(box, "a\r<b>\nb");
  EXPECT_EQ(box.Text(), "a\nb");
}

// The alignment in force at a paragraph's last character is the whole paragraph's, also for the
// characters appended before the alignment tag.
TEST_F(ImportTest, ParagraphKeepsItsLastAlignment) {
  SetHTMLCode(box, "<p align=center>ab<p align=right>c\r\nd<p align=left>e\r\n<p align=center>f");
  ASSERT_EQ(box.Text(), "abc\nde\nf");
  const int32_t expected[] = {kAlignRight, kAlignRight, kAlignRight, kAlignRight,
                              kAlignLeft,  kAlignLeft,  kAlignLeft,  kAlignCenter};
  for (int32_t p = 0; p < 8; ++p) EXPECT_EQ(formatAt(box, p).alignment, expected[p]) << p;
}

}  // namespace
}  // namespace corvane::import_test

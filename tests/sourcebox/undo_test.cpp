// The source box's SetHTMLCode and PaintCode each undo as one step.
#include "source_box_fixture.h"

namespace corvane::testing {
namespace {

TEST_F(SourceBoxTest, SetHTMLCodeAndItsPaintingUndoAsOneStep) {
  control.SetHTMLCode("a<b>c");
  ASSERT_EQ(stylePicture(), "xTTxx");
  box().Undo();
  EXPECT_EQ(control.GetHTMLCode(), "");
  box().Redo();
  EXPECT_EQ(control.GetHTMLCode(), "a<b>c");
  EXPECT_EQ(stylePicture(), "xTTxx");
}

TEST_F(SourceBoxTest, ARepaintUndoesToTheStylesBefore) {
  control.SetHTMLCode("<i>x</i>");
  const std::string before = stylePicture();
  control.TagColor = kTextColor;  // the tag style changes: the next pass paints differently
  control.PaintCode();
  ASSERT_NE(stylePicture(), before);
  box().Undo();
  EXPECT_EQ(stylePicture(), before);
  EXPECT_EQ(control.GetHTMLCode(), "<i>x</i>");
}

// A long repaint is recorded in a few pieces, not one per character, and restores exactly.
TEST_F(SourceBoxTest, ALongRepaintUndoesExactly) {
  std::string code;
  for (int i = 0; i < 300; ++i) code += "<p>para " + std::to_string(i) + "</p>\n";
  control.SetHTMLCode(code);
  const richtext::StyledText painted = box().styledText();
  control.TextForeColor = 0x123456;
  control.PaintCode();
  box().Undo();
  EXPECT_EQ(box().styledText(), painted);
  box().Redo();
  box().Undo();
  EXPECT_EQ(box().styledText(), painted);
}

}  // namespace
}  // namespace corvane::testing

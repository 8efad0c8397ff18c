// The typing rule through the headless box's keyboard driver.
#include <gtest/gtest.h>

#include "source_box_fixture.h"

namespace corvane::testing {
namespace {

TEST_F(SourceBoxTest, TypedCodeComesOutAsAFullPassPaintsIt) {
  box().typeText("<b c=\"1\">d</e>f");
  const std::string typed = stylePicture();
  EXPECT_EQ(typed, "TTTTTTTTxxTTTxx");
  control.PaintCode();
  EXPECT_EQ(stylePicture(), typed);
  EXPECT_EQ(control.GetHTMLCode(), "<b c=\"1\">d</e>f");
}

TEST_F(SourceBoxTest, TypedLineEndInsideATagTakesTheTagStyle) {
  box().typeText("<a\rb>c");
  EXPECT_EQ(control.GetHTMLCode(), "<a\nb>c");
  EXPECT_EQ(stylePicture(), "TTTTxx");
}

TEST_F(SourceBoxTest, TypingOtherCharactersWritesNoStyle) {
  box().typeText("plain");
  // Nothing was applied: the box's own format.
  EXPECT_EQ(styleAt(control.box(), 2), (CharStyle{0, 0, 0, 0, "Times New Roman", 9.75f}));
}

TEST_F(SourceBoxTest, TypingOverASelectionStylesTheSelectedText) {
  control.SetHTMLCode("abc");
  box().select(0, 2);
  box().type(U'<');  // the selection takes the tag style, then "<" replaces it
  EXPECT_EQ(control.GetHTMLCode(), "<c");
  EXPECT_EQ(stylePicture(), "Tx");
}

TEST_F(SourceBoxTest, NewTagColorShowsFromTheNextTypedBracket) {
  box().typeText("<a>");
  control.SetTagColor(Variant(int32_t{0x00FFFF}));
  EXPECT_EQ(stylePicture(), "TTx");
  box().typeText("<b");
  EXPECT_EQ(styleAt(control.box(), 3).color, 0x00FFFF);
  EXPECT_EQ(styleAt(control.box(), 4).color, 0x00FFFF);
  EXPECT_EQ(styleAt(control.box(), 0).color, kTagColor);
}

TEST_F(SourceBoxTest, TypingDuringAYieldActsOnTheSelectionOfThePass) {
  control.box().setText("ab");
  int steps = 0;
  onYield([&] {
    // The pass has just painted and selected "a": the typed "<" replaces it.
    if (++steps == 1) box().type(U'<');
  });
  control.PaintCode();
  onYield(nullptr);
  EXPECT_EQ(control.GetHTMLCode(), "<b");
  EXPECT_EQ(control.box().SelStart(), 2);
  // The pass goes on at position 1 with the flag it had, so b keeps the text style.
  EXPECT_EQ(stylePicture(), "Tx");
}

}  // namespace
}  // namespace corvane::testing

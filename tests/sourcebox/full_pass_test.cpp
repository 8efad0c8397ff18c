// The full pass (PaintCode) through the control on the headless platform.
#include <gtest/gtest.h>

#include "core/error.h"
#include "source_box_fixture.h"

namespace corvane::testing {
namespace {

struct PaintCase {
  const char* name;
  const char* code;
  const char* picture;  // 'T' tag style, 'x' text style, per character
};

class FullPassPictureTest : public SourceBoxTest,
                            public ::testing::WithParamInterface<PaintCase> {};

TEST_P(FullPassPictureTest, PaintsTagsAndText) {
  control.SetHTMLCode(GetParam().code);
  EXPECT_EQ(stylePicture(), GetParam().picture);
}

// Positions are characters of the box, not bytes of the code. In LineEndsInsideTag the \r\n counts
// as one, so 13 bytes give 12 letters, and in MultiByteCharacters nine bytes give five.
INSTANTIATE_TEST_SUITE_P(
    Codes, FullPassPictureTest,
    ::testing::Values(PaintCase{"TagBetweenText", "a<b>c", "xTTxx"},
                      PaintCase{"SecondOpenInsideTag", "<<x>", "TTTx"},
                      PaintCase{"CloseOutsideTag", "x>y", "xxx"},
                      PaintCase{"UnclosedTag", "a<b", "xTT"},
                      PaintCase{"LineEndsInsideTag", "<a\r\nhref=1\n>b", "TTTTTTTTTTxx"},
                      PaintCase{"LineEndsOutsideTag", "a\n<b>\nc", "xxTTxxx"},
                      PaintCase{"TwoTags", "<p>hi</p>", "TTxxxTTTx"},
                      PaintCase{"MultiByteCharacters", "\xC3\xA9<\xC3\xBC>\xE2\x82\xAC", "xTTxx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SourceBoxTest, PassStartsOutsideATagAfterAPassThatEndedInOne) {
  // The missing bracket makes this pass end with the flag set, which the next pass must not
  // inherit.
  control.SetHTMLCode("a<b");
  ASSERT_TRUE(control.inTag());
  control.SetHTMLCode("c");
  EXPECT_EQ(stylePicture(), "x");
  EXPECT_FALSE(control.inTag());
}

TEST_F(SourceBoxTest, PassOverEmptyTextLeavesCaretAtZero) {
  control.SetHTMLCode("");
  EXPECT_EQ(control.box().SelStart(), 0);
  EXPECT_EQ(control.box().SelLength(), 0);
}

TEST_F(SourceBoxTest, PassEndsWithCaretAtEndWhateverWasSelected) {
  control.box().setText("\xC3\xA9<b>text");
  control.SelectText(Variant(int32_t{1}), Variant(int32_t{4}));
  control.PaintCode();
  EXPECT_EQ(control.box().SelStart(), 8);  // code points, not bytes
  EXPECT_EQ(control.box().SelLength(), 0);
}

TEST_F(SourceBoxTest, PassKeepsStrikeThrough) {
  control.box().setText("a<b>c");
  // The arguments are a start and an end, so this selects positions 1 and 2, the "<b" of the text.
  control.SelectText(Variant(int32_t{1}), Variant(int32_t{3}));
  control.box().setSelStrikeThru(Variant::boolean(true));
  control.PaintCode();
  // Selects the characters one by one, since SelStrikeThru reports on the current selection.
  for (int32_t i = 0; i < 5; ++i) {
    control.box().setSelStart(i);
    control.box().setSelLength(1);
    EXPECT_EQ(control.box().SelStrikeThru().toBoolean(), i == 1 || i == 2) << "position " << i;
  }
  EXPECT_EQ(stylePicture(), "xTTxx");
}

TEST_F(SourceBoxTest, StyleChangeIsSeenOnlyByTheNextPass) {
  control.SetHTMLCode("<b>");
  control.TagColor = 0x123456;
  control.SetFont(-1, Variant("Verdana"), Variant(int16_t{20}));
  // The box still shows the style values of the earlier pass; changing the control's fields
  // repaints nothing.
  EXPECT_EQ(stylePicture(), "TTx");
  control.PaintCode();
  EXPECT_EQ(styleAt(control.box(), 0), (CharStyle{0x123456, 0, 0, 0, "Verdana", 20}));
}

TEST_F(SourceBoxTest, InitialStylesPaintEverythingAlikeAndKeepTheBoxFont) {
  headless::HeadlessHost plainHost;
  HTMLTextBox plain(plainHost);
  plain.SetHTMLCode("a<b>c");
  for (int32_t i = 0; i < 5; ++i)
    EXPECT_EQ(styleAt(plain.box(), i), (CharStyle{0, 0, 0, 0, "Times New Roman", 9.75f}))
        << "position " << i;
}

// --- yields

TEST_F(SourceBoxTest, NestedPassFromAYieldSharesTheInTagFlag) {
  control.box().setText("ab<c");
  // Counts the yields of both passes. Testing for 1 keeps the nested pass, which yields too, from
  // starting yet another.
  int steps = 0;
  onYield([&] {
    // After the first character: a complete nested pass, which ends inside the unclosed tag.
    if (++steps == 1) control.PaintCode();
  });
  control.PaintCode();
  onYield(nullptr);
  EXPECT_EQ(control.box().SelStart(), 4);
  EXPECT_EQ(control.box().SelLength(), 0);
  // The outer pass goes on with the flag the nested pass left set, so b takes the tag style.
  EXPECT_EQ(stylePicture(), "xTTT");
}

TEST_F(SourceBoxTest, StyleChangeDuringAYieldAppliesFromTheNextCharacter) {
  control.box().setText("<a><b>");
  int steps = 0;
  onYield([&] {
    // The second yield follows "a", so the bracket closing the first tag is next. It takes the
    // text colour, and the new tag colour first shows at position 3.
    if (++steps == 2) control.SetTagColor(Variant(int32_t{0x00FFFF}));
  });
  control.PaintCode();
  onYield(nullptr);
  const int32_t expected[] = {kTagColor, kTagColor, kTextColor, 0x00FFFF, 0x00FFFF, kTextColor};
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_EQ(styleAt(control.box(), i).color, expected[i]) << "position " << i;
}

TEST_F(SourceBoxTest, PassKeepsItsEndWhenTheTextShrinksDuringAYield) {
  control.box().setText("abcdef");
  int steps = 0;
  onYield([&] {
    if (++steps == 1) control.box().setText("<");
  });
  control.PaintCode();
  onYield(nullptr);
  // The number of steps was fixed at six when the pass began, although one character is left after
  // the first yield.
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(control.GetHTMLCode(), "<");
  // The end remembered by the pass is 6, but the caret can go no further than the end of the new
  // text.
  EXPECT_EQ(control.box().SelStart(), 1);
  EXPECT_EQ(control.box().SelLength(), 0);
}

TEST_F(SourceBoxTest, EachStepTestsTheTextOfThatMoment) {
  control.box().setText("a-b>c");
  int steps = 0;
  onYield([&] {
    if (++steps == 1) {
      // Replaces the "-" just ahead of the pass. The second step then finds "<" and the text
      // paints like "a<b>c". Moving the selection here does no harm, as the pass selects the next
      // character itself.
      control.box().setSelStart(1);
      control.box().setSelLength(1);
      control.box().setSelText("<");
    }
  });
  control.PaintCode();
  onYield(nullptr);
  EXPECT_EQ(stylePicture(), "xTTxx");
}

// --- failures

TEST_F(SourceBoxTest, RejectedSizeLeavesFailingCharacterSelected) {
  // The text style keeps a valid size, so "a" is painted and the failure comes at the first
  // character that needs the tag style.
  control.TagFontSize = 2000;  // beyond what the box takes
  control.box().setText("a<b");
  try {
    control.PaintCode();
    FAIL() << "PaintCode did not fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kInvalidPropertyValue);
  }
  EXPECT_EQ(control.box().SelStart(), 1);
  EXPECT_EQ(control.box().SelLength(), 1);
  // The flag changes after a character's style has been applied, so a failure on the bracket
  // itself leaves it clear.
  EXPECT_FALSE(control.inTag());  // "<" had not set it yet
  EXPECT_EQ(styleAt(control.box(), 0), textStyle());
  // The first five attributes of the tag style were written; the size was not.
  EXPECT_EQ(styleAt(control.box(), 1), (CharStyle{kTagColor, -1, 0, -1, "Courier New", 9.75f}));
  // b was never reached.
  EXPECT_EQ(styleAt(control.box(), 2).color, 0);
}

TEST_F(SourceBoxTest, RejectedFontNameSkipsTheSize) {
  control.TagFont = "Bad\x01Name";
  control.SetHTMLCode("x");  // the text style still works
  // The text is replaced before painting starts, so the new code stays in the box although the
  // call throws.
  EXPECT_THROW(control.SetHTMLCode("x<"), Error);
  EXPECT_EQ(control.GetHTMLCode(), "x<");
  EXPECT_EQ(control.box().SelStart(), 1);
  EXPECT_EQ(control.box().SelLength(), 1);
  // Four attributes of the tag style arrived. The font name was refused and the size comes after
  // it, so both keep what the character had before.
  EXPECT_EQ(styleAt(control.box(), 1), (CharStyle{kTagColor, -1, 0, -1, "Arial", 10}));
}

TEST_F(SourceBoxTest, FailureInsideATagKeepsTheInTagFlag) {
  control.box().setText("<bc");
  // "<" is painted with the valid size and sets the flag. The hook then spoils the size, so the
  // pass fails on "b" with the flag still set.
  onYield([&] { control.TagFontSize = 2000; });  // from the second character on
  EXPECT_THROW(control.PaintCode(), Error);
  onYield(nullptr);
  EXPECT_TRUE(control.inTag());
  EXPECT_EQ(control.box().SelStart(), 1);
  EXPECT_EQ(control.box().SelLength(), 1);
}

}  // namespace
}  // namespace corvane::testing

// The source box's public face: creation, variables, methods and resize.
#include <gtest/gtest.h>

#include <memory>

#include "core/error.h"
#include "source_box_fixture.h"
#include "support/raised_error.h"

namespace corvane::testing {
namespace {

using corvane::test::errorNumberOf;

TEST_F(SourceBoxTest, CreatesItsSurfaceAndOneBox) {
  // A host and control of its own, because the fixture's constructor has already written a style
  // into its control.
  headless::HeadlessHost fresh;
  HTMLTextBox created(fresh);
  // The cast to a reference throws when the container is of another type, so the test fails here
  // and never reads through a bad pointer.
  auto& surface = dynamic_cast<headless::HeadlessContainer&>(created.container());
  EXPECT_EQ(surface.className(), "HTMLTextBox");
  EXPECT_EQ(surface.ScaleWidth(), 4800);
  EXPECT_EQ(surface.ScaleHeight(), 3600);
  EXPECT_EQ(surface.childNames(), std::vector<std::string>{"rtf"});
  EXPECT_EQ(&surface.child<RichTextBox>("rtf"), &created.box());
  EXPECT_EQ(created.box().place(), (Place{600, 480, 3375, 2295}));
  EXPECT_EQ(created.box().Font().name, "Times New Roman");
  EXPECT_EQ(created.box().Font().size, 9.75f);
  EXPECT_EQ(surface.propertyPages(), std::vector<std::string>{"about"});
  EXPECT_EQ(created.GetHTMLCode(), "");
  EXPECT_FALSE(created.inTag());
}

// The fixture's control cannot serve here: its constructor fills in fonts, colours and flags,
// which would hide the starting values.
TEST_F(SourceBoxTest, StartsFromTheZeroValues) {
  headless::HeadlessHost fresh;
  HTMLTextBox created(fresh);
  EXPECT_EQ(created.TagCount, 0);
  EXPECT_EQ(created.TagColor, 0);
  EXPECT_EQ(created.TextForeColor, 0);
  for (int16_t flag : {created.TagBold, created.TagItalic, created.TagUnderline, created.TextBold,
                       created.TextItalic, created.TextUnderline})
    EXPECT_EQ(flag, 0);
  EXPECT_EQ(created.TagFont, "");
  EXPECT_EQ(created.TextFont, "");
  EXPECT_EQ(created.TagFontSize, 0);
  EXPECT_EQ(created.TextFontSize, 0);
  EXPECT_TRUE(created.about.isEmpty());
}

TEST_F(SourceBoxTest, ResizeFillsTheSurface) {
  container().resize(3000, 2000);
  EXPECT_EQ(control.box().place(), (Place{0, 0, 3000, 2000}));
  // A surface shrunk to nothing is passed on as it is; zero is a valid size and must not raise an
  // error.
  container().resize(0, 0);
  EXPECT_EQ(control.box().place(), (Place{0, 0, 0, 0}));
}

// --- colours

TEST_F(SourceBoxTest, SetTagColorDefaultsToRed) {
  // Red sits in the low byte of a colour, so 255 is 0x0000FF; the text "65280" converts to
  // 0x00FF00. A missing Variant must act like an argument left out, which the last call shows by
  // going from green back to red.
  control.SetTagColor();
  EXPECT_EQ(control.TagColor, 255);
  control.SetTagColor(Variant("65280"));
  EXPECT_EQ(control.TagColor, 0xFF00);
  control.SetTagColor(Variant::missing());
  EXPECT_EQ(control.TagColor, 255);
}

TEST_F(SourceBoxTest, SetForeColorDefaultsToBlack) {
  control.SetForeColor();
  EXPECT_EQ(control.TextForeColor, 0);
  control.SetForeColor(Variant(2.5));  // half to even
  EXPECT_EQ(control.TextForeColor, 2);
}

// The conversion fails before the field is assigned, so the fixture's colours survive. Text that
// is no number, a number beyond 32 bits (3e10) and Null each raise their own error.
TEST_F(SourceBoxTest, BadColourFailsAndKeepsTheOldOne) {
  EXPECT_EQ(errorNumberOf([&] { control.SetTagColor(Variant("red")); }), err::kTypeMismatch);
  EXPECT_EQ(errorNumberOf([&] { control.SetForeColor(Variant(3e10)); }), err::kOverflow);
  EXPECT_EQ(errorNumberOf([&] { control.SetForeColor(Variant::null()); }), err::kInvalidUseOfNull);
  EXPECT_EQ(control.TagColor, kTagColor);
  EXPECT_EQ(control.TextForeColor, kTextColor);
}

TEST_F(SourceBoxTest, ColourSettersRepaintNothing) {
  // The closing bracket already takes the text style, hence "TTxx". SetForeColor then moves the
  // text colour from kTextColor to 0, so a repaint would turn each 'x' of the picture into '?'.
  control.SetHTMLCode("<b>c");
  control.SetTagColor();
  control.SetForeColor();
  EXPECT_EQ(stylePicture(), "TTxx");
}

// --- SetFont

struct FontStyleValues {
  // The order of the fields matters: tagValues, textValues and the expected values below fill them
  // by position.
  std::string font;
  int16_t size, bold, italic, underline;
  // Compares all five fields, so one EXPECT_EQ covers a whole style.
  friend bool operator==(const FontStyleValues&, const FontStyleValues&) = default;
};

FontStyleValues tagValues(const HTMLTextBox& c) {
  return {c.TagFont, c.TagFontSize, c.TagBold, c.TagItalic, c.TagUnderline};
}
FontStyleValues textValues(const HTMLTextBox& c) {
  return {c.TextFont, c.TextFontSize, c.TextBold, c.TextItalic, c.TextUnderline};
}

// One SetFont call and the style it must leave behind. The expected values must differ from both
// fixture styles, or the untouched style would match them too.
struct SetFontCase {
  // Becomes part of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  std::function<void(HTMLTextBox&)> call;
  bool tagStyle;  // which style the call sets
  FontStyleValues expected;
};

// Takes the parameter through WithParamInterface because SourceBoxTest is already a full test
// fixture; each case starts with a newly built control.
class SetFontTest : public SourceBoxTest, public ::testing::WithParamInterface<SetFontCase> {};

TEST_P(SetFontTest, SetsOneStyleAndLeavesTheOther) {
  const FontStyleValues tagBefore = tagValues(control), textBefore = textValues(control);
  GetParam().call(control);
  // Each comparison must come out true for exactly the style the call names: with tagStyle set,
  // the tag values equal the expected ones and the text values do not.
  EXPECT_EQ(tagValues(control) == GetParam().expected, GetParam().tagStyle);
  EXPECT_EQ(textValues(control) == GetParam().expected, !GetParam().tagStyle);
  // The style not named must also be unchanged, not merely different from the expected one.
  if (GetParam().tagStyle)
    EXPECT_EQ(textValues(control), textBefore);
  else
    EXPECT_EQ(tagValues(control), tagBefore);
}

// What SetFont stores when name, size and flags are left out. It differs from the fixture's text
// style, also Arial 10, by the italic flag alone, and that is enough for the comparisons to tell
// them apart.
const FontStyleValues kArial10{"Arial", 10, 0, 0, 0};

// The first argument picks the style: -1 means the tag style, while 0 and also 1 mean the text
// style. Sizes are converted to whole numbers, so 12.4 gives 12 and " 14 " gives 14.
INSTANTIATE_TEST_SUITE_P(
    Calls, SetFontTest,
    ::testing::Values(
        SetFontCase{"NoArguments", [](HTMLTextBox& c) { c.SetFont(); }, true, kArial10},
        SetFontCase{"False", [](HTMLTextBox& c) { c.SetFont(0); }, false, kArial10},
        SetFontCase{"OneIsNotTrue", [](HTMLTextBox& c) { c.SetFont(1); }, false, kArial10},
        SetFontCase{"MissingArguments",
                    [](HTMLTextBox& c) { c.SetFont(-1, Variant::missing(), Variant::missing()); },
                    true, kArial10},
        SetFontCase{"SizeRoundsToInteger",
                    [](HTMLTextBox& c) { c.SetFont(-1, Variant("Verdana"), Variant(12.4)); },
                    true,
                    {"Verdana", 12, 0, 0, 0}},
        SetFontCase{"SizeAsText",
                    [](HTMLTextBox& c) { c.SetFont(0, Variant("Tahoma"), Variant(" 14 ")); },
                    false,
                    {"Tahoma", 14, 0, 0, 0}},
        SetFontCase{"NumberAsName",
                    [](HTMLTextBox& c) { c.SetFont(-1, Variant(9.75), Variant(int16_t{8})); },
                    true,
                    {"9.75", 8, 0, 0, 0}},
        SetFontCase{"BooleansStoredUnchanged",
                    [](HTMLTextBox& c) {
                      // The flags 1, -1 and 2 are kept as passed and not brought to 0 or -1.
                      c.SetFont(-1, Variant("Georgia"), Variant(int16_t{9}), 1, -1, 2);
                    },
                    true,
                    {"Georgia", 9, 1, -1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// SetFont stores the name, then the size, then the flags, and undoes nothing when a step fails.
TEST_F(SourceBoxTest, SetFontWithBadSizeKeepsTheNewName) {
  EXPECT_EQ(
      errorNumberOf([&] { control.SetFont(-1, Variant("Verdana"), Variant("big"), -1, -1, -1); }),
      err::kTypeMismatch);
  // Only the name is new: 12 and the flags -1, 0, -1 come from the fixture, though the call asked
  // for italic.
  EXPECT_EQ(tagValues(control), (FontStyleValues{"Verdana", 12, -1, 0, -1}));
  // 40000 is a valid number but does not fit the 16-bit size field, whose largest value is 32767.
  EXPECT_EQ(errorNumberOf([&] { control.SetFont(0, Variant("Tahoma"), Variant(int32_t{40000})); }),
            err::kOverflow);
  EXPECT_EQ(textValues(control), (FontStyleValues{"Tahoma", 10, 0, -1, 0}));
  // Here the name itself cannot be converted, so the name from the call before stays.
  EXPECT_EQ(errorNumberOf([&] { control.SetFont(0, Variant::null()); }), err::kInvalidUseOfNull);
  EXPECT_EQ(textValues(control).font, "Tahoma");
}

TEST_F(SourceBoxTest, SetFontUsesTheHostsDecimalSeparator) {
  // A number given as the font name becomes text by way of the host, so its separator shows in the
  // stored name.
  host.setDecimalSeparator(",");
  control.SetFont(-1, Variant(9.75));
  EXPECT_EQ(control.TagFont, "9,75");
}

// --- code

TEST_F(SourceBoxTest, SetHTMLCodeReplacesTextAndGetHTMLCodeReadsIt) {
  control.SetHTMLCode("old text");
  // Leaves a selection behind, so the checks below show that SetHTMLCode replaces all the text and
  // not just the selected part.
  control.SelectText(Variant(int32_t{1}), Variant(int32_t{3}));
  control.SetHTMLCode("<p>\r\n\xC3\xA9</p>");
  EXPECT_EQ(control.GetHTMLCode(), "<p>\n\xC3\xA9</p>");
  // The caret ends after the last character, counted in characters: CR LF is stored as one line
  // end and the two bytes of the accented letter are one character, which makes 9.
  EXPECT_EQ(control.box().SelStart(), 9);
  EXPECT_EQ(control.box().SelLength(), 0);
  EXPECT_EQ(stylePicture(), "TTxxxTTTx");
}

TEST_F(SourceBoxTest, SetHTMLCodeWhosePassFailsKeepsTheText) {
  // A size above the box's limit of 1638 makes the pass fail at the first character that needs the
  // tag style. In "a<b" the "a" is painted before that, and the text was stored before the pass
  // began.
  control.TagFontSize = 2000;
  EXPECT_EQ(errorNumberOf([&] { control.SetHTMLCode("a<b"); }), err::kInvalidPropertyValue);
  EXPECT_EQ(control.GetHTMLCode(), "a<b");
  EXPECT_EQ(styleAt(control.box(), 0), textStyle());
}

// --- selection

TEST_F(SourceBoxTest, SelectTextSelectsUpToTheEnd) {
  control.SetHTMLCode("abcdefg");
  // The second argument is the position after the last selected character, not a length: 2 to 5
  // covers positions 2, 3 and 4.
  control.SelectText(Variant(int32_t{2}), Variant(int32_t{5}));
  EXPECT_EQ(control.box().SelText(), "cde");
  EXPECT_EQ(control.GetSelStart(), Variant(int32_t{2}));
  EXPECT_EQ(control.GetSelEnd(), Variant(int32_t{5}));
}

TEST_F(SourceBoxTest, SelectTextWithEqualEndsLeavesACaret) {
  control.SetHTMLCode("abcdefg");
  control.SelectText(Variant(int32_t{3}), Variant(int32_t{3}));
  EXPECT_EQ(control.box().SelLength(), 0);
  EXPECT_EQ(control.GetSelStart(), Variant(int32_t{3}));
  EXPECT_EQ(control.GetSelEnd(), control.GetSelStart());
}

TEST_F(SourceBoxTest, SelectTextTakesNumbersAsText) {
  control.SetHTMLCode("abcdefg");
  control.SelectText(Variant("1"), Variant("4"));
  EXPECT_EQ(control.box().SelText(), "bcd");
}

TEST_F(SourceBoxTest, SelectTextAgainSelectsWhatWasSelected) {
  control.SetHTMLCode("abcdefg");
  control.SelectText(Variant(int32_t{1}), Variant(int32_t{6}));
  const Variant start = control.GetSelStart(), end = control.GetSelEnd();
  // Drops the selection first, so the last check can only pass if the two saved values bring it
  // back.
  control.box().setSelStart(0);
  control.SelectText(start, end);
  EXPECT_EQ(control.box().SelText(), "bcdef");
}

TEST_F(SourceBoxTest, SelectTextPastTheEndGivesTheCaretAtTheEnd) {
  control.SetHTMLCode("abc");
  // Position 10 is clipped to the end at 3, and no characters are left there to select.
  control.SelectText(Variant(int32_t{10}), Variant(int32_t{20}));
  EXPECT_EQ(control.GetSelStart(), Variant(int32_t{3}));
  EXPECT_EQ(control.GetSelEnd(), Variant(int32_t{3}));
}

// The start is written before the length, and 2 - 5 gives a negative length, which the box
// rejects. The caret therefore stays at the new start.
TEST_F(SourceBoxTest, SelectTextWithEndBeforeStartFailsAfterTheStart) {
  control.SetHTMLCode("abcdefg");
  EXPECT_EQ(errorNumberOf([&] { control.SelectText(Variant(int32_t{5}), Variant(int32_t{2})); }),
            err::kInvalidPropertyValue);
  EXPECT_EQ(control.GetSelStart(), Variant(int32_t{5}));
  EXPECT_EQ(control.box().SelLength(), 0);
}

TEST_F(SourceBoxTest, SelectTextWithBadEndKeepsTheNewStart) {
  control.SetHTMLCode("abcdefg");
  // The end is converted only after the start has been written, so a bad end still moves the caret
  // to 4.
  EXPECT_EQ(errorNumberOf([&] { control.SelectText(Variant(int32_t{4}), Variant("end")); }),
            err::kTypeMismatch);
  EXPECT_EQ(control.GetSelStart(), Variant(int32_t{4}));
  // A bad start fails before anything is written, so the caret stays where the call before left
  // it.
  EXPECT_EQ(errorNumberOf([&] { control.SelectText(Variant("start"), Variant(int32_t{1})); }),
            err::kTypeMismatch);
  EXPECT_EQ(control.GetSelStart(), Variant(int32_t{4}));
}

// --- variables the control does not use

TEST_F(SourceBoxTest, TagCountAndAboutInfluenceNothing) {
  control.TagCount = 7;
  // An object is the value least like the empty one it starts with; the pass must neither read it
  // nor replace it.
  control.about = Variant(std::make_shared<Object>());
  control.SetHTMLCode("<b>c");
  EXPECT_EQ(stylePicture(), "TTxx");
  EXPECT_EQ(control.TagCount, 7);
  EXPECT_TRUE(control.about.isObject());
}

}  // namespace
}  // namespace corvane::testing

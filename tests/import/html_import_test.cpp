// The import of HTML text: what lands in the box, character by character.
#include <functional>

#include "import/import_fixture.h"

namespace corvane::import_test {
namespace {

// The worked example: size and right alignment from the start, one bold letter, a coloured word.
TEST_F(ImportTest, WorkedExample) {
  SetHTMLCode(box,
              "<font size=2><P ALIGN=right>Caf&eacute; <b>y</b> <font color=#FF8000>t&eacute;"
              "</font>");
  ASSERT_EQ(box.Text(), "Caf\u00E9 y t\u00E9");
  CharacterFormat expected = plain;
  expected.fontSize = 10;
  expected.alignment = kAlignRight;
  for (int32_t p = 0; p <= 4; ++p) EXPECT_EQ(formatAt(box, p), expected) << "at " << p;
  CharacterFormat bold = expected;
  bold.bold = true;
  EXPECT_EQ(formatAt(box, 5), bold);
  EXPECT_EQ(formatAt(box, 6), expected);
  expected.color = 0x0080FF;
  EXPECT_EQ(formatAt(box, 7), expected);
  EXPECT_EQ(formatAt(box, 8), expected);
}

TEST_F(ImportTest, LastCharacterStaysSelected) {
  SetHTMLCode(box, "<b>Caf&eacute;</b>");
  EXPECT_EQ(box.SelStart(), 3);
  EXPECT_EQ(box.SelLength(), 1);
}

// One row of the table of inputs: the whole HTML, the text it gives, and the format of every
// character as a change to `plain` plus one switch letter per character ('.' none, b, u, i, s).
struct ImportCase {
  const char* name;
  std::string html;
  std::string text;
  std::string switches;  // empty: no switch anywhere
  std::function<void(CharacterFormat&)> change = [](CharacterFormat&) {};
};

class ImportCases : public ImportTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportCases, GiveTextAndFormat) {
  const ImportCase& c = GetParam();
  SetHTMLCode(box, c.html);
  ASSERT_EQ(box.Text(), c.text);
  const int32_t n = length(c.text);
  for (int32_t p = 0; p < n; ++p) {
    CharacterFormat expected = plain;
    c.change(expected);
    const char letter = c.switches.empty() ? '.' : c.switches[static_cast<size_t>(p)];
    expected.bold = letter == 'b';
    expected.underline = letter == 'u';
    expected.italic = letter == 'i';
    expected.strikeThru = letter == 's';
    EXPECT_EQ(formatAt(box, p), expected) << "at " << p;
  }
}

auto alignment(int32_t a) {
  return [a](CharacterFormat& f) { f.alignment = a; };
}
auto color(int32_t c) {
  return [c](CharacterFormat& f) { f.color = c; };
}
auto size(double points) {
  return [points](CharacterFormat& f) { f.fontSize = points; };
}
auto font(std::string name) {
  return [name](CharacterFormat& f) { f.fontName = name; };
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImportCases,
    ::testing::Values(
        ImportCase{"UnclosedBracketIsDropped", "a<b", "ab", ""},
        ImportCase{"EmptyTagIsDropped", "a<>b", "ab", ""},
        ImportCase{"ClosingBracketAloneIsText", "a>b", "a>b", ""},
        ImportCase{"FirstClosingBracketEndsTag", "<b<i>x", "x", ""},
        ImportCase{"DecodedBracketsOpenATag", "a &lt;b&gt; c", "a  c", "..bb"},
        ImportCase{"DecodedBracketWithoutClose", "x &lt; y", "x  y", ""},
        ImportCase{"UpperCaseTag", "<B>x</B>", "x", "b"},
        ImportCase{"TagWithSpaceIsDropped", "<b >x", "x", ""},
        ImportCase{"StrongIsDropped", "<strong>x", "x", ""},
        ImportCase{"NoNestingCount", "<b><b>x</b>y", "xy", "b."},
        ImportCase{"Underline", "<u>x</u>y", "xy", "u."},
        ImportCase{"Italic", "<i>x</i>y", "xy", "i."},
        ImportCase{"StrikeThrough", "<s>x</s>", "x", "s"},
        ImportCase{"StrikeTagIsDropped", "<strike>x</strike>", "x", ""},
        ImportCase{"BreakGivesNoLineEnd", "a<br>b", "ab", ""},
        ImportCase{"CommentIsDropped", "a<!-- b -->c", "ac", ""},
        ImportCase{"QuotesDoNotProtectBracket", "<font face=\"a>b\">x", "b\">x", "", font("a")},
        ImportCase{"AlignCenter", "<p align=center>x</p><p>y", "xy", "", alignment(kAlignCenter)},
        ImportCase{"AlignUpperCase", "<P ALIGN=CENTER>x", "x", "", alignment(kAlignCenter)},
        ImportCase{"AlignQuotedRight", "<p align=\"right\">x", "x", "", alignment(kAlignRight)},
        ImportCase{"AlignLeftAfterRight", "<p align=right><p align=left>x", "x", ""},
        ImportCase{"AlignSingleQuotes", "<p align='center'>x", "x", ""},
        ImportCase{"AlignJustify", "<p align=justify>x", "x", ""},
        ImportCase{"AlignSecondAttribute", "<p align=center style=x>x", "x", ""},
        ImportCase{"AlignSpacedIsDropped", "<p align = center>x", "x", ""},
        ImportCase{"ColorRed", "<font color=#FF0000>x", "x", "", color(255)},
        ImportCase{"ColorQuoted", "<font color=\"#00ff00\">x", "x", "", color(0x00FF00)},
        ImportCase{"ColorThreeDigits", "<font color=#fff>x", "x", "", color(0xFFFFF)},
        ImportCase{"SizeTakesInColor", "<font size=3 color=#ff0000>x", "x", ""},
        ImportCase{"FaceWithSpaces", "<font face=Times New Roman>x", "x", "",
                   font("times new roman")},
        ImportCase{"FaceTakesInSize", "<font face=Arial size=2>x", "x", "", font("arial size=2")},
        ImportCase{"FaceQuoted", "<font face=\"Verdana\">x", "x", "", font("verdana")},
        ImportCase{"FaceDecoded", "<font face=Caf&eacute;>x", "x", "", font("caf\u00E9")},
        ImportCase{"FaceQuotEntity", "<font face=&quot;Courier&quot;>x", "x", "", font("courier")},
        ImportCase{"SizeZero", "<font size=0>x", "x", ""},
        ImportCase{"SizePlusOne", "<font size=+1>x", "x", ""},
        ImportCase{"SizeEight", "<font size=8>x", "x", ""},
        ImportCase{"SizeOne", "<font size=1>x", "x", "", size(8)},
        ImportCase{"SizeFourQuoted", "<font size=\"4\">x", "x", "", size(18)},
        ImportCase{"SizeSeven", "<font size=7>x", "x", "", size(72)},
        ImportCase{"SizeKeptByLaterTags", "<font size=5></font><font face=x></p>y", "y", "",
                   [](CharacterFormat& f) { f.fontSize = 28, f.fontName = "x"; }},
        ImportCase{"TwoSpacesAfterFont", "<font  size=2>x", "x", ""},
        ImportCase{"SpaceBeforeEquals", "<font size =2>x", "x", ""},
        ImportCase{"UnknownAttribute", "<font style=bold>x", "x", ""},
        ImportCase{"FontAloneIsDropped", "<font>x", "x", ""},
        ImportCase{"EntitiesInText", "Caf&eacute; &amp; t&eacute;", "Caf\u00E9 & t\u00E9", ""},
        ImportCase{"EscapedEntityOpensTag", "&amp;lt;b>x", "x", "b"},
        ImportCase{"UpperCaseEntityStays", "&AMP;", "&AMP;", ""},
        ImportCase{"NbspIsSpace", "a&nbsp;b", "a b", ""},
        ImportCase{"SpacesAndTabsKept", " a \t b ", " a \t b ", ""},
        ImportCase{"InvalidUtf8IsReplacement",
                   "a\xFF"
                   "b",
                   "a\uFFFD"
                   "b",
                   ""}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

// The switches are independent of each other: all four on one character.
TEST_F(ImportTest, SwitchesCombine) {
  SetHTMLCode(box, "<b><i><u><s>x</i>y");
  CharacterFormat all = plain;
  all.bold = all.italic = all.underline = all.strikeThru = true;
  EXPECT_EQ(formatAt(box, 0), all);
  all.italic = false;
  EXPECT_EQ(formatAt(box, 1), all);
}

// Lower-casing touches A to Z only: a non-ASCII capital in a face keeps its case.
TEST_F(ImportTest, FaceLowerCasesAsciiOnly) {
  SetHTMLCode(box, "<FONT FACE=\u00C9COLE>x");
  EXPECT_EQ(formatAt(box, 0).fontName, "\u00C9cole");
}

TEST_F(ImportTest, EmptyHtmlEmptiesTheBox) {
  box.setText("old content");
  SetHTMLCode(box, "");
  EXPECT_EQ(box.Text(), "");
}

TEST_F(ImportTest, OnlyTagsLeaveTheBoxEmpty) {
  box.setText("old content");
  SetHTMLCode(box, "<b><p align=center><font size=7></font>");
  EXPECT_EQ(box.Text(), "");
}

// Nothing of the formatting state is carried from one call to the next. Size and colour are
// the box's: the import writes 0 and -1 for them, which change nothing, so "y" keeps the format
// that emptying the box left pending (that of the old first character).
TEST_F(ImportTest, EveryCallStartsFromTheInitialState) {
  SetHTMLCode(box, "<b><i><font size=7><font color=#ff0000><font face=verdana><p align=right>x");
  SetHTMLCode(box, "y");
  EXPECT_EQ(box.Text(), "y");
  CharacterFormat expected = plain;
  expected.fontSize = 72;
  expected.color = 255;
  EXPECT_EQ(formatAt(box, 0), expected);
}

// The default font name is read from the box's Font at the start of each call.
TEST_F(ImportTest, FontNameComesFromTheBoxFont) {
  box.setFont(BoxFont{"Courier New", 12});
  SetHTMLCode(box, "x");
  EXPECT_EQ(formatAt(box, 0).fontName, "Courier New");
}

}  // namespace
}  // namespace corvane::import_test

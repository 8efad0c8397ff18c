// What the export writes for the text, the attributes, the fonts and the alignment it reads.
#include <gtest/gtest.h>

#include "core/font_tag.h"
#include "export_fixture.h"
#include "overriding_box.h"

namespace corvane::testing {
namespace {

// The font tag every export of plain 10-point Arial content begins with.
constexpr std::string_view kArial10 = "</font><font size=\"0\" face=\"Arial\">";

std::string wrapped(std::string_view body) {
  return "<p>" + std::string(kArial10) + std::string(body) + "</p>";
}

class ExportText : public ExportTest {};

// --- special characters

struct SpecialCase {
  const char* name;
  const char* text;
  const char* html;
};

class SpecialCharacters : public ExportTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialCharacters, OneCharacterContent) {
  setContent(GetParam().text);
  EXPECT_EQ(html(), wrapped(std::string(GetParam().html) + "<br>"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpecialCharacters,
    ::testing::Values(SpecialCase{"Quote", "\"", "&quot;"}, SpecialCase{"Ampersand", "&", "&amp;"},
                      SpecialCase{"Copyright", "\xC2\xA9", "&copy;"},
                      SpecialCase{"SmallA", "\xC3\xA1", "&aacute;"},
                      SpecialCase{"SmallE", "\xC3\xA9", "&eacute;"},
                      SpecialCase{"SmallI", "\xC3\xAD", "&iacute;"},
                      SpecialCase{"SmallO", "\xC3\xB3", "&oacute;"},
                      SpecialCase{"SmallU", "\xC3\xBA", "&uacute;"},
                      SpecialCase{"CapitalA", "\xC3\x81", "&Aacute;"},
                      SpecialCase{"CapitalE", "\xC3\x89", "&Eacute;"},
                      SpecialCase{"CapitalI", "\xC3\x8D", "&Iacute;"},
                      SpecialCase{"CapitalO", "\xC3\x93", "&Oacute;"},
                      SpecialCase{"CapitalU", "\xC3\x9A", "&Uacute;"},
                      SpecialCase{"SmallN", "\xC3\xB1", "&ntilde;"},
                      SpecialCase{"LessThan", "<", "&lt;"}, SpecialCase{"GreaterThan", ">", "&gt;"},
                      // These pass unchanged.
                      SpecialCase{"CapitalNTilde", "\xC3\x91", "\xC3\x91"},
                      SpecialCase{"SmallUDiaeresis", "\xC3\xBC", "\xC3\xBC"},
                      SpecialCase{"Apostrophe", "'", "'"}, SpecialCase{"Space", " ", " "},
                      SpecialCase{"NoBreakSpace", "\xC2\xA0", "\xC2\xA0"},
                      SpecialCase{"Euro", "\xE2\x82\xAC", "\xE2\x82\xAC"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpecialCodesCase {
  const char* name;
  Variant value;
  bool applied;
};

class SpecialCodesParameter : public ExportTest,
                              public ::testing::WithParamInterface<SpecialCodesCase> {};

// Only exactly true (-1) applies the table; without it "<", ">" and "&" go out as they are and
// no "<br>" is written, not even for the line ends.
TEST_P(SpecialCodesParameter, AppliesTheTableOnlyWhenExactlyTrue) {
  setContent("<a>\n&");
  ExportOptions options;
  options.SpecialCodes = GetParam().value;
  EXPECT_EQ(html(options),
            GetParam().applied ? wrapped("&lt;a&gt;<br>&amp;<br>") : wrapped("<a>&"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, SpecialCodesParameter,
    ::testing::Values(SpecialCodesCase{"Omitted", Variant::missing(), true},
                      SpecialCodesCase{"True", Variant::boolean(true), true},
                      SpecialCodesCase{"IntegerMinusOne", Variant(int16_t{-1}), true},
                      SpecialCodesCase{"TextTrue", Variant("True"), true},
                      SpecialCodesCase{"False", Variant::boolean(false), false},
                      SpecialCodesCase{"One", Variant(int16_t{1}), false},
                      SpecialCodesCase{"BooleanTwo", Variant::booleanValue(2), false},
                      SpecialCodesCase{"Null", Variant::null(), false},
                      SpecialCodesCase{"Empty", Variant(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportText, SpecialCodesThatIsNoBooleanFailsWithTypeMismatch) {
  setContent("a");
  ExportOptions options;
  options.SpecialCodes = Variant("maybe");
  try {
    run(options);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kTypeMismatch);
  }
  EXPECT_EQ(events.count("RTF2HTMLEnd"), 0u);
}

// --- character attributes

struct AttributeCase {
  const char* name;
  ExportTest::Setter setter;
  const char* open;
  const char* close;
};

class CharacterAttributes : public ExportTest,
                            public ::testing::WithParamInterface<AttributeCase> {};

// "abc" with the attribute on b: opened before b, closed before c.
TEST_P(CharacterAttributes, OpensAndClosesAroundTheRun) {
  setContent("abc");
  format(1, 1, GetParam().setter, Variant::boolean(true));
  EXPECT_EQ(html(), wrapped(std::string("a") + GetParam().open + "b" + GetParam().close + "c<br>"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CharacterAttributes,
    ::testing::Values(AttributeCase{"Bold", &RichTextBox::setSelBold, "<b>", "</b>"},
                      AttributeCase{"Italic", &RichTextBox::setSelItalic, "<i>", "</i>"},
                      AttributeCase{"Underline", &RichTextBox::setSelUnderline, "<u>", "</u>"},
                      AttributeCase{"StrikeThru", &RichTextBox::setSelStrikeThru, "<strike>",
                                    "</strike>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportText, OpensAndClosesInTestOrder) {
  setContent("abc");
  format(1, 1, &RichTextBox::setSelBold, Variant::boolean(true));
  format(1, 1, &RichTextBox::setSelItalic, Variant::boolean(true));
  format(1, 1, &RichTextBox::setSelStrikeThru, Variant::boolean(true));
  // The closing tags follow the test order too, not the reverse of the opening order.
  EXPECT_EQ(html(), wrapped("a<b><i><strike>b</b></i></strike>c<br>"));
}

TEST_F(ExportText, RunThatReachesTheEndStaysOpen) {
  setContent("ab");
  format(1, 1, &RichTextBox::setSelUnderline, Variant::boolean(true));
  EXPECT_EQ(html(), wrapped("a<u>b<br>"));
}

TEST_F(ExportText, BulletedParagraphGetsListItemTags) {
  setContent("ab\ncd\nef");
  format(3, 1, &RichTextBox::setSelBullet, Variant::boolean(true));
  // The line end at 5 belongs to the bulleted paragraph; "e" closes the item.
  EXPECT_EQ(html(), wrapped("ab<br><li>cd<br></li>ef<br>"));
}

TEST_F(ExportText, AttributeTagsComeBeforeTheFirstFontTag) {
  setContent("a");
  format(0, 1, &RichTextBox::setSelItalic, Variant::boolean(true));
  format(0, 1, &RichTextBox::setSelAlignment, Variant(int32_t{kAlignRight}));
  EXPECT_EQ(html(), "<p><i>" + std::string(kArial10) + "</p><p align=\"right\">a<br></p>");
}

// --- font tags

struct FontCase {
  const char* name;
  const char* face;  // of the second character
  float size;
  const char* tag;  // written before it
};

class FontTags : public ExportTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontTags, ChangeAtTheSecondCharacter) {
  setContent("ab");
  format(1, 1, &RichTextBox::setSelFontName, Variant(GetParam().face));
  format(1, 1, &RichTextBox::setSelFontSize, Variant(GetParam().size));
  EXPECT_EQ(html(), wrapped(std::string("a") + GetParam().tag + "b<br>"));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FontTags,
    ::testing::Values(FontCase{"Unchanged", "Arial", 10, ""},
                      FontCase{"FaceAndSize", "Verdana", 14,
                               "</font><font size=\"2\" face=\"Verdana\">"},
                      FontCase{"FaceOnly", "Verdana", 10, "</font><font face=\"Verdana\">"},
                      FontCase{"SizeOnly", "Arial", 22, "</font><font size=\"6\">"},
                      FontCase{"FaceInOtherCase", "arial", 10, "</font><font face=\"arial\">"},
                      FontCase{"FractionalSize", "Arial", 9.75f, "</font><font size=\"-0.125\">"}),
    [](const auto& info) { return std::string(info.param.name); });

// A face named in a document cannot end the attribute and inject markup; the comparison still
// sees the name as the box reports it.
TEST_F(ExportText, FaceNameIsWrittenAsAnAttributeValue) {
  setContent("ab", "x\"><script>&");
  format(1, 1, &RichTextBox::setSelFontName, Variant("x\"><script>&"));
  EXPECT_EQ(html(),
            "<p></font><font size=\"0\" face=\"x&quot;&gt;&lt;script&gt;&amp;\">ab<br></p>");
}

TEST(FontSizeNumber, FollowsTheSizeTable) {
  const std::vector<std::pair<double, std::string>> table{
      {8, "-1"}, {9, "-0.5"}, {9.75, "-0.125"}, {10, "0"}, {11, "0.5"}, {12, "1"},  {14, "2"},
      {16, "3"}, {18, "4"},   {20, "5"},        {22, "6"}, {24, "7"},   {36, "13"}, {72, "31"}};
  for (const auto& [points, number] : table)
    EXPECT_EQ(fontSizeNumber(points), number) << points << " points";
  EXPECT_EQ(fontSizeNumber(9.75, ","), "-0,125");
}

TEST_F(ExportText, SizeNumberUsesTheHostsDecimalSeparator) {
  host.setDecimalSeparator(",");
  setContent("a", "Arial", 9.75f);
  EXPECT_EQ(html(), "<p></font><font size=\"-0,125\" face=\"Arial\">a<br></p>");
}

// A size that a Single cannot hold exactly is taken as its text shows it.
TEST_F(ExportText, SizeNumberOfTwentiethsHasNoBinaryNoise) {
  setContent("a", "Arial", 9.05f);
  EXPECT_EQ(html(), "<p></font><font size=\"-0.475\" face=\"Arial\">a<br></p>");
}

TEST_F(ExportText, EverySizeChangeGetsItsTagAlsoAmongManySizes) {
  setContent(std::string(100, 'x'));
  std::string expected = "<p>";
  for (int i = 0; i < 100; ++i) {
    const float size = 10 + static_cast<float>(i % 45) / 2;
    format(i, 1, &RichTextBox::setSelFontSize, Variant(size));
    expected +=
        i == 0 ? std::string(kArial10) : "</font><font size=\"" + fontSizeNumber(size) + "\">";
    expected += 'x';
  }
  EXPECT_EQ(html(), expected + "<br></p>");
}

// --- alignment

TEST_F(ExportText, AlignmentTagWhereTheParagraphAlignmentChanges) {
  setContent("a\nb\nc\nd");
  format(0, 1, &RichTextBox::setSelAlignment, Variant(int32_t{kAlignCenter}));
  format(4, 3, &RichTextBox::setSelAlignment, Variant(int32_t{kAlignRight}));
  EXPECT_EQ(html(), "<p>" + std::string(kArial10) +
                        "</p><p align=\"center\">a<br>"
                        "</p><p align=\"left\">b<br>"
                        "</p><p align=\"right\">c<br>d<br></p>");
}

// --- the collapse of line breaks

struct CollapseCase {
  const char* name;
  const char* content;
  const char* body;
};

class CollapseLineBreaks : public ExportTest, public ::testing::WithParamInterface<CollapseCase> {};

// Every line end reads as the empty text and so does the position past the end.
TEST_P(CollapseLineBreaks, OnePassFromLeftToRight) {
  setContent(GetParam().content);
  EXPECT_EQ(html(), wrapped(GetParam().body));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CollapseLineBreaks,
    ::testing::Values(CollapseCase{"Two", "\n", "<br><br>"}, CollapseCase{"Three", "\n\n", "<br>"},
                      CollapseCase{"Four", "\n\n\n", "<br><br>"},
                      CollapseCase{"Five", "\n\n\n\n", "<br><br><br>"},
                      CollapseCase{"Six", "\n\n\n\n\n", "<br><br>"},
                      CollapseCase{"Seven", "\n\n\n\n\n\n", "<br><br><br>"},
                      CollapseCase{"SeparatedByText", "\n\nx\n\n", "<br><br>x<br>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tags typed as text: with the special codes they are text and stay; without them the HTML holds
// them as they are, and the collapse applies to them as to the codes of line ends.
TEST_F(ExportText, CollapseTakesTypedBreaksOnlyWithoutSpecialCodes) {
  setContent("a<br><br><br>b<br><br>c");
  EXPECT_EQ(html(), wrapped("a&lt;br&gt;&lt;br&gt;&lt;br&gt;b&lt;br&gt;&lt;br&gt;c<br>"));
  ExportOptions noCodes;
  noCodes.SpecialCodes = Variant::boolean(false);
  EXPECT_EQ(html(noCodes), wrapped("a<br>b<br><br>c"));
}

// A tag between two line ends keeps them apart.
TEST_F(ExportText, TagBetweenLineBreaksKeepsThemApart) {
  setContent("\n\n\n");
  format(1, 1, &RichTextBox::setSelBold, Variant::boolean(true));
  EXPECT_EQ(html(), wrapped("<br><b><br></b><br><br>"));
}

// --- answers of no single value, and what the export leaves in the box

class ExportWithOverrides : public ExportTest {
 protected:
  OverridingBox overriding{box};
};

TEST_F(ExportWithOverrides, NullReadsCountAsNotSetAndUnchanged) {
  setContent("abc");
  bold(0, 3);
  format(0, 3, &RichTextBox::setSelAlignment, Variant(int32_t{kAlignCenter}));
  overriding.readOverride = [](std::string_view attribute,
                               int32_t start) -> std::optional<Variant> {
    if (start != 1 || attribute == "SelItalic") return std::nullopt;
    return Variant::null();
  };
  // At b: bold Null closes the run; the Null face, size and alignment change nothing.
  EXPECT_EQ(runOn(overriding).stringValue(),
            "<p><b>" + std::string(kArial10) + "</p><p align=\"center\">a</b>b<b>c<br></p>");
}

TEST_F(ExportWithOverrides, TextOfSeveralCharactersPassesUnchanged) {
  setContent("abc");
  overriding.textOverride = [](int32_t start) -> std::optional<std::string> {
    if (start == 1) return std::string("&<");
    return std::nullopt;
  };
  EXPECT_EQ(runOn(overriding).stringValue(), wrapped("a&<c<br>"));
}

TEST_F(ExportWithOverrides, ChangesNothingButTheSelection) {
  setContent("ab\ncd");
  bold(1, 2);
  const std::string before = box.Text();

  runOn(overriding);

  EXPECT_TRUE(overriding.changes.empty()) << overriding.changes.front();
  EXPECT_EQ(overriding.wholeTextReads, 0) << "Total and the end come from TextLength";
  EXPECT_EQ(box.Text(), before);
  EXPECT_EQ(box.SelStart(), 5) << "the caret stands at the end";
  EXPECT_EQ(box.SelLength(), 0);
}

}  // namespace
}  // namespace corvane::testing

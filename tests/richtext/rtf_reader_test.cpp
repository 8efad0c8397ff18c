// The constructs real files use, each in a small file of its own.
#include <gtest/gtest.h>

#include <string>

#include "core/utf8.h"
#include "richtext/rtf.h"

namespace corvane::richtext {
namespace {

// The document's text with one "\n" between paragraphs, as the box's Text reads it.
std::string plainText(const StyledText& text) {
  std::u32string out;
  for (size_t i = 0; i < text.paragraphs.size(); ++i) {
    // The line end goes between paragraphs, so "a\n" stands for two paragraphs with the second one
    // empty, and "" for a single empty one.
    if (i > 0) out.push_back(U'\n');
    for (const StyledRun& run : text.paragraphs[i].runs) out += run.text;
  }
  return utf8::encode(out);
}

// Puts the body behind a header with Arial as font 0, the default, and Courier New as font 1. The
// colour table opens with an empty entry, so \cf1 is the red one. The closing brace is added here,
// so a body has to balance its own groups.
std::string wrap(const std::string& body) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
         "{\\colortbl;\\red255\\green0\\blue0;}" +
         body + "}";
}

// file is a complete RTF file and not just a body, because the code page cases need headers that
// wrap does not give.
struct TextCase {
  const char* name;
  std::string file;
  std::string expected;
};

const TextCase kTextCases[] = {
    {"UnicodeWithQuestionMarkFallback", wrap("caf\\u233?s"), "cafés"},
    {"UnicodeWithHexFallback", wrap("caf\\u233\\'e9s"), "cafés"},
    {"UnicodeAbove32767Negative", wrap("\\u-30050?"), "語"},
    {"UnicodeAbove32767Positive", wrap("\\u35486?"), "語"},
    {"UnicodeSkipTwo", wrap("\\uc2\\u26085\\'93\\'fa!"), "日!"},
    {"UnicodeSkipZero", wrap("\\uc0\\u26085 !"), "日!"},
    {"UnicodeSkipCountsControlWords", wrap("\\uc1\\u8226\\bullet x"), "•x"},
    {"UnicodeFallbackEndsAtBrace", wrap("{\\uc3\\u233}x"), "éx"},
    {"UnicodeSkipIsScopedToItsGroup", wrap("{\\uc0 a}\\u233?"), "aé"},
    {"SurrogatePair", wrap("\\u-10179?\\u-8704?"), "😀"},
    {"SurrogatePairAcrossUcChange", wrap("\\uc0 \\u55357\\uc1 \\u56832\\'3f"), "😀"},
    {"LoneSurrogate", wrap("\\u-10179?x"), "\xEF\xBF\xBDx"},
    {"TwoHighSurrogates", wrap("\\u-10179?\\u-10179?\\u-8704?"), "\xEF\xBF\xBD😀"},
    {"AnsiCodePage1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", "При"},
    {"AnsiCodePageForFontWithoutCharset",
     "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0 Arial;}}\\f0 \\'c1\\'e2}", "Αβ"},
    {"FontCharsetBeatsAnsiCodePage",
     "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'c6}", "Ж"},
    {"UnicodeWithoutAnsiCodePage", "{\\rtf1 \\u1046?}", "Ж"},
    {"DoubleByteTrailByteIsABrace",
     "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'96\\'7b}", "本"},
    {"UnknownCodePageFallsBackToCp1252", "{\\rtf1\\ansi\\ansicpg99999 \\'e9\\'80}", "é€"},
    {"RawLineBreaksIgnored", wrap("wr\r\nap\nped"), "wrapped"},
    {"SpaceAfterRawLineBreakIsText", wrap("two\r\n words"), "two words"},
    {"ControlWordDelimiterSpaceIsConsumed", wrap("\\b  bold\\b0 x"), " boldx"},
    {"Escapes", wrap("back\\\\slash \\{x\\}"), "back\\slash {x}"},
    {"SpecialCharacters", wrap("a\\tab b\\bullet\\emdash\\~c\\ldblquote"),
     "a\tb•—\xC2\xA0"
     "c“"},
    {"LineIsALineEnd", wrap("a\\line b"), "a\nb"},
    {"ParThatStandsLastAddsNoLineEnd", wrap("a\\par b\\par"), "a\nb"},
    {"EmptyParagraphBeforeTheLastPar", wrap("a\\par\\par"), "a\n"},
    {"TextAfterTheLastPar", wrap("a\\par b"), "a\nb"},
    {"ParagraphsInTheirOwnGroups", wrap("{\\pard a\\par}{\\pard b\\par}"), "a\nb"},
    {"EscapedLineBreakIsAPar", wrap("a\\\nb"), "a\nb"},
    {"EmptyDocument", "{\\rtf1}", ""},
    {"StarDestinationsSkippedAnywhere",
     wrap("a{\\*\\unknown b{c}}d{\\*\\pgdsctbl{\\pgdsc0 Page;}}"), "ad"},
    {"KnownDestinationsSkippedWithoutStar",
     wrap("{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\listtable{\\list{\\listname L;}}}"
          "{\\listoverridetable{\\listoverride\\ls1}}{\\header H}x{\\footnote F}"),
     "x"},
    {"LabelTextSkipped", wrap("{\\pntext\\'b7\\tab}{\\listtext 1.\\tab}item"), "item"},
    {"FieldResultKept", wrap("{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}"), "link"},
    {"UnicodeAlternativeTakesTheUnicodePart", wrap("{\\upr{ansi}{\\*\\ud{uni}}}"), "uni"},
    {"HiddenTextSkipped", wrap("a{\\v hidden}b"), "ab"},
    {"PictureSkipped", wrap("a{\\pict\\wmetafile8 0102ff}b"), "ab"},
    {"BinaryDataSkipped", wrap("a{\\pict\\bin3 }}}b}c"), "ac"},
    {"TableCellsAndRows", wrap("\\trowd a\\cell b\\cell\\row c"), "a\tb\t\nc"},
    {"BrokenHexEscape", wrap("a\\'zz"), "azz"},
    {"TextAfterTheOutermostGroupIgnored", wrap("a") + "b{c}", "a"},
};

class RtfTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(RtfTextTest, ReadsText) {
  // Only the text is compared, with runs joined, so these cases do not notice how it is split or
  // formatted.
  EXPECT_EQ(plainText(readRtf(GetParam().file)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Constructs, RtfTextTest, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The format of the first character of the document.
CharFormat firstFormat(const std::string& body) {
  StyledText text = readRtf(wrap(body));
  // Paragraphs without runs are passed over, so the format comes from the first run there is.
  for (const StyledParagraph& paragraph : text.paragraphs) {
    if (!paragraph.runs.empty()) return paragraph.runs.front().format;
  }
  // Marks the test as failed but lets it go on; the default format returned then only serves to
  // complete the call.
  ADD_FAILURE() << "no text in " << body;
  return {};
}

// Unlike TextCase this holds just a body; firstFormat wraps it, so \f1 and \cf1 refer to wrap's
// tables.
struct FormatCase {
  const char* name;
  std::string body;
  CharFormat expected;
};

// What a plain "x" in wrap's header reads as: its default font at 12 points, the size when no \fs
// is given. The other fields keep the model's defaults.
CharFormat arial(float size = 12) {
  CharFormat format;
  format.fontName = "Arial";
  format.size = size;
  return format;
}

// Works on its own copy, so each case names only what differs from its base format.
CharFormat with(CharFormat format, void (*change)(CharFormat&)) {
  change(format);
  return format;
}

const FormatCase kFormatCases[] = {
    {"Defaults", "x", arial()},
    {"Bold", "\\b x", with(arial(), [](CharFormat& f) { f.bold = true; })},
    {"BoldOff", "\\b\\b0 x", arial()},
    {"ItalicInGroupOnly", "{\\i}x", arial()},
    {"Underline", "\\ul x", with(arial(), [](CharFormat& f) { f.underline = true; })},
    {"UnderlineStyle", "\\uldb x", with(arial(), [](CharFormat& f) { f.underline = true; })},
    {"UnderlineNone", "\\ul\\ulnone x", arial()},
    {"UnderlineColourIsNoUnderline", "\\ulc0 x", arial()},
    {"UnderlineWithColour", "\\ul\\ulc0 x",
     with(arial(), [](CharFormat& f) { f.underline = true; })},
    {"Strike", "\\strike x", with(arial(), [](CharFormat& f) { f.strikeThru = true; })},
    {"DoubleStrike", "\\striked1 x", with(arial(), [](CharFormat& f) { f.strikeThru = true; })},
    {"Protect", "\\protect x", with(arial(), [](CharFormat& f) { f.protectedText = true; })},
    {"HalfPointSize", "\\fs21 x", arial(10.5f)},
    {"ZeroSizeIgnored", "\\fs0 x", arial()},
    {"HugeSizeClamped", "\\fs99999999999 x", arial(1638)},
    {"Font", "\\f1 x", with(arial(), [](CharFormat& f) { f.fontName = "Courier New"; })},
    {"UnknownFontIsDefaultFont", "\\f9 x", arial()},
    {"Colour", "\\cf1 x", with(arial(), [](CharFormat& f) { f.color = 0x0000FF; })},
    {"ColourOutsideTheTable", "\\cf7 x", arial()},
    {"PlainResets", "\\b\\i\\f1\\fs40\\cf1\\protect\\plain x", arial()},
    {"EastAsianBoldAndSizeAfterDbch", "{\\dbch\\ab\\afs32 \\u20013?}",
     with(arial(16), [](CharFormat& f) { f.bold = true; })},
    {"EastAsianTakesPlainFormatWithoutAssociated", "\\b\\fs32\\dbch \\u20013?",
     with(arial(16), [](CharFormat& f) { f.bold = true; })},
    {"RightToLeftSizeDoesNotReachEastAsianText", "\\rtlch\\afs20\\ab \\ltrch\\fs32\\dbch \\u20013?",
     arial(16)},
    {"AssociatedFormatDoesNotReachLatinText", "\\dbch\\ab\\afs40 x", arial()},
    {"ComplexScriptTakesRtlAssociated", "\\rtlch\\af1\\afs28 \\ltrch \\u1513?",
     with(arial(14), [](CharFormat& f) { f.fontName = "Courier New"; })},
};

class RtfFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(RtfFormatTest, ReadsFormat) {
  // The whole format is compared, so a control word that also changed some other attribute would
  // fail its case.
  EXPECT_EQ(firstFormat(GetParam().body), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Constructs, RtfFormatTest, testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With neither a font table nor \deff there is no face to take from the file, so the run must
// equal an untouched CharFormat.
TEST(RtfReaderTest, DefaultsWithoutFontTableAreTheModelsFaceAt12Points) {
  StyledText text = readRtf("{\\rtf1 x}");
  EXPECT_EQ(text.paragraphs.at(0).runs.at(0).format, CharFormat{});
}

// The fonts stand here without groups of their own, so a semicolon ends each entry. The
// alternative name in \falt must not get into the font's name, and the spaces around "Courier" are
// trimmed. The escaped byte \'3b is itself a semicolon but belongs to the name, which gives "A;B".
TEST(RtfReaderTest, FontTableWithoutEntryGroupsAndFontNameTricks) {
  StyledText text = readRtf(
      "{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1 \\fmodern{\\*\\falt C} Courier ;\\f2 A\\'3bB;}"
      "\\f1 x\\f2 y}");
  const auto& runs = text.paragraphs.at(0).runs;
  // Stops here on a wrong count, since the lines below index both runs.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].format.fontName, "Courier");
  EXPECT_EQ(runs[1].format.fontName, "A;B");
}

// \pard takes alignment and bullet back to the defaults, so "h" is a plain left paragraph after
// the centred bullet "g". The \pard inside the braces affects "d" alone: the group's end brings
// the centring back for "e". \line starts a new paragraph that keeps the alignment, hence the
// centred "f". \qj reads as left.
TEST(RtfReaderTest, ParagraphFormats) {
  StyledText text =
      readRtf(wrap("\\pard\\qc a\\par \\pard\\qr b\\par \\pard\\qj c\\par "
                   "\\pard\\qc{\\pard d\\par}e\\line f\\par "
                   "\\pard\\qc\\b{\\listtext\\pard\\plain \\'b7\\tab}\\ilvl0\\ls1 g\\par"
                   "\\pard h\\par"));
  struct Expected {
    const char* text;
    Alignment alignment;
    bool bullet;
  };
  const Expected expected[] = {
      {"a", Alignment::Center, false}, {"b", Alignment::Right, false},
      {"c", Alignment::Left, false},   {"d", Alignment::Left, false},
      {"e", Alignment::Center, false}, {"f", Alignment::Center, false},
      {"g", Alignment::Center, true},  {"h", Alignment::Left, false},
  };
  // Also shows that the last \par adds no empty ninth paragraph, and keeps the loop's indexing in
  // range.
  ASSERT_EQ(text.paragraphs.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const StyledParagraph& paragraph = text.paragraphs[i];
    SCOPED_TRACE(expected[i].text);
    // Put in a document of its own, the paragraph reads without any line end. For "g" this also
    // shows that the label's characters did not get into the text.
    EXPECT_EQ(plainText(StyledText{{paragraph}}), expected[i].text);
    EXPECT_EQ(paragraph.format.alignment, expected[i].alignment);
    EXPECT_EQ(paragraph.format.bullet, expected[i].bullet);
  }
  // The label's \plain stays inside its group: "g" is still bold.
  EXPECT_TRUE(text.paragraphs[6].runs.at(0).format.bold);
}

// The \par stands inside the bold group, so the first paragraph's end is bold at 20 points (\fs40)
// although its only letter is plain. The closing brace then restores the format, and "b" is not
// bold.
TEST(RtfReaderTest, LineEndTakesTheFormatAtItsPar) {
  StyledText text = readRtf(wrap("a{\\b\\fs40\\par}b"));
  ASSERT_EQ(text.paragraphs.size(), 2u);
  EXPECT_TRUE(text.paragraphs[0].endFormat.bold);
  EXPECT_EQ(text.paragraphs[0].endFormat.size, 20);
  EXPECT_FALSE(text.paragraphs[1].runs.at(0).format.bold);
}

}  // namespace
}  // namespace corvane::richtext

// The writer: what it writes for text and formats, and that the reader reads it back.
#include <gtest/gtest.h>

#include <string>

#include "core/utf8.h"
#include "richtext/rtf.h"

namespace corvane::richtext {
namespace {

// Builds small StyledText documents, passes them to writeRtf and checks the result in one of two
// ways. The fragment tests search the RTF text for expected control words, so they leave the rest
// of the file free to change. The round-trip tests feed the text to readRtf and compare documents,
// or write the document again and compare files. The documents come from oneRun for single
// features and from richDocument for a mix of formats, scripts and paragraph kinds.
StyledRun run(const char* text, CharFormat format = {}) {
  return StyledRun{utf8::decode(text), std::move(format)};
}

// Indexing paragraphs[0] relies on a default StyledText already holding one paragraph.
StyledText oneRun(const char* text, CharFormat format = {}) {
  StyledText document;
  document.paragraphs[0].runs.push_back(run(text, format));
  return document;
}

TEST(RtfWriterTest, WritesAnRtfHeaderWithTables) {
  CharFormat red;
  red.fontName = "Arial";
  // The low byte is red: 0x0000FF must come out as \red255\green0\blue0.
  red.color = 0x0000FF;
  std::string file = writeRtf(oneRun("x", red));
  // With start position 0, rfind can match at index 0 alone, so this tests a prefix.
  EXPECT_EQ(file.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0), 0u) << file;
  EXPECT_NE(file.find("{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"), std::string::npos) << file;
  // The empty entry before the first semicolon is colour 0, which makes red entry 1 and the run's
  // \cf1.
  EXPECT_NE(file.find("{\\colortbl ;\\red255\\green0\\blue0;}"), std::string::npos) << file;
  EXPECT_NE(file.find("\\cf1 x"), std::string::npos) << file;
}

struct EscapeCase {
  const char* name;
  const char* text;
  const char* written;
};

const EscapeCase kEscapeCases[] = {
    {"Ascii", "plain text", "plain text"},
    {"Specials", "a\\b{c}", "a\\\\b\\{c\\}"},
    {"Tab", "a\tb", "a\\tab b"},
    {"Cp1252Latin", "café", "caf\\'e9"},
    {"Cp1252High", "€“", "\\'80\\'93"},
    {"Cyrillic", "Ж", "\\u1046\\'3f"},
    {"Above32767IsNegative", "語", "\\u-30050\\'3f"},
    {"BeyondTheBmpIsASurrogatePair", "😀", "\\u-10179\\'3f\\u-8704\\'3f"},
};

class RtfEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(RtfEscapeTest, WritesText) {
  std::string file = writeRtf(oneRun(GetParam().text));
  // The space that ends the last control word and the closing \par} pin both ends of the text, so
  // extra output on either side fails the match.
  EXPECT_NE(file.find(std::string(" ") + GetParam().written + "\\par}"), std::string::npos) << file;
}

INSTANTIATE_TEST_SUITE_P(Text, RtfEscapeTest, testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfWriterTest, SizesGoToTheNearestHalfPoint) {
  // \fs counts half points: 9.75 gives 19.5 and rounds up to 20, 10.25 gives 20.5 and 21, 10.2
  // gives 20.4 and 20. The trailing space stops \fs20 from matching a longer number.
  for (auto [points, written] : {std::pair{9.75f, "\\fs20 "}, std::pair{10.25f, "\\fs21 "},
                                 std::pair{10.2f, "\\fs20 "}, std::pair{1638.0f, "\\fs3276 "}}) {
    CharFormat format;
    format.size = points;
    std::string file = writeRtf(oneRun("x", format));
    EXPECT_NE(file.find(written), std::string::npos) << points << "\n" << file;
  }
}

TEST(RtfWriterTest, BulletsAreARealList) {
  StyledText document = oneRun("item");
  document.paragraphs[0].format.bullet = true;
  std::string file = writeRtf(document);
  EXPECT_NE(file.find("\\listtable"), std::string::npos) << file;
  EXPECT_NE(file.find("\\ls1"), std::string::npos) << file;
  EXPECT_NE(file.find("\\pnlvlblt"), std::string::npos) << file;
  EXPECT_EQ(writeRtf(oneRun("item")).find("\\ls1"), std::string::npos);
}

// A document with a bit of everything the model holds.
StyledText richDocument() {
  CharFormat bold;
  bold.fontName = "Arial";
  bold.size = 10.5f;
  bold.bold = true;
  CharFormat styled;
  styled.fontName = "Courier New";
  styled.size = 18;
  styled.italic = styled.underline = styled.strikeThru = true;
  styled.color = 0x00FF8040;
  CharFormat locked;
  locked.protectedText = true;
  locked.color = 0x000080;

  StyledText document;
  document.paragraphs.clear();
  StyledParagraph first;
  first.runs = {run("Plain "), run("bold", bold), run(" styled\ttab", styled), run("!", locked)};
  // This differs from the format of the last run, so the paragraph end must carry a format of its
  // own through the file.
  first.endFormat = bold;
  StyledParagraph centred;
  centred.format.alignment = Alignment::Center;
  centred.runs = {run("Ελληνικά Русский 中文 😀 café € back\\slash {x}")};
  // With no runs, endFormat is the one place this paragraph's character format can live.
  StyledParagraph empty;
  empty.endFormat = styled;
  StyledParagraph bullet;
  bullet.format = {Alignment::Right, true};
  bullet.runs = {run("bullet", locked)};
  StyledParagraph last;
  // Two equal bullets in a row test a list of more than one item, and the empty last paragraph
  // tests that the end of the file neither drops nor adds one.
  document.paragraphs = {first, centred, empty, bullet, bullet, last};
  return document;
}

TEST(RtfWriterTest, ReaderReadsBackWhatTheWriterWrote) {
  StyledText document = richDocument();
  EXPECT_EQ(readRtf(writeRtf(document)), document);
}

TEST(RtfWriterTest, EmptyDocumentRoundTrips) {
  StyledText document;
  EXPECT_EQ(readRtf(writeRtf(document)), document);
}

TEST(RtfWriterTest, WritingWhatWasReadGivesTheSameFile) {
  StyledText document = richDocument();
  document.paragraphs[0].runs[0].format.size = 9.75f;  // written as 10 points
  std::string written = writeRtf(document);
  // Comparing files instead of documents allows for the rounding: 9.75 is read back as 10, which
  // is again written as \fs20.
  EXPECT_EQ(writeRtf(readRtf(written)), written);
}

}  // namespace
}  // namespace corvane::richtext

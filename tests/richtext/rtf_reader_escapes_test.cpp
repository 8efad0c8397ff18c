// Escaped bytes (\'hh) that stand inside body text are read with the text around them: each
// gives its code page's character (a line end or NUL among them is dropped, a tab kept), a
// broken one stays out, the \uN fallback still skips them, and formats still split the runs.
// Long stretches of plain text around them read as they would byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf8.h"
#include "richtext/document.h"
#include "richtext/rtf.h"
#include "richtext/rtf_document_load.h"

namespace corvane::richtext {
namespace {

struct EscapeCase {
  const char* name;
  const char* body;
  std::vector<std::u32string> runs;  // the first paragraph's runs
};

const char* const kHeader =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}";

const EscapeCase kCases[] = {
    {"InsideAWord", "caf\\'e9 au lait}", {U"café au lait"}},
    {"AtBothEnds", "\\'e9t\\'e9}", {U"été"}},
    {"FirstAfterAWord", "\\b\\'e9a}", {U"éa"}},
    {"LineEndsAndNulDropped", "a\\'0d\\'0ab\\'00c}", {U"abc"}},
    {"TabKept", "a\\'09b}", {U"a\tb"}},
    {"RawLineBreaksAround", "a\r\n\\'e9\r\nb}", {U"aéb"}},
    {"BrokenEscapeStaysOut", "x\\'zzy}", {U"xzzy"}},
    {"TruncatedEscape", "end\\'e}", {U"ende"}},
    {"Cp1252High", "\\'80\\'9f\\'81}", {U"€Ÿ\u0081"}},
    {"OtherCodePage", "\\f1 \\'e0\\'e1b}", {U"абb"}},
    {"CodePageChangesMidText", "\\'e0{\\f1 \\'e0}\\'e0}", {U"à", U"а", U"à"}},
    {"FallbackSkipsTheEscape", "\\u8364\\'80x}", {U"€x"}},
    {"FallbackOfTwo", "\\uc2\\u8364\\'80\\'81y}", {U"€y"}},
    {"NoFallback", "\\uc0\\u8364\\'e9}", {U"€é"}},
    {"FormatsSplitRuns", "{\\b bo\\'ebld}\\'e9}", {U"boëld", U"é"}},
    {"SkippedDestination", "{\\*\\unknown \\'e9}z}", {U"z"}},
    {"HiddenText", "a{\\v \\'e9}b}", {U"ab"}},
    {"EscapedBraces", "\\{\\'e9\\}}", {U"{é}"}},
    // Long stretches, which are read many bytes at a time: tabs, raw line breaks, other control
    // characters, DEL and raw 8-bit bytes inside them, and a brace right after sixteen bytes.
    {"LongStretchWithControlBytes",
     "the quick brown\tfox\r\njumps over\x01 the lazy\x7f dog, caf\xe9 and \x80uro}",
     {U"the quick brown\tfoxjumps over the lazy\x7f dog, café and €uro"}},
    {"SixteenThenABrace",
     "0123456789abcdef{\\b 0123456789abcdefg}0123456789abcdef}",
     {U"0123456789abcdef", U"0123456789abcdefg", U"0123456789abcdef"}},
};

class RtfReaderEscapesTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(RtfReaderEscapesTest, ReadsTheTextAroundTheEscapes) {
  const EscapeCase& c = GetParam();
  const std::string file = std::string(kHeader) + c.body;
  const StyledText styled = readRtf(file);
  ASSERT_FALSE(styled.paragraphs.empty());
  std::vector<std::u32string> runs;
  for (const StyledRun& run : styled.paragraphs[0].runs) runs.push_back(run.text);
  EXPECT_EQ(runs, c.runs);
  // The document loaded straight from the file holds the same.
  Document loaded, assigned;
  loadRtf(file, loaded);
  assigned.assign(styled);
  EXPECT_EQ(loaded.text(), assigned.text());
  EXPECT_EQ(loaded.formatRunCount(), assigned.formatRunCount());
}

TEST(RtfReaderEscapes, AFileThatEndsInsideLongTextKeepsIt) {
  for (const std::string text : {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop", "abc\\'e9"}) {
    SCOPED_TRACE(text);
    const StyledText styled = readRtf("{\\rtf1 " + text);
    ASSERT_EQ(styled.paragraphs.size(), 1u);
    ASSERT_EQ(styled.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(utf8::encode(styled.paragraphs[0].runs[0].text),
              text == "abc\\'e9" ? std::string("abc\xc3\xa9") : text);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfReaderEscapesTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::richtext

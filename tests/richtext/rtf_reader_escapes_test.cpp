// Escaped bytes (\'hh) that stand inside body text are read with the text around them: each
// gives its code page's character (a line end or NUL among them is dropped, a tab kept), a
// broken one stays out, the \uN fallback still skips them, and formats still split the runs.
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

INSTANTIATE_TEST_SUITE_P(Cases, RtfReaderEscapesTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::richtext

// Real files written by LibreOffice and pandoc (sources in tests/data/rtf/sources) and
// hand-written files in the style of WordPad and Word come through with their formatting.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/gcc_false_positives.h"
#include "core/utf8.h"
#include "richtext/rtf.h"
#include "tests/richtext/rtf_fixture_files.h"

namespace corvane::richtext {
namespace {

// One line per paragraph ("¶ center •" for a centred bullet) and per run
// ("[text] Font 12 B I U S P color=0x0000ff", flags and colour only where set).
std::vector<std::string> describe(const StyledText& text) {
  // Indexed by the numeric value of Alignment, so the order here must follow the enum's. A
  // reordered enum would still compile and mislabel paragraphs, and a value above 2 would read
  // past the end.
  static const char* const kAlignments[] = {"left", "right", "center"};
  std::vector<std::string> lines;
  for (const StyledParagraph& paragraph : text.paragraphs) {
    std::string line =
        std::string("¶ ") + kAlignments[static_cast<int>(paragraph.format.alignment)];
    if (paragraph.format.bullet) line += " •";
    lines.push_back(line);
    // A paragraph without runs leaves only its "¶" line, so empty paragraphs still show up in a
    // comparison.
    for (const StyledRun& run : paragraph.runs) {
      const CharFormat& f = run.format;
      char size[16];
      // %g drops trailing zeros: 12 prints as "12" and 10.5 as "10.5", which is how the expected
      // lines spell sizes.
      std::snprintf(size, sizeof size, "%g", f.size);
      CORVANE_GCC_RESTRICT_FALSE_POSITIVE_BEGIN
      std::string item = "[" + utf8::encode(run.text) + "] " + f.fontName + " " + size;
      CORVANE_GCC_RESTRICT_FALSE_POSITIVE_END
      if (f.bold) item += " B";
      if (f.italic) item += " I";
      if (f.underline) item += " U";
      if (f.strikeThru) item += " S";
      if (f.protectedText) item += " P";
      // Black text gets no colour part, so an explicit black and a colour that was never set look
      // the same in these lines.
      if (f.color != 0) {
        char color[24];
        // Six hex digits with red in the lowest byte: pure red prints as 0x0000ff and pure blue as
        // 0xff0000. Even eight digits would fit the buffer.
        std::snprintf(color, sizeof color, " color=0x%06x", static_cast<unsigned>(f.color));
        item += color;
      }
      lines.push_back(item);
    }
  }
  return lines;
}

// One file and what reading it must give. The name becomes part of the test's name, so it has to
// be unique and made of letters and digits; expected uses describe's notation, line for line.
struct FixtureCase {
  const char* name;
  const char* file;
  std::vector<std::string> expected;
};

// The lists hold the exact split into runs, so a plain space between two formatted words is a run
// of its own. Justified text is expected as left, and Pandoc's bullets stay ordinary text ("•" and
// a tab) in paragraphs without the bullet mark, while LibreOffice's become real bullet paragraphs
// whose label is not in the text.
const FixtureCase kFixtures[] = {
    {"LibreOfficeFormatting",
     "lo_formatting.rtf",
     {"¶ left",
      "[Plain ] Arial 12",
      "[bold] Arial 12 B",
      "[ ] Arial 12",
      "[italic] Arial 12 I",
      "[ ] Arial 12",
      "[underline] Arial 12 U",
      "[ ] Arial 12",
      "[struck] Arial 12 S",
      "[ ] Arial 12",
      "[red] Arial 12 color=0x0000ff",
      "[ ] Arial 12",
      "[courier18] Courier New 18",
      "¶ center",
      "[centred] Arial 12",
      "¶ right",
      "[right] Arial 12",
      "¶ left",
      "[justified] Arial 12",
      "¶ left •",
      "[first bullet] Arial 12",
      "¶ left •",
      "[second bullet] Arial 12",
      "¶ left",
      "[small ] Arial 10.5",
      "[blue] Arial 10.5 color=0xff0000",
      "[ end] Arial 10.5"}},
    {"LibreOfficeScripts",
     "lo_scripts.rtf",
     {"¶ left", "[café naïve Ærø] Liberation Serif 12", "¶ left",
      "[Ελληνικά κείμενο] Liberation Serif 12", "¶ left", "[Русский текст] Liberation Serif 12",
      "¶ left", "[中文文本 ] Liberation Serif 12", "[粗体] Liberation Serif 12 B",
      "[ 日本語] Liberation Serif 12", "¶ left", "[emoji 😀 end] Liberation Serif 12"}},
    {"LibreOfficeLanguagesWithEastAsianFontAndSizeAfterDbch",
     "lo_languages.rtf",
     {"¶ left", "[Ελληνικά ] Arial 11", "[έντονα] Arial 11 B color=0x008000", "[ κείμενο] Arial 11",
      "¶ left", "[Русский ] Arial 11", "[курсив] Courier New 9 I U", "[ текст] Arial 11",
      "¶ center", "[日本語の] MS Mincho 14", "[太字] MS Mincho 14 B color=0x008000",
      "[テキスト] MS Mincho 14"}},
    {"Pandoc",
     "pandoc_basic.rtf",
     {"¶ left",
      "[Heading] Helvetica 18 B",
      "¶ left",
      "[Plain ] Helvetica 12",
      "[bold] Helvetica 12 B",
      "[ ] Helvetica 12",
      "[italic] Helvetica 12 I",
      "[ ] Helvetica 12",
      "[struck] Helvetica 12 S",
      "[ ] Helvetica 12",
      "[under] Helvetica 12 U",
      "[ ] Helvetica 12",
      "[code] Courier 12",
      "[ text.] Helvetica 12",
      "¶ left",
      "[Accented café, Greek Ελληνικά, Cyrillic Русский, CJK 中文, emoji 😀.] Helvetica 12",
      "¶ left",
      "[•\tfirst bullet] Helvetica 12",
      "¶ left",
      "[•\tsecond bullet] Helvetica 12",
      "¶ left",
      "[Back\\slash and {braces}.] Helvetica 12"}},
    {"WordPadCodePages",
     "hand_wordpad_cp1251.rtf",
     {"¶ left", "[Привет, ] Arial CYR 11", "[мир] Arial CYR 11 B", "[!] Arial CYR 11", "¶ center",
      "[Γειά σου] Times New Roman Greek 11 color=0x008000", "¶ left", "[café Ж] Courier New 10"}},
    {"WordJapaneseShiftJisAndUnicodeFallbacks",
     "hand_word_japanese.rtf",
     {"¶ left", "[Japanese: ] Times New Roman 10.5", "[日本語語] ＭＳ 明朝 10.5",
      "[太字] ＭＳ 明朝 16 B"}},
    {"Protection",
     "hand_protect.rtf",
     {"¶ left", "[Open ] Arial 10", "[locked text] Arial 10 P", "[ open ] Arial 10",
      "[again] Arial 10 P", "[ free] Arial 10"}},
    {"TrickyConstructs",
     "hand_tricky.rtf",
     {"¶ left",
      "[Raw line break and wrapped word] Liberation Serif 12",
      "¶ left •",
      "[bullet one] Liberation Serif 12 B",
      "¶ left •",
      "[bullet two] Liberation Serif 12",
      "¶ left",
      "[no label list] Liberation Serif 12",
      "¶ left •",
      "[old style bullet] Liberation Serif 12",
      "¶ right",
      "[under] Liberation Serif 12 U",
      "[ colour only] Liberation Serif 12",
      "¶ center",
      "[back\\slash {braces} ] Helvetica 15",
      "[red] Helvetica 15 color=0x0000ff",
      "[ and pictures] Helvetica 15",
      "¶ left",
      "[tab\tbullet•line] Liberation Serif 12",
      "¶ left",
      "[next] Liberation Serif 12"}},
};

// Holds no state; it carries the parameter, so that each test below runs once for each entry of
// kFixtures.
class RtfFixtureTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(RtfFixtureTest, ComesThroughWithItsFormatting) {
  std::string file = test::readFixture(GetParam().file);
  // An empty file stops the test here with its name, before the comparison prints a long list of
  // differences.
  ASSERT_FALSE(file.empty()) << GetParam().file;
  EXPECT_EQ(describe(readRtf(file)), GetParam().expected);
}

// Everything in the fixtures has half-point sizes, so what the writer writes reads back as the
// same document.
TEST_P(RtfFixtureTest, SurvivesTheWriter) {
  // The reference is what the reader made of the file, not the expected list. This test therefore
  // shows only what gets lost between writer and reader; that the first reading is right rests on
  // the test above.
  StyledText read = readRtf(test::readFixture(GetParam().file));
  std::string written = writeRtf(read);
  // Compares the whole model, including fields that describe leaves out, such as the format of a
  // paragraph's end.
  EXPECT_EQ(readRtf(written), read);
  // A second round must give the same bytes, so repeated saving and opening cannot make a file
  // drift or grow.
  EXPECT_EQ(writeRtf(readRtf(written)), written);
}

// The last argument names each test after its case instead of its index, as in
// Files/RtfFixtureTest.SurvivesTheWriter/Pandoc.
INSTANTIATE_TEST_SUITE_P(Files, RtfFixtureTest, testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::richtext

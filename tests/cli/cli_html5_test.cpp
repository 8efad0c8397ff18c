// The standards HTML forms of the corvane tool: export --html5 [--fragment] and import --html5.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/cli_runner.h"

namespace {

namespace fs = std::filesystem;
using corvane::test::CliRun;
using corvane::test::readFile;
using corvane::test::writeFile;

class CliHtml5Test : public corvane::test::CliRunner {};

// The first space after \b0 ends the control word and is not text, so one space precedes the
// ampersand and two follow it. The expected page keeps both, which is why its paragraph needs
// pre-wrap.
const char* kSmallRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs20\\b Tom\\b0  &  <Ana>\\par}";

TEST_F(CliHtml5Test, ExportWritesAPageOrAFragment) {
  writeFile(path("small.rtf"), kSmallRtf);
  const CliRun page =
      corvane({"export", "--html5", "-o", path("page.html").string(), path("small.rtf").string()});
  ASSERT_EQ(page.status, 0) << page.err;
  const std::string html = readFile(path("page.html"));
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<p style=\"margin:0;white-space:pre-wrap;text-align:center\"><b>Tom</b>"
                      " &amp;  &lt;Ana&gt;</p>"),
            std::string::npos)
      << html;

  const CliRun fragment = corvane({"export", "--html5", "--fragment", path("small.rtf").string()});
  ASSERT_EQ(fragment.status, 0) << fragment.err;
  // \fs20 is 20 half-points, hence 10pt.
  EXPECT_EQ(fragment.out.rfind("<div style=\"font-family:'Arial';font-size:10pt", 0), 0u)
      << fragment.out;
  // Standard output ends with an added newline, which is cut off here; the rest must appear
  // unchanged inside the full page.
  EXPECT_NE(html.find(fragment.out.substr(0, fragment.out.size() - 1)), std::string::npos);
}

TEST_F(CliHtml5Test, ImportReadsRealWorldHtml) {
  writeFile(path("in.html"),
            "<!DOCTYPE html><p>Caf&eacute; <strong>fuerte</strong></p><ul><li>uno</li></ul>");
  const CliRun import =
      corvane({"import", "--html5", "-o", path("out.rtf").string(), path("in.html").string()});
  ASSERT_EQ(import.status, 0) << import.err;
  const CliRun text = corvane({"text", path("out.rtf").string()});
  ASSERT_EQ(text.status, 0) << text.err;
  // The list item comes back as a line of its own, and the entity as a UTF-8 letter.
  EXPECT_EQ(text.out, "Café fuerte\nuno\n");
  const std::string rtf = readFile(path("out.rtf"));
  // Plain text loses formatting, so the bold made from the strong tag has to be looked for in the
  // RTF itself.
  EXPECT_NE(rtf.find("\\b fuerte"), std::string::npos) << rtf;
}

TEST_F(CliHtml5Test, OptionsThatDoNotGoTogetherAreBadUsage) {
  writeFile(path("small.rtf"), kSmallRtf);
  // --fragment needs --html5, while --write-to-disk and --no-special-codes are refused beside it.
  const std::vector<std::vector<std::string>> bad = {
      {"export", "--fragment", path("small.rtf").string()},
      {"export", "--html5", "--write-to-disk", path("x").string(), path("small.rtf").string()},
      {"export", "--html5", "--no-special-codes", path("small.rtf").string()},
  };
  for (const auto& args : bad) EXPECT_EQ(corvane(args).status, 2) << args[1] << " " << args[2];
}

}  // namespace

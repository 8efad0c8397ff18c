// Runs the corvane tool as a user would and checks its output, files and exit status.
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

class CliTest : public corvane::test::CliRunner {};

// A small document: "Tom & Ana" in 10-point Arial, the names bold. The position past the end
// reads the last character's attributes, so the second bold run stays open.
const char* kSmallRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20\\b Tom\\b0  & \\b Ana\\b0\\par}";

TEST_F(CliTest, ExportPrintsTheHtmlOfAnRtfFile) {
  writeFile(path("small.rtf"), kSmallRtf);
  const CliRun run = corvane({"export", path("small.rtf").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // The ampersand is escaped, \par becomes a br tag, and printing adds the final newline. The
  // 10-point size comes out as font size 0.
  EXPECT_EQ(run.out, "<p><b></font><font size=\"0\" face=\"Arial\">Tom</b> &amp; <b>Ana<br></p>\n");
}

TEST_F(CliTest, ExportWritesExactlyTheResultToAFile) {
  writeFile(path("small.rtf"), kSmallRtf);
  const CliRun run = corvane({"export", "--no-special-codes", "-o", path("out.html").string(),
                              path("small.rtf").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // Compared with the printed form, --no-special-codes leaves the ampersand bare and drops the br
  // tag. A file written by -o gets no newline at its end.
  EXPECT_EQ(readFile(path("out.html")),
            "<p><b></font><font size=\"0\" face=\"Arial\">Tom</b> & <b>Ana</p>");
}

TEST_F(CliTest, ExportCopiesSlicesToTheExportFile) {
  writeFile(path("small.rtf"), kSmallRtf);
  const CliRun run = corvane({"export", "--write-to-disk", path("slices.txt").string(),
                              "--disk-interval", "2", path("small.rtf").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string slices = readFile(path("slices.txt"));
  EXPECT_FALSE(slices.empty());
  EXPECT_EQ(slices.substr(slices.size() - 2), "\r\n");
}

TEST_F(CliTest, ImportWritesRtfThatTextReadsBack) {
  writeFile(path("in.html"), "<b>Caf&eacute;</b> <i>y</i> t&eacute;");
  const CliRun import =
      corvane({"import", "-o", path("out.rtf").string(), path("in.html").string()});
  ASSERT_EQ(import.status, 0) << import.err;
  // A prefix check is enough here, since the text command below reads the whole document back.
  EXPECT_EQ(readFile(path("out.rtf")).rfind("{\\rtf1", 0), 0u);
  const CliRun text = corvane({"text", path("out.rtf").string()});
  EXPECT_EQ(text.status, 0) << text.err;
  // Both entities return as C3 A9, the UTF-8 form of the letter, and the bold and italic tags
  // leave no trace in the text.
  EXPECT_EQ(text.out, "Caf\xC3\xA9 y t\xC3\xA9\n");
}

TEST_F(CliTest, PaintWritesTagsInTheTagColour) {
  writeFile(path("in.html"), "a<b>c");
  const CliRun run = corvane({"paint", "--tag-color", "#00FF00", "-o", path("out.rtf").string(),
                              path("in.html").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string rtf = readFile(path("out.rtf"));
  // #00FF00 has to appear as an RTF colour entry with green at 255.
  EXPECT_NE(rtf.find("\\red0\\green255\\blue0"), std::string::npos) << rtf;
  const CliRun text = corvane({"text", path("out.rtf").string()});
  // Paint keeps tags as visible text, so the input comes back whole, where import would have
  // turned the tag into formatting.
  EXPECT_EQ(text.out, "a<b>c\n");
}

TEST_F(CliTest, Hex2DecPrintsTheColourValue) {
  struct Case {
    const char* input;
    const char* output;
  };
  // Red is the lowest byte: #FF0000 gives 255 and 0000FF gives 255 * 65536 = 16711680. The # is
  // optional and empty input gives 0. Three digits are not doubled as in CSS: fff gives 255 + 255
  // * 256 + 15 * 65536 = 1048575.
  for (const Case& c : {Case{"#FF0000", "255\n"}, Case{"0000FF", "16711680\n"}, Case{"", "0\n"},
                        Case{"fff", "1048575\n"}}) {
    const CliRun run = corvane({"hex2dec", c.input});
    EXPECT_EQ(run.status, 0) << c.input << ": " << run.err;
    EXPECT_EQ(run.out, c.output) << c.input;
  }
}

TEST_F(CliTest, FailuresExitWithTheErrorNumberOnStderr) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const std::string missing = path("missing.rtf").string();
  for (const Case& c : {Case{{"hex2dec", "red"}, "error 13"}, Case{{"text", missing}, "error 53"},
                        Case{{"export", missing}, "error 53"},
                        Case{{"import", path("missing.html").string()}, "error 53"}}) {
    const CliRun run = corvane(c.args);
    EXPECT_EQ(run.status, 1) << c.args[0];
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.args[0] << ": " << run.err;
    // A failure keeps standard output empty, so a script cannot take the message for a result.
    EXPECT_EQ(run.out, "") << c.args[0];
  }
}

TEST_F(CliTest, BadUsageExitsWithTwo) {
  // The paint case names a file that does not exist, yet the status is 2 and not 1: the bad colour
  // counts as a usage error before the missing input matters.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"no-such-command"}, {"hex2dec"}, {"export"}, {"paint", "--tag-color", "x", "f"}}) {
    // The first case has no arguments, so args[0] may not be read for it.
    EXPECT_EQ(corvane(args).status, 2) << (args.empty() ? "(none)" : args[0]);
  }
}

// The input does not exist, so the old content survives only if the tool leaves the output alone
// until it has something to write.
TEST_F(CliTest, AFailedExportLeavesAnExistingOutputFileAlone) {
  writeFile(path("out.html"), "kept");
  const CliRun run =
      corvane({"export", "-o", path("out.html").string(), path("none.rtf").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(readFile(path("out.html")), "kept");
}

}  // namespace

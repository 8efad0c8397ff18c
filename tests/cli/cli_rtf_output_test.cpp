// The RTF that import and paint print to standard output is the file that -o writes (with one
// newline after it without -o), also when it is large enough to go out in many pieces: a flood
// of line ends and a long formatted document.
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"

namespace {

class CliRtfOutputTest : public corvane::test::CliRunner {};

std::string formattedLines(int lines) {
  std::string html;
  for (int i = 0; i < lines; ++i)
    html += "<b>bold " + std::to_string(i) +
            "</b> and <font color=#00FF00>green</font><i>&amp; italic &lt;text&gt;</i>\r\n";
  return html;
}

TEST_F(CliRtfOutputTest, StandardOutputGetsTheFileThatDashOWrites) {
  struct Case {
    const char* command;
    std::string html;
  };
  // Each RTF is more than two of the pieces the output goes in.
  const Case cases[] = {{"import", std::string(100000, '\r')},
                        {"import", formattedLines(6000)},
                        {"paint", std::string(100000, '\r')},
                        {"paint", formattedLines(2500)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    SCOPED_TRACE(c.html.size());
    corvane::test::writeFile(path("in.html"), c.html);
    ASSERT_EQ(corvane({c.command, "-o", "out.rtf", "in.html"}).status, 0);
    const std::string file = corvane::test::readFile(path("out.rtf"));
    ASSERT_GT(file.size(), 600000u);
    const corvane::test::CliRun dash = corvane({c.command, "-o", "-", "in.html"});
    EXPECT_EQ(dash.status, 0);
    EXPECT_TRUE(dash.out == file);
    const corvane::test::CliRun plain = corvane({c.command, "in.html"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_TRUE(plain.out == file + "\n");
  }
}

}  // namespace

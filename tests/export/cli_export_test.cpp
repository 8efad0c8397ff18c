// The command-line export: `corvane export` runs OpenRTF then GetHTMLCode on a headless editor.
// Skipped when the tool has not been built in this build tree.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "export_fixture.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the tool the
// test's own environment.
extern char** environ;

namespace corvane::testing {
namespace {

const std::string kTool = std::string(CORVANE_BINARY_DIR) + "/apps/corvane/corvane";

// Holds a bold run, characters that HTML must escape and one paragraph end. The first space after
// \b0 only ends the control word; the second is text, which is why the expected HTML has a space
// after the bold run.
constexpr const char* kRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Tom \\b Ana\\b0  & <x>\\par end}";

// A started tool, its standard output and error going to files or a pipe.
struct ToolRun {
  int status = -1;
  std::string out, err;
};

class CliExport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "corvane is not built: " << kTool;
    writeFile(input, kRtf);
  }

  // Starts the tool and returns its process id, or -1 on failure, without waiting; the caller has
  // to reap it, normally with exitStatus. A negative stderrFd sends standard error to errPath; any
  // other value is a descriptor that the child gets as its standard error.
  pid_t spawn(const std::vector<std::string>& args, int stderrFd) {
    std::vector<char*> argv{const_cast<char*>(kTool.c_str())};
    // posix_spawn takes pointers to non-const char, hence the casts. They point into args, which
    // has to live until the call returns.
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    if (stderrFd >= 0) {
      posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    } else {
      posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
    }
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, kTool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
  }

  // Waits for the process and reaps it. A normal exit gives its own code; death by a signal gives
  // 128 plus the signal number, as in shells. SIGINT is 2, so a tool killed by it would also read
  // as 130; the word "cancelled" in the error output is what tells an orderly cancel apart.
  static int exitStatus(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  ToolRun run(const std::vector<std::string>& args) {
    ToolRun result;
    const pid_t pid = spawn(args, -1);
    if (pid < 0) return result;
    result.status = exitStatus(pid);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
  }

  // What the library's export gives for the same file in a bare headless box.
  std::string libraryExport(const std::string& rtfPath, ExportOptions options = {}) {
    headless::HeadlessHost host;
    headless::HeadlessRichTextBox box;
    box.LoadFile(rtfPath);
    RecordingEvents events;
    ExportContext context{box, host, events, [] { return false; }};
    return GetHTMLCode(context, options).stringValue();
  }

  // Declared first because the paths below are initialised from it, and members are initialised in
  // declaration order.
  TempFolder folder;
  std::string input = folder.file("in.rtf");
  std::string outPath = folder.file("stdout");
  std::string errPath = folder.file("stderr");
};

TEST_F(CliExport, PrintsTheHtmlFollowedByANewline) {
  const ToolRun result = run({"export", input});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, libraryExport(input) + "\n");
  // Checks the text against a literal too, since the comparison above would still pass if tool and
  // library changed together.
  EXPECT_NE(result.out.find("<b>Ana</b> &amp; &lt;x&gt;<br>end"), std::string::npos) << result.out;
}

// A file LibreOffice wrote (its source is tests/data/rtf/sources/lo_formatting.html): the line
// ends carry the format of LibreOffice's paragraph marks, so each "<br>" sits in its own face.
TEST_F(CliExport, PrintsTheHtmlOfAFileLibreOfficeWrote) {
  const std::string file = std::string(CORVANE_TEST_DATA) + "/rtf/lo_formatting.rtf";
  const ToolRun result = run({"export", file});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "<p></font><font size=\"1\" face=\"Arial\">Plain <b>bold</b> <i>italic</i> "
            "<u>underline</u> <strike>struck</strike> red </font><font size=\"4\" "
            "face=\"Courier New\">courier18</font><font size=\"1\" face=\"Liberation "
            "Serif\"><br></font><font face=\"Arial\"></p><p align=\"center\">centred</font><font "
            "face=\"Liberation Serif\"><br></font><font face=\"Arial\"></p><p "
            "align=\"right\">right</font><font face=\"Liberation Serif\"><br></font><font "
            "face=\"Arial\"></p><p align=\"left\">justified</font><font face=\"Liberation "
            "Serif\"><br><li></font><font face=\"Arial\">first bullet</font><font "
            "face=\"Liberation Serif\"><br></font><font face=\"Arial\">second bullet</font><font "
            "face=\"Liberation Serif\"><br></li></font><font size=\"0.25\" face=\"Arial\">small "
            "blue end<br></p>\n");
}

TEST_F(CliExport, WritesExactlyToTheOutputFile) {
  const std::string html = folder.file("out.html");
  const ToolRun result = run({"export", "--no-special-codes", "-o", html, input});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  ExportOptions noCodes;
  noCodes.SpecialCodes = Variant::boolean(false);
  // No newline is added here, unlike on standard output.
  EXPECT_EQ(readFile(html), libraryExport(input, noCodes));
}

TEST_F(CliExport, CopiesSlicesToTheDiskFile) {
  const std::string slices = folder.file("slices.temp");
  // This line must still lead the file afterwards: --append puts the slices behind it instead of
  // replacing it.
  writeFile(slices, "earlier\r\n");
  const ToolRun result =
      run({"export", "--write-to-disk", slices, "--append", "--disk-interval", "2", input});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string content = readFile(slices);
  EXPECT_TRUE(content.starts_with("earlier\r\non\r\n")) << content;
}

TEST_F(CliExport, FailuresAndBadUsage) {
  // Status 1 is for an export that fails while running, status 2 for a command line that is
  // refused: an interval without a disk file, an interval of 40000, or no input.
  const ToolRun missing = run({"export", folder.file("missing.rtf")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("error 53"), std::string::npos) << missing.err;

  const ToolRun badFolder = run({"export", "--write-to-disk", folder.file("no/dir/x"), input});
  EXPECT_EQ(badFolder.status, 1);
  EXPECT_NE(badFolder.err.find("error 76"), std::string::npos) << badFolder.err;

  EXPECT_EQ(run({"export", "--disk-interval", "3", input}).status, 2) << "needs a disk file";
  EXPECT_EQ(run({"export", "--write-to-disk", "x", "--disk-interval", "40000", input}).status, 2);
  EXPECT_EQ(run({"export"}).status, 2);
}

TEST_F(CliExport, InterruptCancelsTheExportWithStatus130) {
  std::string big = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int i = 0; i < 20000; ++i) big += "line of text number " + std::to_string(i) + "\\par ";
  writeFile(input, big + "}");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t pid = spawn({"export", "--progress", input}, pipeFds[1]);
  // The parent's copy of the write end has to be closed, or the reads below would never see end of
  // file after the tool exits.
  close(pipeFds[1]);
  // Must hold before kill is reached: a process id of -1 would signal every process the user may
  // signal.
  ASSERT_GT(pid, 0);
  // The first drawing of the bar shows that the walk has begun.
  char c = 0;
  while (read(pipeFds[0], &c, 1) == 1 && c != '[') {
  }
  kill(pid, SIGINT);
  std::string err;
  // Drains the pipe before waiting for the exit. A full pipe would block the tool in its write,
  // and waitpid would never return.
  for (char buffer[4096]; true;) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    err.append(buffer, static_cast<size_t>(n));
  }
  close(pipeFds[0]);
  EXPECT_EQ(exitStatus(pid), 130);
  EXPECT_NE(err.find("cancelled"), std::string::npos) << err.substr(err.size() - 200);
  EXPECT_EQ(readFile(outPath), "") << "no HTML after a cancel";
}

// Without --progress nothing hears the export's events; an interrupt still cancels it, through
// the host's yield. The slices, one per position, go to a file without a name until the end;
// the bytes the tool has written pass any start-up's once the walk is under way.
TEST_F(CliExport, InterruptCancelsAnExportWithoutProgress) {
  std::string big = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  for (int i = 0; i < 20000; ++i) big += "line of text number " + std::to_string(i) + "\\par ";
  writeFile(input, big + "}");
  const pid_t pid = spawn(
      {"export", "--write-to-disk", folder.file("slices.txt"), "--disk-interval", "0", input}, -1);
  ASSERT_GT(pid, 0);
  // The wchar entry counts the bytes a process has passed to write calls, whether or not they have
  // reached the disk. A line "wchar: 70000" gives 70000 once its seven-character label is cut off.
  const std::string io = "/proc/" + std::to_string(pid) + "/io";
  const auto bytesWritten = [&io] {
    std::ifstream in(io);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("wchar: ", 0) == 0) return std::stoll(line.substr(7));
    }
    // Zero when the file can't be read or lacks the line, so the polling goes on. The LL suffix
    // matches the type std::stoll returns, as the lambda's deduced return type requires.
    return 0LL;
  };
  while (bytesWritten() < (1 << 16)) {
    // WNOHANG makes this a check that does not wait. Without it, a tool that ended early could
    // leave the count below 65536 and the loop would never finish.
    if (waitpid(pid, nullptr, WNOHANG) == pid) FAIL() << "the export ended before the interrupt";
    usleep(1000);
  }
  kill(pid, SIGINT);
  EXPECT_EQ(exitStatus(pid), 130);
  EXPECT_NE(readFile(errPath).find("cancelled"), std::string::npos) << readFile(errPath);
  EXPECT_EQ(readFile(outPath), "") << "no HTML after a cancel";
}

}  // namespace
}  // namespace corvane::testing

// Converting many files at once: each output equals the one-file conversion, a failed file is
// reported while the others convert, and an interrupt leaves only whole outputs behind.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/cli_runner.h"

namespace {

namespace fs = std::filesystem;
using corvane::test::CliRun;
using corvane::test::readFile;
using corvane::test::writeFile;

// A paragraph of formatted text, repeated to make a document of about `paragraphs` * 120
// characters.
std::string formattedRtf(int paragraphs) {
  // Two fonts are declared so that each paragraph can switch font as well as size, bold and
  // italic. RTF sizes are in half-points: \fs20 is 10 points and \fs28 is 14.
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}";
  for (int i = 0; i < paragraphs; ++i)
    rtf +=
        "\\pard\\qc\\f0\\fs20 Plain \\b bold\\b0  \\i italic\\i0  \\f1\\fs28 mono\\f0\\fs20  "
        "and more text to make the paragraph long enough: " +
        std::to_string(i) + "\\par ";
  // Closes the group opened by {\rtf1, so even zero paragraphs give a complete document.
  return rtf + "}";
}

class BatchTest : public corvane::test::CliRunner {};

// The one-file run is the reference. The two inputs of a command differ in length or content, so
// outputs swapped between the two jobs would show up as a mismatch.
TEST_F(BatchTest, EveryCommandWritesWhatItWritesForOneFile) {
  writeFile(path("a.rtf"), formattedRtf(3));
  writeFile(path("b.rtf"), formattedRtf(20));
  writeFile(path("a.html"), "<p>one <b>bold</b> &amp; <font color=#FF0000>red</font>");
  writeFile(path("b.html"), "<center>two</center><br><i>lines</i>");
  struct Case {
    std::string command, extension;
    std::vector<std::string> inputs;
  };
  // Here extension is what the batch has to choose by itself: export turns a.rtf into
  // out/export/a.html.
  const Case cases[] = {{"export", ".html", {"a.rtf", "b.rtf"}},
                        {"text", ".txt", {"a.rtf", "b.rtf"}},
                        {"import", ".rtf", {"a.html", "b.html"}},
                        {"paint", ".rtf", {"a.html", "b.html"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // A folder per command keeps import and paint apart, since both produce a.rtf and b.rtf.
    // Nothing creates "out" beforehand, so the tool has to make both folder levels.
    std::vector<std::string> args{c.command, "--jobs", "2", "--out-dir", "out/" + c.command};
    args.insert(args.end(), c.inputs.begin(), c.inputs.end());
    const CliRun batch = corvane(args);
    ASSERT_EQ(batch.status, 0) << batch.err;
    for (const auto& input : c.inputs) {
      const std::string name = fs::path(input).stem().string() + c.extension;
      // `text` prints to standard output, followed by one line end; the others write -o.
      const bool printed = c.command == "text";
      // The "one-" prefix protects the inputs: without it, exporting a.rtf would overwrite the
      // a.html that import and paint read later.
      const CliRun one =
          printed ? corvane({c.command, input}) : corvane({c.command, "-o", "one-" + name, input});
      ASSERT_EQ(one.status, 0) << one.err;
      std::string expected = readFile(path(printed ? "stdout" : "one-" + name));
      if (printed) {
        ASSERT_EQ(expected.back(), '\n');
        // Batch files lack the line end that printing adds, so a printed "X\n" is compared as "X".
        expected.pop_back();
      }
      // Without this, two empty files would count as equal.
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(readFile(path("out/" + c.command + "/" + name)), expected) << name;
    }
  }
}

// The missing inputs stand first and last, which shows that an early failure does not end the
// batch and that a late one is still reported. One success does not turn the exit status into 0.
TEST_F(BatchTest, AFailedFileIsReportedAndTheOthersStillConvert) {
  writeFile(path("good.rtf"), formattedRtf(2));
  fs::create_directories(path("other"));
  writeFile(path("other/good.rtf"), formattedRtf(1));
  const CliRun run = corvane(
      {"export", "--out-dir", "out", "missing.rtf", "good.rtf", "other/good.rtf", "last.rtf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("corvane: missing.rtf: error 53"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("corvane: last.rtf: error 53"), std::string::npos) << run.err;
  // Two inputs with one output name: the second is refused instead of overwriting the first.
  EXPECT_NE(run.err.find("corvane: other/good.rtf: error 75"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(path("out/good.html")));
  // One entry means that the three refused inputs left neither an output nor a partial file.
  EXPECT_EQ(std::distance(fs::directory_iterator(path("out")), fs::directory_iterator()), 1);
}

TEST_F(BatchTest, BadCombinationsAreUsageErrors) {
  writeFile(path("a.rtf"), formattedRtf(1));
  // In order: two inputs without --out-dir, --jobs without --out-dir, -o together with --out-dir,
  // and a job count of zero.
  const std::vector<std::vector<std::string>> cases = {
      {"text", "a.rtf", "a.rtf"},
      {"export", "--jobs", "2", "a.rtf"},
      {"export", "-o", "x.html", "--out-dir", "out", "a.rtf"},
      {"import", "--out-dir", "out", "--jobs", "0", "a.rtf"}};
  for (const auto& args : cases) {
    const CliRun run = corvane(args);
    EXPECT_EQ(run.status, 2) << args[0] << ": " << run.err;
  }
  // Bad usage has to be noticed before any output is created.
  EXPECT_FALSE(fs::exists(path("out")));
  EXPECT_FALSE(fs::exists(path("x.html")));
}

TEST_F(BatchTest, AnOutputFolderThatIsAFileFails) {
  writeFile(path("a.rtf"), formattedRtf(1));
  writeFile(path("out"), "a file, not a folder");
  const CliRun run = corvane({"export", "--out-dir", "out", "a.rtf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("error 76"), std::string::npos) << run.err;
  EXPECT_EQ(readFile(path("out")), "a file, not a folder");
}

TEST_F(BatchTest, AnInterruptStopsTheBatchWithOnlyWholeOutputs) {
  // Every input has this same text, so a single reference conversion can check whichever outputs
  // exist at the interrupt.
  const std::string rtf = formattedRtf(400);
  std::vector<std::string> args{"export", "--jobs", "1", "--out-dir", "out"};
  constexpr int kFiles = 60;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "doc" + std::to_string(i) + ".rtf";
    writeFile(path(name), rtf);
    args.push_back(name);
  }
  const CliRun reference = corvane({"export", "-o", "reference.html", "doc0.rtf"});
  ASSERT_EQ(reference.status, 0) << reference.err;
  const std::string expected = readFile(path("reference.html"));

  const pid_t pid = start(args);
  // Interrupt once the first output is there, while the batch is still under way.
  for (int i = 0; i < 3000 && !fs::exists(path("out")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // is_empty throws on a missing path, hence the earlier wait for the folder itself. Each wait
  // gives up after 3000 * 10 ms, about 30 seconds.
  for (int i = 0; i < 3000 && fs::is_empty(path("out")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(kill(pid, SIGINT), 0);
  const CliRun run = finish(pid);
  // 130 is 128 + 2, the shell's convention for SIGINT. The tool must exit with it by itself,
  // because finish() reports -1 for a process killed by the signal.
  EXPECT_EQ(run.status, 130) << run.err;
  EXPECT_NE(run.err.find("interrupted"), std::string::npos) << run.err;
  int outputs = 0;
  for (const auto& entry : fs::directory_iterator(path("out"))) {
    EXPECT_EQ(entry.path().extension(), ".html") << entry.path();
    EXPECT_EQ(readFile(entry.path()), expected) << entry.path();
    ++outputs;
  }
  EXPECT_GE(outputs, 1);
  // Fewer outputs than inputs proves that the batch stopped early instead of running to its end.
  EXPECT_LT(outputs, kFiles);
}

}  // namespace

// Converting many files at once: each output equals the one-file conversion, a failed file is
// reported while the others convert, and an interrupt leaves only whole outputs behind.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string err;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A paragraph of formatted text, repeated to make a document of about `paragraphs` * 120
// characters.
std::string formattedRtf(int paragraphs) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}";
  for (int i = 0; i < paragraphs; ++i)
    rtf +=
        "\\pard\\qc\\f0\\fs20 Plain \\b bold\\b0  \\i italic\\i0  \\f1\\fs28 mono\\f0\\fs20  "
        "and more text to make the paragraph long enough: " +
        std::to_string(i) + "\\par ";
  return rtf + "}";
}

class BatchTest : public ::testing::Test {
 protected:
  // Starts `corvane ARGS...` in the test's folder, stdout and stderr to files there.
  pid_t start(const std::vector<std::string>& args) {
    std::vector<std::string> argv{CORVANE_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (auto& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, folder.file("stdout").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, folder.file("stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, CORVANE_CLI, &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    return pid;
  }

  Outcome finish(pid_t pid) {
    int raw = 0;
    waitpid(pid, &raw, 0);
    return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(folder.file("stderr"))};
  }

  Outcome corvane(const std::vector<std::string>& args) { return finish(start(args)); }

  fs::path path(const std::string& name) const { return folder.file(name); }

  corvane::test::TempFolder folder{"batch"};
};

TEST_F(BatchTest, EveryCommandWritesWhatItWritesForOneFile) {
  writeFile(path("a.rtf"), formattedRtf(3));
  writeFile(path("b.rtf"), formattedRtf(20));
  writeFile(path("a.html"), "<p>one <b>bold</b> &amp; <font color=#FF0000>red</font>");
  writeFile(path("b.html"), "<center>two</center><br><i>lines</i>");
  struct Case {
    std::string command, extension;
    std::vector<std::string> inputs;
  };
  const Case cases[] = {{"export", ".html", {"a.rtf", "b.rtf"}},
                        {"text", ".txt", {"a.rtf", "b.rtf"}},
                        {"import", ".rtf", {"a.html", "b.html"}},
                        {"paint", ".rtf", {"a.html", "b.html"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    std::vector<std::string> args{c.command, "--jobs", "2", "--out-dir", "out/" + c.command};
    args.insert(args.end(), c.inputs.begin(), c.inputs.end());
    const Outcome batch = corvane(args);
    ASSERT_EQ(batch.status, 0) << batch.err;
    for (const auto& input : c.inputs) {
      const std::string name = fs::path(input).stem().string() + c.extension;
      // `text` prints to standard output, followed by one line end; the others write -o.
      const bool printed = c.command == "text";
      const Outcome one =
          printed ? corvane({c.command, input}) : corvane({c.command, "-o", "one-" + name, input});
      ASSERT_EQ(one.status, 0) << one.err;
      std::string expected = readFile(path(printed ? "stdout" : "one-" + name));
      if (printed) {
        ASSERT_EQ(expected.back(), '\n');
        expected.pop_back();
      }
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(readFile(path("out/" + c.command + "/" + name)), expected) << name;
    }
  }
}

TEST_F(BatchTest, AFailedFileIsReportedAndTheOthersStillConvert) {
  writeFile(path("good.rtf"), formattedRtf(2));
  fs::create_directories(path("other"));
  writeFile(path("other/good.rtf"), formattedRtf(1));
  const Outcome run = corvane(
      {"export", "--out-dir", "out", "missing.rtf", "good.rtf", "other/good.rtf", "last.rtf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("corvane: missing.rtf: error 53"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("corvane: last.rtf: error 53"), std::string::npos) << run.err;
  // Two inputs with one output name: the second is refused instead of overwriting the first.
  EXPECT_NE(run.err.find("corvane: other/good.rtf: error 75"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(path("out/good.html")));
  EXPECT_EQ(std::distance(fs::directory_iterator(path("out")), fs::directory_iterator()), 1);
}

TEST_F(BatchTest, BadCombinationsAreUsageErrors) {
  writeFile(path("a.rtf"), formattedRtf(1));
  const std::vector<std::vector<std::string>> cases = {
      {"text", "a.rtf", "a.rtf"},
      {"export", "--jobs", "2", "a.rtf"},
      {"export", "-o", "x.html", "--out-dir", "out", "a.rtf"},
      {"import", "--out-dir", "out", "--jobs", "0", "a.rtf"}};
  for (const auto& args : cases) {
    const Outcome run = corvane(args);
    EXPECT_EQ(run.status, 2) << args[0] << ": " << run.err;
  }
  EXPECT_FALSE(fs::exists(path("out")));
  EXPECT_FALSE(fs::exists(path("x.html")));
}

TEST_F(BatchTest, AnOutputFolderThatIsAFileFails) {
  writeFile(path("a.rtf"), formattedRtf(1));
  writeFile(path("out"), "a file, not a folder");
  const Outcome run = corvane({"export", "--out-dir", "out", "a.rtf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("error 76"), std::string::npos) << run.err;
  EXPECT_EQ(readFile(path("out")), "a file, not a folder");
}

TEST_F(BatchTest, AnInterruptStopsTheBatchWithOnlyWholeOutputs) {
  const std::string rtf = formattedRtf(400);
  std::vector<std::string> args{"export", "--jobs", "1", "--out-dir", "out"};
  constexpr int kFiles = 60;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "doc" + std::to_string(i) + ".rtf";
    writeFile(path(name), rtf);
    args.push_back(name);
  }
  const Outcome reference = corvane({"export", "-o", "reference.html", "doc0.rtf"});
  ASSERT_EQ(reference.status, 0) << reference.err;
  const std::string expected = readFile(path("reference.html"));

  const pid_t pid = start(args);
  // Interrupt once the first output is there, while the batch is still under way.
  for (int i = 0; i < 3000 && !fs::exists(path("out")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  for (int i = 0; i < 3000 && fs::is_empty(path("out")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(kill(pid, SIGINT), 0);
  const Outcome run = finish(pid);
  EXPECT_EQ(run.status, 130) << run.err;
  EXPECT_NE(run.err.find("interrupted"), std::string::npos) << run.err;
  int outputs = 0;
  for (const auto& entry : fs::directory_iterator(path("out"))) {
    EXPECT_EQ(entry.path().extension(), ".html") << entry.path();
    EXPECT_EQ(readFile(entry.path()), expected) << entry.path();
    ++outputs;
  }
  EXPECT_GE(outputs, 1);
  EXPECT_LT(outputs, kFiles);
}

}  // namespace

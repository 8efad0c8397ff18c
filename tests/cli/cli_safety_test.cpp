// The tool against hostile paths and outputs: special files and planted links as -o targets and
// as inputs, standard output on a full disk, a terminal that must not be steered by a document,
// and several runs at once on one file.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/special_files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using corvane::test::readFile;

// The status is the exit code, or -1 for a child that a signal ended. The out field stays empty
// when run() was given a path for standard output.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// The temporary stream is flushed and closed at the end of the statement, so the whole file is on
// hand before a tool run begins. Binary mode keeps control bytes and line ends as given.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A document whose text holds ESC ] 0 ; ... BEL (sets a terminal's title), a C1 CSI and a tab.
const char* kSteeringRtf = "{\\rtf1\\ansi a\\'1b]0;pwned\\'07 b\\u155?c\\tab d\\par}";

// Unlike CliRunner, this fixture lets a test pick the descriptors behind standard output and
// error, which the full-disk and terminal tests need. A start() must be paired with a wait();
// run() does both and collects the output.
class CliSafety : public testing::Test {
 protected:
  // Starts corvane with standard input an empty pipe and standard output and error on the given
  // descriptors (-1: files in the test folder, read back into the result).
  pid_t start(const std::vector<std::string>& args, int outFd, int errFd) {
    // Both processes close the write end, so a read from standard input meets end of file at once
    // instead of blocking. The child's own copy matters too: while it stayed open, the pipe would
    // not count as ended.
    int in[2];
    if (::pipe(in) != 0) return -1;
    const pid_t child = ::fork();
    // The child does not leave this branch: execv replaces the process, or _exit ends it with 127
    // without running the test program's exit handlers.
    if (child == 0) {
      ::close(in[1]);
      ::dup2(in[0], 0);
      ::dup2(outFd, 1);
      ::dup2(errFd, 2);
      ::setenv("CORVANE_DRIVE_C", folder.file("C").c_str(), 1);
      // execv wants a null-terminated array of non-const pointers but does not change the strings.
      // They belong to args, which stays alive until the exec.
      std::vector<char*> argv{const_cast<char*>(CORVANE_CLI)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(CORVANE_CLI, argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(in[1]);
    return child;
  }
  static int wait(pid_t child) {
    int raw = 0;
    ::waitpid(child, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // Runs corvane with standard output to `outPath` (default: a capture file).
  Result run(const std::vector<std::string>& args, std::string outPath = {}) {
    const bool captured = outPath.empty();
    if (captured) outPath = folder.file(".stdout");
    const std::string errPath = folder.file(".stderr");
    // Truncating drops what an earlier run() of the same test left in the capture file.
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Result result;
    // The files are read further down, after the child has ended, so they hold all of its output.
    result.status = wait(start(args, out, err));
    ::close(out);
    ::close(err);
    if (captured) result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
  }
  std::string file(const std::string& name) const { return folder.file(name); }

  corvane::test::TempFolder folder;
};

// The -o of every command that has one, writing to `out`.
std::vector<std::vector<std::string>> outputCommands(const std::string& out, const std::string& rtf,
                                                     const std::string& html) {
  // The last two commands take no input file.
  return {{"export", "-o", out, rtf},
          {"import", "-o", out, html},
          {"paint", "-o", out, html},
          {"typelib", "-o", out},
          {"about", "-o", out}};
}

// --- -o targets

struct SpecialTarget {
  // The name becomes part of the test's name, make creates the node at a path and tells whether it
  // worked, and needsRoot lets the test be skipped for ordinary users.
  const char* name;
  std::function<bool(const std::string&)> make;
  bool needsRoot;
};

class SpecialOutput : public CliSafety, public testing::WithParamInterface<SpecialTarget> {};

TEST_P(SpecialOutput, IsRefusedWith75ByEveryCommandAndLeftAsItWas) {
  if (GetParam().needsRoot && !corvane::test::isRoot()) GTEST_SKIP() << "mknod needs root";
  writeFile(file("in.rtf"), "{\\rtf1 x}");
  writeFile(file("in.html"), "<b>x</b>");
  const std::string special = file("special");
  ASSERT_TRUE(GetParam().make(special));
  // Remembered so that a refusal that still replaced the node with a regular file would be caught
  // below.
  const mode_t type = corvane::test::fileType(special);
  fs::create_symlink(special, file("link"));
  // The link must be judged by what it points to. With five commands and two targets, each kind
  // gets ten runs.
  for (const std::string& target : {special, file("link")}) {
    for (const auto& args : outputCommands(target, file("in.rtf"), file("in.html"))) {
      const Result r = run(args);
      EXPECT_EQ(r.status, 1) << args[0] << " " << target;
      EXPECT_NE(r.err.find("error 75"), std::string::npos) << args[0] << ": " << r.err;
      EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    }
  }
  EXPECT_EQ(corvane::test::fileType(special), type);
  // The link has to remain a link as well, so refusing it may not remove or replace it.
  EXPECT_EQ(corvane::test::fileType(file("link")), mode_t(S_IFLNK));
}

// The last argument names the instances, as in the suffix /Fifo. GoogleTest accepts letters,
// digits and underscores there, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialOutput,
    testing::Values(SpecialTarget{"Fifo", corvane::test::makeFifo, false},
                    SpecialTarget{"Folder",
                                  [](const std::string& p) { return fs::create_directory(p); },
                                  false},
                    SpecialTarget{"Socket", corvane::test::makeSocket, false},
                    SpecialTarget{"CharacterDevice", corvane::test::makeCharacterDevice, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One link sits at the output name and one at a name that a temporary file might have. Writing
// through either would change the victim; the output must instead take the place of its link.
TEST_F(CliSafety, LinksPlantedAtTheOutputsNamesReachNoVictim) {
  writeFile(file("in.rtf"), "{\\rtf1 x}");
  writeFile(file("in.html"), "<b>x</b>");
  writeFile(file("victim"), "precious");
  const std::string out = file("out");
  for (const auto& args : outputCommands(out, file("in.rtf"), file("in.html"))) {
    // remove deletes a link and not its target. It clears the previous command's output, because
    // create_symlink fails if the name is taken; on the first pass there is nothing to remove.
    fs::remove(out);
    fs::create_symlink(file("victim"), out + ".tmp~");
    fs::create_symlink(file("victim"), out);
    const Result r = run(args);
    EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
    // A regular file here shows that the link was replaced and not followed.
    EXPECT_EQ(corvane::test::fileType(out), mode_t(S_IFREG)) << args[0];
    fs::remove(out + ".tmp~");
  }
  EXPECT_EQ(readFile(file("victim")), "precious");
}

TEST_F(CliSafety, EveryOutputKeepsTheModeOfTheFileItReplaces) {
  writeFile(file("in.rtf"), "{\\rtf1 x}");
  writeFile(file("in.html"), "<b>x</b>");
  const std::string out = file("out");
  for (const auto& args : outputCommands(out, file("in.rtf"), file("in.html"))) {
    // Content and mode are set again for each command, so that every one of them starts from the
    // same old file.
    writeFile(out, "old");
    ::chmod(out.c_str(), 0600);
    const Result r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(corvane::test::permissions(out), mode_t(0600)) << args[0];
    // Without this, a command that wrote nothing would pass the mode check.
    EXPECT_NE(readFile(out), "old");
  }
}

TEST_F(CliSafety, DashAsOutputWritesStandardOutputExactly) {
  const std::string idl = file("typelib.idl");
  ASSERT_EQ(run({"typelib", "-o", idl}).status, 0);
  const Result r = run({"typelib", "-o", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  // An explicit dash adds no newline, so the bytes equal those of the file.
  EXPECT_EQ(r.out, readFile(idl));
  EXPECT_FALSE(fs::exists(file("-")));
}

TEST_F(CliSafety, RtfOnStandardOutputIsByteForByteTheFile) {
  writeFile(file("in.html"), "<b>Caf&eacute;</b> <font color=#FF0000>red</font><br>x");
  // The two commands treat tags differently, so each is compared with its own file. Without -o,
  // one newline follows the RTF.
  for (const char* command : {"import", "paint"}) {
    ASSERT_EQ(run({command, "-o", file("out.rtf"), file("in.html")}).status, 0);
    const Result dash = run({command, "-o", "-", file("in.html")});
    EXPECT_EQ(dash.out, readFile(file("out.rtf"))) << command;
    const Result plain = run({command, file("in.html")});
    EXPECT_EQ(plain.out, readFile(file("out.rtf")) + "\n") << command;
  }
}

TEST_F(CliSafety, ParallelRunsWithOneOutputAllSucceedAndLeaveOneWholeFile) {
  const std::string out = file("shared.idl");
  std::vector<pid_t> children;
  const int errFd = ::open(file(".errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // All six are started before the first wait, so their writes can overlap. Both output streams go
  // to one file, which must therefore stay empty.
  for (int i = 0; i < 6; ++i) children.push_back(start({"typelib", "-o", out}, errFd, errFd));
  for (pid_t child : children) EXPECT_EQ(wait(child), 0);
  ::close(errFd);
  EXPECT_EQ(readFile(file(".errors")), "");
  // Without -o the tool adds a newline, which the comparison below makes up for.
  const Result one = run({"typelib"});
  EXPECT_EQ(readFile(out) + "\n", one.out);
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".shared.idl."), std::string::npos)
        << "a temporary file was left: " << entry.path();
}

TEST_F(CliSafety, ParallelExportsToOneExportFileNeverMix) {
  writeFile(file("a.rtf"), "{\\rtf1\\ansi " + std::string(3000, 'a') + "\\par}");
  writeFile(file("b.rtf"), "{\\rtf1\\ansi " + std::string(3000, 'b') + "\\par}");
  const std::string slices = file("slices.txt");
  // Solo exports give the two contents that count as whole.
  for (const char* which : {"a", "b"}) {
    ASSERT_EQ(run({"export", "--write-to-disk", file(std::string(which) + ".solo"),
                   "--disk-interval", "0", file(std::string(which) + ".rtf")})
                  .status,
              0);
  }
  const int errFd = ::open(file(".errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int outFd = ::open(file(".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<pid_t> children;
  // Odd numbers export a.rtf and even ones b.rtf, so two runs of each compete for the same file.
  for (int i = 0; i < 4; ++i)
    children.push_back(start({"export", "--write-to-disk", slices, "--disk-interval", "0",
                              file(i % 2 ? "a.rtf" : "b.rtf")},
                             outFd, errFd));
  for (pid_t child : children) EXPECT_EQ(wait(child), 0);
  ::close(errFd);
  ::close(outFd);
  // Which run finishes last is not fixed, so either solo result is accepted, but nothing in
  // between.
  const std::string content = readFile(slices);
  EXPECT_TRUE(content == readFile(file("a.solo")) || content == readFile(file("b.solo")))
      << "the export file mixes two exports";
}

// --- inputs

struct SpecialInput {
  const char* name;
  std::function<bool(const std::string&)> make;
  bool needsRoot;
};

class SpecialInputFile : public CliSafety, public testing::WithParamInterface<SpecialInput> {};

// Opening a FIFO for reading normally blocks until a writer appears. None does here, so a tool
// that simply opened its input would hang this test.
TEST_P(SpecialInputFile, IsRefusedWith75ByEveryCommandWithoutWaiting) {
  if (GetParam().needsRoot && !corvane::test::isRoot()) GTEST_SKIP() << "mknod needs root";
  const std::string in = file("input");
  ASSERT_TRUE(GetParam().make(in));
  for (const char* command : {"export", "import", "paint", "text"}) {
    const Result r = run({command, in});
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_NE(r.err.find("error 75"), std::string::npos) << command << ": " << r.err;
    // Without -o the result would go to standard output, so it must be empty after a refusal.
    EXPECT_EQ(r.out, "") << command;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialInputFile,
    testing::Values(
        SpecialInput{"Folder", [](const std::string& p) { return fs::create_directory(p); }, false},
        SpecialInput{"Fifo", corvane::test::makeFifo, false},
        SpecialInput{"CharacterDevice", corvane::test::makeCharacterDevice, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- standard output

TEST_F(CliSafety, AFullDiskUnderStandardOutputIs61AndExit1ForEveryCommand) {
  fs::create_directory(file("full"));
  corvane::test::FullDisk disk(file("full"));
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  // The inputs are written outside the full disk and before it is filled. Their size gives output
  // in bulk, while hex2dec covers the case of a few bytes.
  writeFile(file("big.rtf"), "{\\rtf1\\ansi " + std::string(200000, 'x') + "\\par}");
  writeFile(file("big.html"), std::string(200000, 'x'));
  disk.fill();
  const std::vector<std::vector<std::string>> commands = {{"text", file("big.rtf")},
                                                          {"export", file("big.rtf")},
                                                          {"import", file("big.html")},
                                                          {"paint", file("big.html")},
                                                          {"typelib"},
                                                          {"hex2dec", "#FF0000"},
                                                          {"typelib", "-o", "-"},
                                                          {"--version"},
                                                          {"export", "--help"}};
  for (const auto& args : commands) {
    // Standard error still goes to the test folder, which is why the report can be read back.
    const Result r = run(args, disk.file("stdout"));
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_NE(r.err.find("error 61"), std::string::npos) << args[0] << ": " << r.err;
    // The search resumes one character after the first match, so finding nothing means that the
    // error was reported once.
    EXPECT_EQ(r.err.find("error 61", r.err.find("error 61") + 1), std::string::npos)
        << "one report: " << r.err;
    EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
  }
}

// --- the terminal filter

TEST_F(CliSafety, ATerminalGetsNoControlCharactersFromADocument) {
  writeFile(file("steer.rtf"), kSteeringRtf);
  // The literal is split after \x9b because a hex escape takes in every hex digit that follows,
  // and the next letter is c.
  writeFile(file("steer.html"),
            "a\x1b]0;pwned\x07<b>\xc2\x9b"
            "c</b>\td");
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  // Raw mode turns off output processing such as newline translation, so the master side receives
  // the bytes as the tool wrote them.
  termios raw{};
  ::tcgetattr(slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(slave, TCSANOW, &raw);
  const std::vector<std::vector<std::string>> commands = {
      {"text", file("steer.rtf")},
      {"export", file("steer.rtf")},
      {"paint", file("steer.html")},
      {"text", file("no\x1b]0;pwned\x07such.rtf")},  // the message names the path
      {"text", "--out-dir", file("outs"), file("no\x1b]0;pwned\x07such.rtf")}};
  for (const auto& args : commands) {
    // Output and error share the terminal, so the error messages of the last two commands are
    // checked as well.
    const pid_t child = start(args, slave, slave);
    wait(child);
    std::string shown;
    char buffer[4096];
    for (;;) {  // everything the child wrote is in the terminal's buffer once it has ended
      // This process keeps the slave side open, so the master would not report an end. A silence
      // of 100 ms marks it instead.
      pollfd ready{master, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) break;
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      shown.append(buffer, size_t(n));
    }
    EXPECT_FALSE(shown.empty()) << args[0];
    EXPECT_EQ(shown.find("\x1b]"), std::string::npos) << args[0] << ": " << shown;
    EXPECT_EQ(shown.find('\x07'), std::string::npos) << args[0];
    EXPECT_EQ(shown.find("\xc2\x9b"), std::string::npos) << args[0] << " let C1 CSI through";
    // ESC and BEL each turn into U+FFFD, which is EF BF BD in UTF-8, and the characters between
    // them stay readable.
    EXPECT_NE(shown.find("\xEF\xBF\xBD]0;pwned\xEF\xBF\xBD"), std::string::npos)
        << args[0] << ": " << shown;
  }
  ::close(master);
  ::close(slave);
}

TEST_F(CliSafety, AFileOrPipeGetsTheBytesExactly) {
  writeFile(file("steer.rtf"), kSteeringRtf);
  const Result text = run({"text", file("steer.rtf")});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            "a\x1b]0;pwned\x07 b\xc2\x9b"
            "c\td\n");
}

}  // namespace

// corvane-demo in a real X window: an X server of the test's own (Xvfb on a free display, no
// TCP), synthetic keys and mouse from xdotool, as a person works: click into the editor, type,
// select a word, Ctrl+B, Ctrl+I, undo, export, save the HTML code through the file dialog,
// import (answering the question about unsaved changes with Save), save, quit. The saved rich
// text and HTML are read back, and the program must have ended.
//
// Every wait is bounded: windows are waited for with `xdotool search --sync`, files by polling,
// and a key that opens a dialog is pressed again when the dialog does not come (the commands are
// greyed while an export yields).
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "richtext/rtf_files.h"
#include "support/temp_folder.h"

namespace corvane::testing {
namespace {

using namespace std::chrono_literals;
using test::TempFolder;

const std::string kDemo = CORVANE_BINARY_DIR "/apps/corvane-demo/corvane-demo";

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Waits for a file to exist, up to the time given.
bool waitForFile(const std::string& path, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// An X server of the test's own: Xvfb picks a free display itself (-displayfd) and writes its
// number once it accepts clients.
class XServer {
 public:
  explicit XServer(const std::string& logPath) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0",
                                 "1024x768x24"},
        std::vector<std::string>{}, logPath, fds[1]);
    ::close(fds[1]);
    pollfd readable{fds[0], POLLIN, 0};
    std::string number;
    while (::poll(&readable, 1, 20000) > 0) {
      char c;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }

  // Empty when the server did not start.
  const std::string& display() const { return display_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

class DemoInXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (findProgram(tool).empty())
        GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool)";
    if (::access(kDemo.c_str(), X_OK) != 0) GTEST_SKIP() << "the demo is not built: " << kDemo;
    xserver_ = std::make_unique<XServer>(folder_.file("xvfb.log"));
    ASSERT_FALSE(xserver_->display().empty()) << readText(folder_.file("xvfb.log"));
  }

  std::vector<std::string> xEnvironment() const { return {"DISPLAY=" + xserver_->display()}; }

  // Runs xdotool with the arguments; its output, or nothing when it failed or timed out.
  std::optional<std::string> xdotool(std::vector<std::string> args,
                                     std::chrono::milliseconds timeout = 20s) {
    args.insert(args.begin(), "xdotool");
    return runProgram(args, xEnvironment(), timeout);
  }
  void keys(const std::string& chord) {
    ASSERT_TRUE(xdotool({"key", "--clearmodifiers", "--delay", "40", chord}));
  }
  void type(const std::string& text) {
    ASSERT_TRUE(xdotool({"type", "--clearmodifiers", "--delay", "40", text}));
  }
  // The first shown window whose name matches, waiting for it up to the time given.
  std::optional<std::string> waitForWindow(const std::string& name,
                                           std::chrono::milliseconds timeout) {
    const auto found = xdotool({"search", "--sync", "--onlyvisible", "--name", name}, timeout);
    if (!found) return std::nullopt;
    std::istringstream lines(*found);
    std::string id;
    lines >> id;
    return id.empty() ? std::nullopt : std::optional<std::string>(id);
  }
  // Without a window manager nobody gives the focus back when a dialog closes: the test does.
  void focus(const std::string& window) { ASSERT_TRUE(xdotool({"windowfocus", "--sync", window})); }
  // Presses a key in the window until a window of that name shows (at most `tries` times).
  std::optional<std::string> pressUntilWindow(const std::string& window, const std::string& chord,
                                              const std::string& name, int tries = 4) {
    for (int i = 0; i < tries; ++i) {
      focus(window);
      keys(chord);
      if (auto window = waitForWindow(name, 5s)) return window;
    }
    return std::nullopt;
  }

  TempFolder folder_{"demo-xvfb"};
  std::unique_ptr<XServer> xserver_;
};

TEST_F(DemoInXvfb, TypeFormatUndoExportImportSaveAndQuit) {
  const std::string rtf = folder_.file("letter.rtf");
  const std::string html = folder_.file("page.html");
  // Qt's X platform talks to D-Bus, whose library keeps a buffer to the end on purpose: the leak
  // checker of a sanitized build is told so, and only of that library.
  const std::string suppressions = folder_.file("lsan.supp");
  std::ofstream(suppressions) << "leak:libdbus-1.so\n";
  std::vector<std::string> environment = xEnvironment();
  environment.insert(environment.end(),
                     {"QT_QPA_PLATFORM=xcb", "CORVANE_DEMO_DIALOG_DIR=" + folder_.path(),
                      "CORVANE_DRIVE_C=" + folder_.path(), "XDG_RUNTIME_DIR=" + folder_.path(),
                      "LSAN_OPTIONS=suppressions=" + suppressions});
  ChildProcess demo({kDemo, rtf}, environment, folder_.file("demo.log"));

  // A new document named on the command line: the title shows its name.
  const auto window = waitForWindow("letter\\.rtf", 60s);
  ASSERT_TRUE(window) << readText(folder_.file("demo.log"));
  focus(*window);
  ASSERT_TRUE(xdotool({"mousemove", "--window", *window, "300", "250", "click", "1"}));

  type("Hello world");
  keys("ctrl+shift+Left");  // selects "world"
  keys("ctrl+b");
  keys("ctrl+i");
  keys("ctrl+z");  // takes back the italic, keeps the bold
  keys("End");

  keys("F5");  // the HTML into the source box
  const auto fileDialog = pressUntilWindow(*window, "ctrl+shift+h", "Save HTML As");
  ASSERT_TRUE(fileDialog) << "no file dialog";
  focus(*fileDialog);
  type("page.html");  // the dialog starts in the test's folder
  keys("Return");
  ASSERT_TRUE(waitForFile(html, 20s));

  // The import replaces a changed document: the question comes, Save (the default) answers it.
  const auto question = pressUntilWindow(*window, "F6", "Save changes");
  ASSERT_TRUE(question) << "no question about the changes";
  focus(*question);
  keys("Return");
  ASSERT_TRUE(waitForFile(rtf, 20s)) << "Save wrote the known file without a dialog";
  std::filesystem::remove(rtf);
  focus(*window);
  keys("ctrl+s");  // the imported document, to the same file
  ASSERT_TRUE(waitForFile(rtf, 20s));

  // The window as it stands now, for the record (ImageMagick's import, when installed).
  std::filesystem::create_directories(CORVANE_BINARY_DIR "/artifacts");
  if (const std::string import = findProgram("import"); !import.empty())
    runProgram({import, "-window", *window, CORVANE_BINARY_DIR "/artifacts/corvane-demo-xvfb.png"},
               xEnvironment(), 20s);

  focus(*window);
  keys("ctrl+q");
  const std::optional<int> status = demo.waitForExit(20s);
  ASSERT_TRUE(status) << "the demo still runs after Quit";
  EXPECT_EQ(*status, 0) << readText(folder_.file("demo.log"));

  // The saved rich text: the typed line, "world" bold and not italic.
  const richtext::StyledText saved = richtext::readRtfFile(rtf);
  std::u32string text;
  bool worldBold = false, anyItalic = false, helloBold = false;
  for (const auto& paragraph : saved.paragraphs)
    for (const auto& run : paragraph.runs) {
      text += run.text;
      anyItalic |= run.format.italic;
      if (run.text.find(U"world") != std::u32string::npos) worldBold = run.format.bold;
      if (run.text.find(U"Hello") != std::u32string::npos) helloBold = run.format.bold;
    }
  EXPECT_EQ(text, U"Hello world");
  EXPECT_TRUE(worldBold);
  EXPECT_FALSE(helloBold);
  EXPECT_FALSE(anyItalic) << "the undo took the italic back";

  // The HTML code: "world" after the bold tag (which the export leaves open at the end of the
  // text), nothing italic.
  const std::string code = readText(html);
  const size_t hello = code.find("Hello"), bold = code.find("<b>"), world = code.find("world");
  ASSERT_NE(hello, std::string::npos) << code;
  ASSERT_NE(world, std::string::npos) << code;
  EXPECT_LT(hello, bold) << code;
  EXPECT_LT(bold, world) << code;
  EXPECT_EQ(code.find("<i>"), std::string::npos) << code;
}

}  // namespace
}  // namespace corvane::testing

// The library's subcommands of the command-line tool: typelib, bitmaps, about and --version.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "library/idl_writer.h"
#include "library/type_library.h"
#include "library/version_info.h"
#include "library_test_support.h"
#include "pictures/toolbox_bitmaps.h"

namespace corvane::library {
namespace {

using pictures::bitmapFile;
using pictures::decodeDib;
using pictures::kHTMLTextBoxBitmap;
using pictures::kVelloraBitmap;
using pictures::toolboxBitmap;

// The status stays at -1 when the tool could not be started or did not exit normally, which no
// expected exit code equals.
struct ToolRun {
  int status = -1;
  std::string output;
};

// Runs the tool through the shell and collects its standard output; error messages are discarded.
// The arguments go in as they are, so a caller must pass them in a form the shell accepts.
ToolRun tool(const std::string& arguments) {
  ToolRun run;
  FILE* pipe =
      ::popen((std::string(CORVANE_TOOL_PATH) + " " + arguments + " 2>/dev/null").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  // The exit code is defined only after a normal exit, so it has to be tested for first.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(Commands, TypelibPrintsTheIdlOfEitherDialect) {
  const ToolRun standard = tool("typelib");
  EXPECT_EQ(standard.status, 0);
  // Printing to standard output adds a line end, while the file written with -o holds the IDL text
  // exactly.
  EXPECT_EQ(standard.output, writeIdl(corvaneTypeLibrary(), IdlDialect::Standard) + "\n");
  test::TempFolder folder;
  EXPECT_EQ(tool("typelib --dialect widl -o " + folder.file("c.idl")).status, 0);
  EXPECT_EQ(test::readFile(folder.file("c.idl")), writeIdl(corvaneTypeLibrary(), IdlDialect::Widl));
  // Exit code 2 stands for a wrong command line, as with the missing -o of about; failures while
  // doing the work give 1.
  EXPECT_EQ(tool("typelib --dialect midl").status, 2);
}

TEST(Commands, BitmapsWritesDibAndBmpFiles) {
  test::TempFolder folder;
  ASSERT_EQ(tool("bitmaps " + folder.path()).status, 0);
  for (int resource : {kHTMLTextBoxBitmap, kVelloraBitmap}) {
    const std::string stem = folder.file(std::to_string(resource));
    const auto dib = test::readBytes(stem + ".dib");
    EXPECT_EQ(dib, toolboxBitmap(resource));
    EXPECT_EQ(test::readBytes(stem + ".bmp"), bitmapFile(dib));
  }
  // A missing folder is made with its parents; a file in the way is an error.
  ASSERT_EQ(tool("bitmaps " + folder.file("new/deeper")).status, 0);
  struct stat made {};
  ASSERT_EQ(::stat(folder.file("new/deeper").c_str(), &made), 0);
  EXPECT_TRUE(S_ISDIR(made.st_mode));
  // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 the folder must have mode 0755, with 077 it must have 0700.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(made.st_mode & 0777, 0755 & ~mask) << "0755 less the umask";
  EXPECT_EQ(test::readBytes(folder.file("new/deeper/30001.dib")), toolboxBitmap(kVelloraBitmap));
  test::writeFile(folder.file("plain"), "x");
  // A plain file can serve neither as a parent folder nor as the target folder itself.
  EXPECT_EQ(tool("bitmaps " + folder.file("plain/sub")).status, 1);
  EXPECT_EQ(tool("bitmaps " + folder.file("plain")).status, 1);
}

TEST(Commands, AboutDrawsThePageIntoABitmapFile) {
  test::TempFolder folder;
  ASSERT_EQ(tool("about -o " + folder.file("about.bmp")).status, 0);
  const auto file = test::readBytes(folder.file("about.bmp"));
  // Stops the test on a short file, which also makes the cut below valid: the DIB starts after the
  // 14 bytes of the file header.
  ASSERT_GT(file.size(), 54u);
  EXPECT_EQ(file[0], 'B');
  const std::vector<uint8_t> dib(file.begin() + 14, file.end());
  const Image page = decodeDib(dib);
  EXPECT_EQ(page.width, 416);
  EXPECT_EQ(page.height, 299);
  EXPECT_EQ(tool("about").status, 2) << "-o is required";
}

TEST(Commands, VersionPrintsTheVersionBlock) {
  const ToolRun run = tool("--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, versionText());
}

}  // namespace
}  // namespace corvane::library

// The standards HTML forms of the corvane tool: export --html5 [--fragment] and import --html5.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status = -1;
  std::string out;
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

std::string quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class CliHtml5Test : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("CORVANE_TEST_TMP");
    fs::path root = base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(root);
    std::string pattern = (root / "cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `corvane ARGS...` with standard output and error captured in files.
  CliRun corvane(const std::vector<std::string>& args) {
    std::string command = quote(CORVANE_CLI);
    for (const auto& a : args) command += " " + quote(a);
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    command += " >" + quote(out.string()) + " 2>" + quote(err.string()) + " </dev/null";
    const std::string env = "CORVANE_DRIVE_C=" + quote((dir_ / "C").string()) + " ";
    const int raw = std::system((env + command).c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
  }

  fs::path path(const std::string& name) const { return dir_ / name; }

  fs::path dir_;
};

const char* kSmallRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs20\\b Tom\\b0  &  <Ana>\\par}";

TEST_F(CliHtml5Test, ExportWritesAPageOrAFragment) {
  writeFile(path("small.rtf"), kSmallRtf);
  const CliRun page =
      corvane({"export", "--html5", "-o", path("page.html").string(), path("small.rtf").string()});
  ASSERT_EQ(page.status, 0) << page.err;
  const std::string html = readFile(path("page.html"));
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<p style=\"margin:0;white-space:pre-wrap;text-align:center\"><b>Tom</b>"
                      " &amp;  &lt;Ana&gt;</p>"),
            std::string::npos)
      << html;

  const CliRun fragment = corvane({"export", "--html5", "--fragment", path("small.rtf").string()});
  ASSERT_EQ(fragment.status, 0) << fragment.err;
  EXPECT_EQ(fragment.out.rfind("<div style=\"font-family:'Arial';font-size:10pt", 0), 0u)
      << fragment.out;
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
  EXPECT_EQ(text.out, "Café fuerte\nuno\n");
  const std::string rtf = readFile(path("out.rtf"));
  EXPECT_NE(rtf.find("\\b fuerte"), std::string::npos) << rtf;
}

TEST_F(CliHtml5Test, OptionsThatDoNotGoTogetherAreBadUsage) {
  writeFile(path("small.rtf"), kSmallRtf);
  const std::vector<std::vector<std::string>> bad = {
      {"export", "--fragment", path("small.rtf").string()},
      {"export", "--html5", "--write-to-disk", path("x").string(), path("small.rtf").string()},
      {"export", "--html5", "--no-special-codes", path("small.rtf").string()},
  };
  for (const auto& args : bad) EXPECT_EQ(corvane(args).status, 2) << args[1] << " " << args[2];
}

}  // namespace

#include "editor_fixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corvane::testing {

TempFolder::TempFolder() {
  std::string base = "/tmp";
  if (const char* tmp = std::getenv("CORVANE_TEST_TMP"); tmp && *tmp) {
    base = tmp;
    std::filesystem::create_directories(base);
  }
  std::string pattern = base + "/editor-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed under " + base);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path);
}

EditorTest::EditorTest() {
  ::setenv("CORVANE_DRIVE_C", driveC.path().c_str(), 1);
  editor = std::make_unique<Vellora>(host, &events);
}

EditorTest::~EditorTest() {
  editor.reset();
  ::unsetenv("CORVANE_DRIVE_C");
}

}  // namespace corvane::testing

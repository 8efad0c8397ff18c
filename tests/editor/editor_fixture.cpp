/*
 * Reads and writes whole files for the tests and ties the editor's life to the fixture's.
 */
#include "editor_fixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corvane::testing {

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
  // One check after writing also catches a failed open.
  if (!out) throw std::runtime_error("cannot write " + path);
}

EditorTest::EditorTest() {
  editor = std::make_unique<Vellora>(host, &events);
}

EditorTest::~EditorTest() {
  // The editor goes while the host and recorder it was given still exist.
  editor.reset();
}

}  // namespace corvane::testing

#include "apps/corvane/cli_files.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/error.h"

namespace corvane::cli {

std::string readInputFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error::fromErrno(errno, path);
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw Error::fromErrno(errno, path);
  return content.str();
}

std::string boxRtfText(RichTextBox& box) {
  std::string folder = (std::filesystem::temp_directory_path() / "corvane-rtf-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw Error::fromErrno(errno, folder);
  const std::string path = folder + "/content.rtf";
  std::string rtf;
  try {
    box.SaveFile(path);
    rtf = readInputFile(path);
  } catch (...) {
    std::filesystem::remove_all(folder);
    throw;
  }
  std::filesystem::remove_all(folder);
  return rtf;
}

}  // namespace corvane::cli

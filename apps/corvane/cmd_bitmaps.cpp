// corvane bitmaps DIR: writes the two toolbox pictures as stored (30000.dib, 30001.dib, 760
// bytes each) and as viewable bitmap files (30000.bmp, 30001.bmp). DIR and its missing parents
// are created with mode 0755 (less the umask), as an install step would.
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "apps/corvane/command_registry.h"
#include "core/error.h"
#include "pictures/toolbox_bitmaps.h"

namespace corvane::cli {
namespace {

std::string bytes(const std::vector<uint8_t>& data) {
  return std::string(data.begin(), data.end());
}

// Creates the folder and its missing parents, one component at a time; a component that exists
// but is no folder fails with the file error of mkdir.
void makeFolders(const std::string& folder) {
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    struct stat info {};
    if (!part.empty() && ::stat(part.c_str(), &info) != 0 && ::mkdir(part.c_str(), 0755) != 0 &&
        errno != EEXIST)
      throw Error::fromErrno(errno, part);
    if (end == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) throw Error::fromErrno(errno, folder);
  if (!S_ISDIR(info.st_mode)) throw Error::fromErrno(ENOTDIR, folder);
}

Command addBitmaps(CLI::App& parent) {
  auto folder = std::make_shared<std::string>();
  CLI::App* app = parent.add_subcommand(
      "bitmaps", "Write the toolbox pictures 30000 and 30001 as .dib and .bmp files");
  app->add_option("DIR", *folder, "Folder to write into, created when missing")->required();
  auto run = [folder]() -> int {
    makeFolders(*folder);
    for (int resource : {pictures::kHTMLTextBoxBitmap, pictures::kVelloraBitmap}) {
      const std::vector<uint8_t> dib = pictures::toolboxBitmap(resource);
      const std::string stem = *folder + "/" + std::to_string(resource);
      writeResult(stem + ".dib", bytes(dib));
      writeResult(stem + ".bmp", bytes(pictures::bitmapFile(dib)));
    }
    return 0;
  };
  return Command{app, run};
}

const CommandRegistration registration{addBitmaps};

}  // namespace
}  // namespace corvane::cli

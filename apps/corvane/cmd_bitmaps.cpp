// corvane bitmaps DIR: writes the two toolbox pictures as stored (30000.dib, 30001.dib, 760
// bytes each) and as viewable bitmap files (30000.bmp, 30001.bmp).
#include <memory>
#include <string>
#include <vector>

#include "apps/corvane/command_registry.h"
#include "pictures/toolbox_bitmaps.h"

namespace corvane::cli {
namespace {

std::string bytes(const std::vector<uint8_t>& data) {
  return std::string(data.begin(), data.end());
}

Command addBitmaps(CLI::App& parent) {
  auto folder = std::make_shared<std::string>();
  CLI::App* app = parent.add_subcommand(
      "bitmaps", "Write the toolbox pictures 30000 and 30001 as .dib and .bmp files");
  app->add_option("DIR", *folder, "Folder to write into")
      ->required()
      ->check(CLI::ExistingDirectory);
  auto run = [folder]() -> int {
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

// corvane about -o FILE.bmp: draws the about property page on the headless platform (text with
// its fonts, see pictures/about_render.h) and writes it as a bitmap file.
#include <memory>
#include <string>
#include <vector>

#include "apps/corvane/command_registry.h"
#include "pictures/about_page.h"
#include "pictures/about_render.h"
#include "pictures/dib.h"

namespace corvane::cli {
namespace {

Command addAbout(CLI::App& parent) {
  auto out = std::make_shared<std::string>();
  CLI::App* app = parent.add_subcommand("about", "Draw the about property page into a .bmp file");
  app->add_option("-o", *out, "Bitmap file to write")->required();
  auto run = [out]() -> int {
    const Image page = pictures::renderAboutPage(pictures::aboutPage());
    const std::vector<uint8_t> file = pictures::bitmapFile(pictures::encodeDib(page));
    writeResult(*out, std::string(file.begin(), file.end()));
    return 0;
  };
  return Command{app, run};
}

const CommandRegistration registration{addAbout};

}  // namespace
}  // namespace corvane::cli

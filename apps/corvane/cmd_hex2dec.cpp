// corvane hex2dec: the colour value of HTML colour text (HexToDecimal), in decimal.
#include <memory>
#include <string>

#include "apps/corvane/command_registry.h"
#include "core/html_import.h"

namespace corvane::cli {
namespace {

Command addHex2Dec(CLI::App& parent) {
  auto text = std::make_shared<std::string>();
  CLI::App* app = parent.add_subcommand(
      "hex2dec", "Colour value (0x00BBGGRR, in decimal) of HTML colour text such as #FF0000");
  app->add_option("TEXT", *text, "Colour text, #RRGGBB or RRGGBB")->required();
  auto run = [text]() -> int {
    writeResult("", std::to_string(HexToDecimal(*text)));
    return 0;
  };
  return Command{app, run};
}

const CommandRegistration registration{addHex2Dec};

}  // namespace
}  // namespace corvane::cli

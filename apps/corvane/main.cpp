// corvane: converts with the headless platform. Exit status 0 on success, 1 with the error
// number and message on stderr on failure, 2 for bad usage.
#include <iostream>
#include <sstream>

#include "apps/corvane/cli_files.h"
#include "apps/corvane/command_registry.h"
#include "core/error.h"
#include "core/file_writer.h"
#include "library/version_info.h"

namespace corvane::cli {

std::vector<CommandFactory>& commandFactories() {
  static std::vector<CommandFactory> factories;
  return factories;
}

// Every result of every command leaves through here: to standard output (checked, and shown
// through the terminal filter on a terminal) or through the product's one file writer.
void writeResult(const std::string& outPath, const std::string& result) {
  if (outPath.empty()) {
    printText(result);
    printText("\n");
  } else if (outPath == "-") {
    printText(result);
  } else {
    replaceFile(outPath, result);
  }
}

}  // namespace corvane::cli

int main(int argc, char** argv) {
  using namespace corvane::cli;
  CLI::App app{"corvane: HTML editor conversions on the headless platform"};
  app.require_subcommand(1);
  // The library's version block; versionText() ends with its own newline.
  std::string version = corvane::library::versionText();
  version.pop_back();
  app.set_version_flag("--version", version, "Print the version block and exit");
  std::vector<Command> commands;
  for (const auto& factory : commandFactories()) commands.push_back(factory(app));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --version and --help print on standard output: through the checked writer too.
    std::ostringstream out, err;
    const int status = app.exit(e, out, err);
    printError(err.str());
    try {
      printText(out.str());
      finishStandardOutput();
    } catch (const corvane::Error& failed) {
      printError("corvane: error " + std::to_string(failed.number()) + ": " + failed.what() + '\n');
      return 1;
    }
    return status == 0 ? 0 : 2;
  }
  for (const auto& command : commands) {
    if (!command.app || !command.app->parsed()) continue;
    try {
      const int status = command.run();
      finishStandardOutput();
      return status;
    } catch (const corvane::Error& e) {
      printError("corvane: error " + std::to_string(e.number()) + ": " + e.what() + '\n');
      return 1;
    } catch (const std::exception& e) {
      printError(std::string("corvane: ") + e.what() + '\n');
      return 1;
    }
  }
  return 2;
}

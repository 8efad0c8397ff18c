// corvane: converts with the headless platform. Exit status 0 on success, 1 with the error
// number and message on stderr on failure, 2 for bad usage.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "apps/corvane/command_registry.h"
#include "core/error.h"
#include "library/version_info.h"

namespace corvane::cli {

std::vector<CommandFactory>& commandFactories() {
  static std::vector<CommandFactory> factories;
  return factories;
}

void writeResult(const std::string& outPath, const std::string& result) {
  if (outPath.empty()) {
    std::cout << result << '\n';
    std::cout.flush();
    return;
  }
  const std::string temp = outPath + ".tmp~";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw Error::fromErrno(errno, outPath);
    out.write(result.data(), std::streamsize(result.size()));
    out.flush();
    if (!out) {
      const int e = errno;
      std::remove(temp.c_str());
      throw Error::fromErrno(e, outPath);
    }
  }
  if (std::rename(temp.c_str(), outPath.c_str()) != 0) {
    const int e = errno;
    std::remove(temp.c_str());
    throw Error::fromErrno(e, outPath);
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
    const int status = app.exit(e);
    return status == 0 ? 0 : 2;
  }
  for (const auto& command : commands) {
    if (!command.app || !command.app->parsed()) continue;
    try {
      return command.run();
    } catch (const corvane::Error& e) {
      std::cerr << "corvane: error " << e.number() << ": " << e.what() << '\n';
      return 1;
    } catch (const std::exception& e) {
      std::cerr << "corvane: " << e.what() << '\n';
      return 1;
    }
  }
  return 2;
}

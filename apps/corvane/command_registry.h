#pragma once

#include <functional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace corvane::cli {

// A subcommand adds itself to the parser and sets `run` to the code that carries it out.
// `run` returns the exit status: 0 success, 1 failure (reported on stderr), 2 bad usage.
struct Command {
  CLI::App* app = nullptr;
  std::function<int()> run;
};

using CommandFactory = std::function<Command(CLI::App& parent)>;

// Every subcommand file holds one static CommandRegistration.
std::vector<CommandFactory>& commandFactories();

struct CommandRegistration {
  explicit CommandRegistration(CommandFactory factory) {
    commandFactories().push_back(std::move(factory));
  }
};

// Writes a command's result: exactly to the file when `outPath` is set (atomically), else to
// standard output followed by one newline.
void writeResult(const std::string& outPath, const std::string& result);

}  // namespace corvane::cli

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

// Writes a command's result: exactly to the file when `outPath` is set (through the one file
// writer: a private temporary file renamed over the target; a folder, device, FIFO or socket
// is refused), exactly to standard output for "-", else to standard output followed by one
// newline. Standard output is checked (61 or 75 for a failed write) and filtered on a terminal.
void writeResult(const std::string& outPath, const std::string& result);

}  // namespace corvane::cli

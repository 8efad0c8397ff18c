#pragma once

// Converting many files at once: `corvane CMD --jobs N --out-dir DIR FILE...`. Every file is
// converted on its own, in a process of its own, exactly as `corvane CMD -o DIR/NAME FILE`
// would convert it, so the batch is a set of independent, pure conversions.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace corvane::cli {

struct BatchOptions {
  std::vector<std::string> inputs;
  std::string outDir;
  int jobs = 0;  // 0: one job for each online processor
};

// Adds the command's input files (one, or many with --out-dir) and the --jobs and --out-dir
// options to a subcommand.
std::shared_ptr<BatchOptions> addBatchInputs(CLI::App& app, const std::string& name,
                                             const std::string& help);

// Converts one input to one output ("" for standard output) and returns the exit status.
using ConvertOne = std::function<int(const std::string& input, const std::string& output)>;

// Runs a command over its inputs. Without --out-dir it converts the one input to `outPath`.
// With --out-dir every input becomes DIR/<its name without extension><extension>, converted
// in up to --jobs processes at once; a file that fails is reported with its error and the
// others still convert. Returns 0 when every file converted, 1 when any failed, 2 for bad
// usage and 130 when interrupted.
int runInputs(const BatchOptions& batch, const std::string& outPath, const std::string& extension,
              const ConvertOne& convert);

// The output path of each input in DIR, in input order; an input whose output name another
// input already takes gets the empty path (it is reported as failed instead of overwriting).
std::vector<std::string> batchOutputPaths(const std::vector<std::string>& inputs,
                                          const std::string& outDir, const std::string& extension);

}  // namespace corvane::cli

/*
 * Offers the command-line options for converting one or many files and carries the conversions
 * out. Without an output folder, runInputs calls the converter directly, in this process. With
 * one, it makes the folder, pairs each input with an output path and hands the jobs to
 * runBatchJobs, leaving out inputs whose output name is already taken. The options are filled in
 * while the command line is parsed, so runInputs has to come after that.
 */
#include "apps/corvane/batch.h"

#include <sys/stat.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <system_error>

#include "apps/corvane/batch_pool.h"
#include "apps/corvane/cli_files.h"
#include "core/error.h"

namespace corvane::cli {

namespace fs = std::filesystem;

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFailedStatus = 1;

// The folder for the outputs, made with its parents when missing.
bool prepareOutDir(const std::string& dir) {
  std::error_code error;
  // create_directories also returns false for a folder that already exists, so the error code and
  // a second look at the path decide, not the return value.
  fs::create_directories(dir, error);
  if (!error && fs::is_directory(dir, error)) return true;
  const Error failed(err::kPathNotFound,
                     "the output folder " + dir + " could not be made" +
                         (error ? " (" + error.message() + ")" : std::string()));
  printError("corvane: error " + std::to_string(failed.number()) + ": " + failed.what() + '\n');
  return false;
}

// A path that cannot be examined or is not a regular file counts as 0 bytes. The size only sets
// the order and the progress bar, so such a job still runs.
uint64_t inputSize(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
             ? static_cast<uint64_t>(info.st_size)
             : 0;
}

}  // namespace

std::shared_ptr<BatchOptions> addBatchInputs(CLI::App& app, const std::string& name,
                                             const std::string& help) {
  // CLI11 keeps references to these fields and writes them during parsing, so the caller must hold
  // the returned pointer at least until then.
  auto batch = std::make_shared<BatchOptions>();
  app.add_option("--out-dir", batch->outDir,
                 "Convert every input file into this folder (made when missing), each to its "
                 "own output named after it");
  app.add_option("--jobs", batch->jobs,
                 "Files converted at once with --out-dir (default: one per processor)")
      ->check(CLI::Range(1, 1024));
  app.add_option(name, batch->inputs, help + " (several with --out-dir)")->required();
  return batch;
}

std::vector<std::string> batchOutputPaths(const std::vector<std::string>& inputs,
                                          const std::string& outDir, const std::string& extension) {
  std::vector<std::string> outputs;
  std::set<std::string> taken;
  for (const auto& input : inputs) {
    // Only the last extension goes: with ".html", a/notes.v2.rtf becomes DIR/notes.v2.html, and a
    // later b/notes.v2.txt gets the empty path.
    const std::string output = (fs::path(outDir) / fs::path(input).stem()).string() + extension;
    outputs.push_back(taken.insert(output).second ? output : std::string());
  }
  return outputs;
}

int runInputs(const BatchOptions& batch, const std::string& outPath, const std::string& extension,
              const ConvertOne& convert) {
  if (batch.outDir.empty()) {
    if (batch.inputs.size() != 1 || batch.jobs != 0) {
      std::cerr << "corvane: several input files and --jobs need --out-dir\n";
      return kUsageStatus;
    }
    return convert(batch.inputs.front(), outPath);
  }
  if (!outPath.empty()) {
    std::cerr << "corvane: -o and --out-dir do not go together\n";
    return kUsageStatus;
  }
  if (!prepareOutDir(batch.outDir)) return kFailedStatus;

  const auto outputs = batchOutputPaths(batch.inputs, batch.outDir, extension);
  std::vector<BatchJob> jobs;
  bool clash = false;
  for (size_t i = 0; i < batch.inputs.size(); ++i) {
    if (outputs[i].empty()) {
      const Error clashing(err::kPathFileAccess,
                           "another input file has the same output name in " + batch.outDir);
      printError("corvane: " + batch.inputs[i] + ": error " + std::to_string(clashing.number()) +
                 ": " + clashing.what() + '\n');
      clash = true;
      continue;
    }
    jobs.push_back(BatchJob{batch.inputs[i], outputs[i], inputSize(batch.inputs[i])});
  }
  const int status = runBatchJobs(std::move(jobs), batch.jobs, convert);
  // A clash turns success into 1 but leaves 130 from an interrupted batch as it is.
  return status == 0 && clash ? kFailedStatus : status;
}

}  // namespace corvane::cli

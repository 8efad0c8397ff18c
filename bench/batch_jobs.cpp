// `corvane export --jobs N --out-dir DIR` over 100 copies of the 1 MB benchmark document, for
// N = 1, 2, 4, 8: the time of the whole batch, its speed-up over one job, and the peak memory
// of one conversion process.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Times the command line program from outside, as a child process, so start-up and file writing
// count. The first benchmark run builds a shared document folder, which later runs reuse and which
// is deleted at exit. Each run spawns one batch, waits for it and derives its counters from the
// wall time. Runs must go in ascending job order, because the one-job time is kept for the later
// speed-ups.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kDocuments = 100;

// Takes the arguments by value because the spawn call wants mutable char pointers, which stay
// valid while argv lives. The program is looked up on PATH; a child ended by a signal gives -1, so
// callers need only test for nonzero.
int runProgram(std::vector<std::string> argv) {
  std::vector<char*> pointers;
  for (auto& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
    throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The generated documents in a folder of their own: 100 links to the 1 MB document.
struct Documents {
  Documents() {
    std::string pattern = (fs::temp_directory_path() / "corvane-batch-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    if (runProgram({"python3", CORVANE_GEN_DOCS, folder.string()}) != 0)
      throw std::runtime_error("gen_docs.py failed");
    for (int i = 0; i < kDocuments; ++i) {
      const fs::path link = folder / ("doc_" + std::to_string(i) + ".rtf");
      fs::create_hard_link(folder / "doc_1m.rtf", link);
      inputs.push_back(link.string());
    }
    std::ifstream text(folder / "doc_1m.txt", std::ios::binary | std::ios::ate);
    // Opened at its end, so tellg is the file size; throughput therefore counts plain text, not
    // RTF markup.
    textBytes = static_cast<double>(text.tellg()) * kDocuments;
  }
  ~Documents() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  std::vector<std::string> inputs;
  double textBytes = 0;
};

Documents& documents() {
  static Documents docs;
  return docs;
}

double oneJobSeconds = 0;

void BM_ExportBatch(benchmark::State& state) {
  Documents& docs = documents();
  const auto jobs = std::to_string(state.range(0));
  const fs::path out = docs.folder / "out";
  double seconds = 0;
  for (auto _ : state) {
    // Cleared before the clock starts, so deleting the previous run's output is not timed.
    fs::remove_all(out);
    std::vector<std::string> argv{CORVANE_CLI, "export", "--jobs", jobs, "--out-dir", out};
    argv.insert(argv.end(), docs.inputs.begin(), docs.inputs.end());
    const auto start = std::chrono::steady_clock::now();
    if (runProgram(argv) != 0) state.SkipWithError("the batch failed");
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
  }
  // Stored before the division below, so the one-job run reports a speed-up of 1.
  if (state.range(0) == 1) oneJobSeconds = seconds;
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["text_MB/s"] = docs.textBytes / seconds / 1e6;
  if (oneJobSeconds > 0) state.counters["speedup"] = oneJobSeconds / seconds;
  // For children this is the largest single process waited for, not a sum; Linux gives kilobytes.
  state.counters["peak_RSS_MB_one_process"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

BENCHMARK(BM_ExportBatch)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

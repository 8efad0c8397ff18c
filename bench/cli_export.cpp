// `corvane export` end to end on the shared generator's documents (100 K, 1 M and, with
// GEN_10M=1, 10 M characters), bytes per second counting the documents' text (UTF-8):
// - BM_CorvaneExport runs the built tool itself (`corvane export -o OUT IN.rtf`), start-up
//   included, and waits for it;
// - BM_EditorExport makes the same calls in this process (a headless Vellora opens the file,
//   exports it, the HTML is written to a file), with the share of each step;
// - BM_ExportThroughEditor and BM_ExportOnBareBox are the export alone, through a Vellora
//   nobody listens to and as the library call on a bare headless box: under
//   `valgrind --tool=callgrind --toggle-collect='*exportThroughEditor*'` (or
//   '*exportOnBareBox*') their instructions per position compare the two;
// - BM_CorvaneExportPeakMemory is the tool's peak memory per character on 16 MB of RTF.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/benchmark_documents.h"
#include "bench/silent_export_events.h"
#include "core/html_export.h"
#include "editor/vellora.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "richtext/file_access.h"

extern char** environ;

namespace {

using corvane::Variant;
using corvane::bench::BenchmarkDocuments;
using Clock = std::chrono::steady_clock;

const char* const kDocuments[] = {"doc_100k", "doc_1m", "doc_10m"};

// The RTF file of the benchmark's document and the size of its text, or a skip.
bool document(benchmark::State& state, std::string& rtf, size_t& textBytes) {
  const std::string name = kDocuments[state.range(0)];
  state.SetLabel(name);
  const BenchmarkDocuments& documents = BenchmarkDocuments::get();
  rtf = documents.path(name + ".rtf");
  const std::string text = documents.path(name + ".txt");
  if (rtf.empty() || text.empty()) {
    state.SkipWithError(
        (name + " is not there: " +
         (documents.problem().empty() ? std::string("run with GEN_10M=1") : documents.problem()))
            .c_str());
    return false;
  }
  textBytes = static_cast<size_t>(std::filesystem::file_size(text));
  return true;
}

// A folder of the benchmark's own for the HTML it writes, removed at the end.
class OutputFolder {
 public:
  OutputFolder() {
    const char* base = std::getenv("TMPDIR");
    path_ = std::string(base && *base ? base : "/tmp") + "/corvane-export-XXXXXX";
    if (!::mkdtemp(path_.data())) path_.clear();
  }
  ~OutputFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;
  std::string file(const char* name) const { return path_ + "/" + name; }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

// The tool beside this build's benchmarks: build/.../bench/bench_cli_export and
// build/.../apps/corvane/corvane.
std::string toolPath() {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "apps" / "corvane" / "corvane").string();
}

int runTool(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_CorvaneExport(benchmark::State& state) {
  std::string rtf;
  size_t textBytes = 0;
  if (!document(state, rtf, textBytes)) return;
  const std::string tool = toolPath();
  OutputFolder folder;
  if (!std::filesystem::exists(tool) || !folder.ok()) {
    state.SkipWithError(("no tool at " + tool).c_str());
    return;
  }
  const std::vector<std::string> args{tool, "export", "-o", folder.file("out.html"), rtf};
  for (auto _ : state) {
    if (runTool(args) != 0) {
      state.SkipWithError("corvane export failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * textBytes));
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The command's steps in this process, each timed.
void BM_EditorExport(benchmark::State& state) {
  std::string rtf;
  size_t textBytes = 0;
  if (!document(state, rtf, textBytes)) return;
  OutputFolder folder;
  double load = 0, walk = 0, write = 0;
  for (auto _ : state) {
    corvane::headless::HeadlessHost host;
    corvane::Vellora editor(host);
    auto start = Clock::now();
    editor.OpenRTF(Variant(rtf));
    load += millisecondsSince(start);
    start = Clock::now();
    const Variant html = editor.GetHTMLCode();
    walk += millisecondsSince(start);
    start = Clock::now();
    corvane::richtext::replaceFile(folder.file("out.html"), html.stringValue());
    write += millisecondsSince(start);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = load / n;
  state.counters["export_ms"] = walk / n;
  state.counters["write_ms"] = write / n;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * textBytes));
}

[[gnu::noinline]] size_t exportThroughEditor(corvane::Vellora& editor) {
  return editor.GetHTMLCode().stringValue().size();
}

using corvane::bench::SilentEvents;

[[gnu::noinline]] size_t exportOnBareBox(corvane::ExportContext& context) {
  return corvane::GetHTMLCode(context).stringValue().size();
}

void BM_ExportThroughEditor(benchmark::State& state) {
  std::string rtf;
  size_t textBytes = 0;
  if (!document(state, rtf, textBytes)) return;
  corvane::headless::HeadlessHost host;
  corvane::Vellora editor(host);
  editor.OpenRTF(Variant(rtf));
  for (auto _ : state) benchmark::DoNotOptimize(exportThroughEditor(editor));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * textBytes));
  state.counters["positions"] = editor.box().TextLength() + 1;
}

void BM_ExportOnBareBox(benchmark::State& state) {
  std::string rtf;
  size_t textBytes = 0;
  if (!document(state, rtf, textBytes)) return;
  corvane::headless::HeadlessHost host;
  corvane::headless::HeadlessRichTextBox box;
  box.LoadFile(rtf);
  SilentEvents events;
  corvane::ExportContext context{box, host, events, [] { return false; }};
  for (auto _ : state) benchmark::DoNotOptimize(exportOnBareBox(context));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * textBytes));
  state.counters["positions"] = box.TextLength() + 1;
}

// Peak memory of `corvane export -o OUT IN` per character of the document, on 16 MB of RTF
// with a format change on every character (bold and plain by turns) and on plain text: the
// child's peak resident set (start-up included) over the characters its document holds.
std::string everyCharacterRtf(size_t bytes) {
  std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
  for (size_t i = 0; out.size() < bytes; ++i) {
    out += i % 2 ? "\\b0 " : "\\b ";
    out += kLetters[i % 26];
    if (i % 700 == 699) out += "\\par\n";
  }
  return out + "}";
}

std::string plainRtf(size_t bytes) {
  std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";
  while (out.size() < bytes)
    out += "plain words of text without any formatting, in paragraphs\\par\n";
  return out + "}";
}

// The peak resident set of the tool's run, in bytes, or -1 when it failed. The child is forked,
// not spawned: a spawned child shares this process's memory until it runs the tool and is
// charged this process's peak, a forked one only what this process holds when it forks (kept
// small by the caller).
long peakOfTool(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss * 1024L;
}

// The characters of the document the file loads into, counted with the memory this takes given
// back before the tool runs.
double charactersOf(const std::string& path) {
  double characters = 0;
  {
    corvane::headless::HeadlessRichTextBox box;
    box.LoadFile(path);
    characters = box.TextLength();
  }
  ::malloc_trim(0);
  return std::max(characters, 1.0);
}

void BM_CorvaneExportPeakMemory(benchmark::State& state) {
  const bool everyCharacter = state.range(0) == 0;
  state.SetLabel(everyCharacter ? "a format change on every character" : "plain text");
  const std::string tool = toolPath();
  OutputFolder folder;
  if (!std::filesystem::exists(tool) || !folder.ok()) {
    state.SkipWithError(("no tool at " + tool).c_str());
    return;
  }
  constexpr size_t kInputBytes = 16u << 20;
  const std::string in = folder.file("in.rtf");
  {
    std::ofstream file(in, std::ios::binary);
    file << (everyCharacter ? everyCharacterRtf(kInputBytes) : plainRtf(kInputBytes));
  }
  const double characters = charactersOf(in);
  long peak = 0;
  for (auto _ : state) peak = peakOfTool({tool, "export", "-o", folder.file("out.html"), in});
  if (peak < 0) {
    state.SkipWithError("corvane export failed");
    return;
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["peak_per_char"] = static_cast<double>(peak) / characters;
  state.counters["chars"] = characters;
}

void sizes(benchmark::internal::Benchmark* b) {
  b->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CorvaneExport)->Apply(sizes)->UseRealTime();
BENCHMARK(BM_EditorExport)->Apply(sizes);
BENCHMARK(BM_ExportThroughEditor)->Apply(sizes);
BENCHMARK(BM_ExportOnBareBox)->Apply(sizes);
BENCHMARK(BM_CorvaneExportPeakMemory)
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

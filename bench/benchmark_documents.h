#pragma once

// The documents of the shared benchmark generator (gen_docs.py: RTF, HTML and text of the same
// content at 100 K, 1 M and, with GEN_10M=1, 10 M characters), which every figure compared with
// another program is measured on. $CORVANE_BENCH_DOCS names a folder that holds them already;
// otherwise the generator ($CORVANE_GEN_DOCS, by default the shared one beside this checkout)
// writes them once per process into a temporary folder that is removed at exit.

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace corvane::bench {

class BenchmarkDocuments {
 public:
  // The one set of the process.
  static const BenchmarkDocuments& get() {
    static const BenchmarkDocuments documents;
    return documents;
  }

  // The path of a generated file ("doc_1m.rtf"), or empty when it is not there (doc_10m without
  // GEN_10M=1, or no generator).
  std::string path(std::string_view name) const {
    if (folder_.empty()) return {};
    const std::filesystem::path file = folder_ / std::string(name);
    return std::filesystem::exists(file) ? file.string() : std::string();
  }

  // The whole file, or empty when it is not there.
  std::string read(std::string_view name) const {
    const std::string file = path(name);
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Why there are no documents, for the benchmarks' skip message.
  const std::string& problem() const { return problem_; }

  ~BenchmarkDocuments() {
    if (!generated_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(generated_, ignored);
    }
  }
  BenchmarkDocuments(const BenchmarkDocuments&) = delete;
  BenchmarkDocuments& operator=(const BenchmarkDocuments&) = delete;

 private:
  BenchmarkDocuments() {
    if (const char* given = std::getenv("CORVANE_BENCH_DOCS"); given && *given) {
      folder_ = given;
      return;
    }
    const std::string generator = generatorPath();
    if (!std::filesystem::exists(generator)) {
      problem_ = "no generator at " + generator + " (set CORVANE_GEN_DOCS or CORVANE_BENCH_DOCS)";
      return;
    }
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/corvane-docs-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      problem_ = "mkdtemp failed for " + pattern;
      return;
    }
    generated_ = pattern;
    const std::string command = "python3 '" + generator + "' '" + pattern + "' >/dev/null";
    std::fprintf(stderr, "generating the benchmark documents in %s\n", pattern.c_str());
    const int status = std::system(command.c_str());
    if (status != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      problem_ = "the generator failed: " + command;
      return;
    }
    folder_ = pattern;
  }

  // This header lives in bench/ of the checkout; the shared generator sits beside the checkout.
  static std::string generatorPath() {
    if (const char* given = std::getenv("CORVANE_GEN_DOCS"); given && *given) return given;
    const std::filesystem::path here(__FILE__);
    return (here.parent_path().parent_path().parent_path() / "shared" / "bench" / "gen_docs.py")
        .string();
  }

  std::filesystem::path folder_;
  std::filesystem::path generated_;
  std::string problem_;
};

}  // namespace corvane::bench

#pragma once

// The documents of the shared benchmark generator (gen_docs.py: paragraphs of 200 to 1200
// characters, a format change every 8 to 15), for figures that compare with other programs.
//
// They are read from $CORVANE_BENCH_DOCS when that names a folder that holds them; otherwise the
// generator ($CORVANE_GEN_DOCS, default ../shared/bench/gen_docs.py beside the source tree) writes
// them once, 10 M included, into a temporary folder that is removed at exit.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace corvane::bench {

namespace detail {

// The generated folder, removed when the program ends.
class GeneratedDocuments {
 public:
  GeneratedDocuments() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-docs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + pattern);
    folder_ = pattern;
    const char* given = std::getenv("CORVANE_GEN_DOCS");
    const std::filesystem::path generator =
        given && *given
            ? std::filesystem::path(given)
            : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "shared" /
                  "bench" / "gen_docs.py";
    const std::string command =
        "GEN_10M=1 python3 '" + generator.string() + "' '" + folder_ + "' > /dev/null";
    if (std::system(command.c_str()) != 0)
      throw std::runtime_error("the document generator failed: " + command);
  }
  ~GeneratedDocuments() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

inline std::string documentFolder() {
  if (const char* given = std::getenv("CORVANE_BENCH_DOCS"); given && *given) return given;
  static const GeneratedDocuments generated;
  return generated.folder();
}

}  // namespace detail

// The content of one generated file, e.g. "doc_1m.html" or "doc_100k.rtf".
inline std::string sharedDocument(const std::string& name) {
  const std::string path = detail::documentFolder() + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no benchmark document " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file stem of each size: 0 for 100 K characters, 1 for 1 M, 2 for 10 M.
inline const char* sharedDocumentStem(int64_t size) {
  static const char* const kStems[] = {"doc_100k", "doc_1m", "doc_10m"};
  return kStems[size];
}

}  // namespace corvane::bench

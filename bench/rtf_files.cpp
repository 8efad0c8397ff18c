// RTF load and save on the shared generator's documents (100 K, 1 M and, with GEN_10M=1, 10 M
// characters; bytes per second count RTF bytes), beside a minimal RTF tokenizer on the same
// bytes: groups, control words with their parameters, \'hh and text runs, nothing else. Each
// benchmark of ours reports x_peer, its time over the tokenizer's measured in the same process
// just before, and heap_per_char, the bytes of heap its result holds per character.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "bench/benchmark_documents.h"
#include "platform/headless/headless_rich_text_box.h"
#include "richtext/rtf.h"
#include "richtext/rtf_document_save.h"

namespace {

using corvane::bench::BenchmarkDocuments;
using Clock = std::chrono::steady_clock;

// What the minimal tokenizer saw, so that none of its work can be left out by the compiler.
struct TokenCounts {
  uint64_t groups = 0;
  uint64_t words = 0;
  uint64_t parameterSum = 0;
  uint64_t hexBytes = 0;
  uint64_t textBytes = 0;
  uint64_t symbols = 0;
};

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// The peer: one pass over the bytes that finds every token and its value, and builds nothing.
TokenCounts tokenize(std::string_view input) {
  TokenCounts counts;
  const char* p = input.data();
  const char* const end = p + input.size();
  while (p < end) {
    const char c = *p;
    if (c == '{' || c == '}') {
      ++counts.groups;
      ++p;
    } else if (c == '\r' || c == '\n') {
      ++p;
    } else if (c == '\\') {
      if (++p == end) break;
      if (isLetter(*p)) {
        while (p < end && isLetter(*p)) ++p;
        ++counts.words;
        const bool negative = p < end && *p == '-';
        if (negative) ++p;
        int64_t value = 0;
        while (p < end && isDigit(*p)) value = value * 10 + (*p++ - '0');
        counts.parameterSum += static_cast<uint64_t>(negative ? -value : value);
        if (p < end && *p == ' ') ++p;
      } else if (*p == '\'' && end - p >= 3) {
        counts.hexBytes += static_cast<uint64_t>(hexDigit(p[1]) * 16 + hexDigit(p[2]));
        p += 3;
      } else {
        ++counts.symbols;
        ++p;
      }
    } else {
      const char* const start = p;
      while (p < end && *p != '{' && *p != '}' && *p != '\\' && *p != '\r' && *p != '\n') ++p;
      counts.textBytes += static_cast<uint64_t>(p - start);
    }
  }
  return counts;
}

// The tokenizer's time for the bytes: the best of a few passes.
double peerSeconds(std::string_view bytes) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(tokenize(bytes));
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

const char* const kDocuments[] = {"doc_100k", "doc_1m", "doc_10m"};

// The RTF bytes of the benchmark's document, or a skip when they are not there.
bool documentBytes(benchmark::State& state, std::string& bytes, std::string& path) {
  const std::string name = std::string(kDocuments[state.range(0)]) + ".rtf";
  state.SetLabel(kDocuments[state.range(0)]);
  const BenchmarkDocuments& documents = BenchmarkDocuments::get();
  path = documents.path(name);
  if (path.empty()) {
    state.SkipWithError(
        (name + " is not there: " +
         (documents.problem().empty() ? std::string("run with GEN_10M=1") : documents.problem()))
            .c_str());
    return false;
  }
  bytes = documents.read(name);
  return true;
}

size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // small blocks and mapped ones
}

// Runs `step` in the benchmark's loop and reports its time over the peer's on `bytes`.
template <typename Step>
void timedAgainstPeer(benchmark::State& state, std::string_view bytes, Step step) {
  const double peer = peerSeconds(bytes);
  const auto start = Clock::now();
  for (auto _ : state) step();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["x_peer"] = seconds / static_cast<double>(state.iterations()) / peer;
  state.counters["peer_MB/s"] = static_cast<double>(bytes.size()) / peer / 1e6;
}

void BM_RtfPeerTokenizer(benchmark::State& state) {
  std::string bytes, path;
  if (!documentBytes(state, bytes, path)) return;
  for (auto _ : state) benchmark::DoNotOptimize(tokenize(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Hears the reader and keeps nothing: what is left is the reader's own work (tokens, text
// decoded, formats resolved), with no copy of the text made.
class CountingSink final : public corvane::richtext::RtfSink {
 public:
  void appendText(std::u32string_view text, uint32_t,
                  const corvane::richtext::CharFormat&) override {
    characters += text.size();
  }
  void endParagraph(const corvane::richtext::ParagraphFormat&, uint32_t,
                    const corvane::richtext::CharFormat&) override {
    ++characters;
  }
  void finish(const corvane::richtext::ParagraphFormat&, uint32_t,
              const corvane::richtext::CharFormat&) override {}
  size_t characters = 0;
};

// The reader into a sink that keeps nothing.
void BM_RtfReader(benchmark::State& state) {
  std::string bytes, path;
  if (!documentBytes(state, bytes, path)) return;
  timedAgainstPeer(state, bytes, [&] {
    CountingSink sink;
    corvane::richtext::readRtf(bytes, sink);
    benchmark::DoNotOptimize(sink.characters);
  });
}

// The reader into the formatted text (paragraphs of runs, a string per run) that readRtf
// returns, made and freed each time.
void BM_RtfRead(benchmark::State& state) {
  std::string bytes, path;
  if (!documentBytes(state, bytes, path)) return;
  timedAgainstPeer(state, bytes,
                   [&] { benchmark::DoNotOptimize(corvane::richtext::readRtf(bytes)); });
  const size_t before = heapInUse();
  const corvane::richtext::StyledText kept = corvane::richtext::readRtf(bytes);
  size_t characters = kept.paragraphs.size();
  for (const auto& paragraph : kept.paragraphs)
    for (const auto& run : paragraph.runs) characters += run.text.size();
  state.counters["heap_per_char"] =
      static_cast<double>(heapInUse() - before) / static_cast<double>(characters);
}

// The box's LoadFile: the file read, parsed and put into the box's document.
void BM_RtfLoadFile(benchmark::State& state) {
  std::string bytes, path;
  if (!documentBytes(state, bytes, path)) return;
  const size_t before = heapInUse();
  {
    corvane::headless::HeadlessRichTextBox box;
    timedAgainstPeer(state, bytes, [&] { box.LoadFile(path); });
    state.counters["heap_per_char"] = static_cast<double>(heapInUse() - before) /
                                      static_cast<double>(std::max(box.TextLength(), 1));
  }
}

// The writer alone: the formatted text of the loaded document to RTF bytes.
void BM_RtfWrite(benchmark::State& state) {
  std::string bytes, path;
  if (!documentBytes(state, bytes, path)) return;
  const corvane::richtext::StyledText styled = corvane::richtext::readRtf(bytes);
  timedAgainstPeer(state, bytes,
                   [&] { benchmark::DoNotOptimize(corvane::richtext::writeRtf(styled)); });
  state.counters["rtf_bytes_written"] =
      static_cast<double>(corvane::richtext::writeRtf(styled).size());
}

// The box's document written as RTF bytes in memory: the save beside the in-memory load.
void BM_RtfWriteDocument(benchmark::State& state) {
  std::string bytes, path;
  if (!documentBytes(state, bytes, path)) return;
  corvane::headless::HeadlessRichTextBox box;
  box.LoadFile(path);
  timedAgainstPeer(state, bytes,
                   [&] { benchmark::DoNotOptimize(corvane::richtext::writeRtf(box.document())); });
}

// The box's SaveFile of the loaded document, into a temporary folder of its own.
void BM_RtfSaveFile(benchmark::State& state) {
  std::string bytes, path;
  if (!documentBytes(state, bytes, path)) return;
  corvane::headless::HeadlessRichTextBox box;
  box.LoadFile(path);
  const char* base = std::getenv("TMPDIR");
  std::string folder = std::string(base && *base ? base : "/tmp") + "/corvane-save-XXXXXX";
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::string target = folder + "/saved.rtf";
  timedAgainstPeer(state, bytes, [&] { box.SaveFile(target); });
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void sizes(benchmark::internal::Benchmark* b) {
  b->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_RtfPeerTokenizer)->Apply(sizes);
BENCHMARK(BM_RtfReader)->Apply(sizes);
BENCHMARK(BM_RtfRead)->Apply(sizes);
BENCHMARK(BM_RtfLoadFile)->Apply(sizes);
BENCHMARK(BM_RtfWrite)->Apply(sizes);
BENCHMARK(BM_RtfWriteDocument)->Apply(sizes);
BENCHMARK(BM_RtfSaveFile)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();

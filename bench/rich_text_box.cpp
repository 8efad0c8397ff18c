// The headless rich text box under the per-position loads of the HTML export and import, and
// RTF file load and save, on generated documents of 100 KB and 1 MB. Time per byte stays flat
// as the size grows tenfold (see the complexity lines: O(N)).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/export_walk.h"
#include "bench/generated_document.h"
#include "core/utf8.h"
#include "core/variant.h"
#include "platform/headless/headless_rich_text_box.h"

namespace {

using corvane::Variant;
using corvane::headless::HeadlessRichTextBox;

// A box holding a generated document of `characters` positions.
void load(HeadlessRichTextBox& box, size_t characters) {
  box.setStyledText(corvane::bench::generatedDocument(characters));
}

std::string tempPath(const char* name) {
  const char* base = std::getenv("TMPDIR");
  return std::string(base && *base ? base : "/tmp") + "/corvane-bench-" +
         std::to_string(::getpid()) + "-" + name;
}

// One position of the export: select a character, read the nine attributes it reads.
void BM_ExportWalk(benchmark::State& state) {
  HeadlessRichTextBox box;
  load(box, size_t(state.range(0)));
  const int32_t length = box.TextLength();
  for (auto _ : state) {
    corvane::bench::walkLikeTheExport(box, length);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * length);
  state.SetComplexityN(length);
}

// One character of the import: append it, select it, write the eight attributes.
void BM_ImportAppend(benchmark::State& state) {
  const std::u32string text =
      corvane::bench::plainText(corvane::bench::generatedDocument(size_t(state.range(0))));
  std::vector<std::string> characters;
  for (char32_t c : text) characters.push_back(corvane::utf8::encode(std::u32string(1, c)));
  for (auto _ : state) {
    HeadlessRichTextBox box;
    box.setText("");
    int i = 0;
    for (const std::string& c : characters) {
      const bool changed = (++i / 10) % 2 == 0;  // a format change every ten characters
      box.setSelStart(box.TextLength());
      box.setSelLength(0);
      box.setSelText(c);
      box.setSelStart(box.TextLength() - 1);
      box.setSelLength(1);
      box.setSelBold(Variant::boolean(changed));
      box.setSelUnderline(Variant::boolean(false));
      box.setSelItalic(Variant::boolean(!changed));
      box.setSelStrikeThru(Variant::boolean(false));
      box.setSelFontName(Variant(changed ? "Arial" : "Verdana"));
      box.setSelFontSize(Variant(int32_t{changed ? 12 : 0}));
      box.setSelAlignment(Variant(int32_t{0}));
      box.setSelColor(Variant(int32_t{-1}));
    }
    benchmark::DoNotOptimize(box.TextLength());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  state.SetComplexityN(int64_t(text.size()));
}

void BM_RtfSave(benchmark::State& state) {
  HeadlessRichTextBox box;
  load(box, size_t(state.range(0)));
  const std::string path = tempPath("save.rtf");
  for (auto _ : state) box.SaveFile(path);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
  state.SetComplexityN(box.TextLength());
  std::remove(path.c_str());
}

void BM_RtfLoad(benchmark::State& state) {
  const std::string path = tempPath("load.rtf");
  {
    HeadlessRichTextBox box;
    load(box, size_t(state.range(0)));
    box.SaveFile(path);
  }
  HeadlessRichTextBox box;
  for (auto _ : state) box.LoadFile(path);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
  state.SetComplexityN(box.TextLength());
  std::remove(path.c_str());
}

constexpr int64_t k100KB = 100'000;
constexpr int64_t k1MB = 1'000'000;

BENCHMARK(BM_ExportWalk)->Arg(k100KB)->Arg(k1MB)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ImportAppend)->Arg(k100KB)->Arg(k1MB)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RtfSave)->Arg(k100KB)->Arg(k1MB)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RtfLoad)->Arg(k100KB)->Arg(k1MB)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();

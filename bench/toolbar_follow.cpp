// What a toolbar that follows the selection costs, beside the same editor whose toolbar does
// not follow, on a generated document (a format change about every ten characters): a caret
// moved through the text, a selection of a range, and the export, during which the toolbar
// waits for the end. Each step reads the selection's eight formatting attributes and writes the
// toolbar's controls only where they change.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/generated_document.h"
#include "editor/vellora.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"

namespace {

using corvane::Variant;

struct Editor {
  explicit Editor(size_t characters, bool follows) : editor(host) {
    dynamic_cast<corvane::headless::HeadlessRichTextBox&>(editor.box())
        .setStyledText(corvane::bench::generatedDocument(characters));
    editor.setToolbarFollowsSelection(follows);
  }
  corvane::headless::HeadlessHost host;
  corvane::Vellora editor;
};

// One caret move (SelStart, then SelLength 0) per iteration, through the whole text.
void BM_CaretMove(benchmark::State& state) {
  Editor e(static_cast<size_t>(state.range(0)), state.range(1) != 0);
  const int32_t length = e.editor.box().TextLength();
  int32_t position = 0;
  for (auto _ : state) {
    e.editor.SelectText(Variant(position), Variant(int32_t{0}));
    position = (position + 7919) % length;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// A selection of range(2) characters per iteration.
void BM_SelectRange(benchmark::State& state) {
  Editor e(static_cast<size_t>(state.range(0)), state.range(1) != 0);
  const auto span = static_cast<int32_t>(state.range(2));
  const int32_t starts = e.editor.box().TextLength() - span;
  int32_t start = 0;
  for (auto _ : state) {
    e.editor.SelectText(Variant(start), Variant(span));
    start = (start + 7919) % starts;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_Export(benchmark::State& state) {
  Editor e(static_cast<size_t>(state.range(0)), state.range(1) != 0);
  const size_t contentBytes = e.editor.box().Text().size();
  for (auto _ : state) {
    const Variant html = e.editor.GetHTMLCode();
    benchmark::DoNotOptimize(html.stringValue().size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * contentBytes));
}

}  // namespace

// The second argument: 0 the toolbar does not follow, 1 it follows.
BENCHMARK(BM_CaretMove)->ArgNames({"chars", "follows"})->ArgsProduct({{1'000'000}, {0, 1}});
BENCHMARK(BM_SelectRange)
    ->ArgNames({"chars", "follows", "span"})
    ->ArgsProduct({{1'000'000}, {0, 1}, {1'000, 100'000}});
BENCHMARK(BM_Export)
    ->ArgNames({"chars", "follows"})
    ->ArgsProduct({{100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// What a toolbar that follows the selection costs on the Qt box, beside the same editor whose
// toolbar does not follow (bench/toolbar_follow.cpp measures the headless box): a caret moved
// through a generated document and a selection of a range. Each step reads the selection's
// eight formatting attributes and writes the toolbar's Qt controls only where they change.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>

#include "bench/generated_document.h"
#include "bench/qt_benchmark_main.h"
#include "platform/qt/qt_rich_text_box.h"
#include "platform/qt/vellora_widget.h"

namespace {

using corvane::Variant;

struct QtEditor {
  QtEditor(size_t characters, bool follows) : widget(host) {
    dynamic_cast<corvane::qt::QtRichTextBox&>(editor().box())
        .setStyledText(corvane::bench::generatedDocument(characters));
    widget.setToolbarFollowsSelection(follows);
  }
  corvane::Vellora& editor() { return widget.control(); }
  corvane::qt::QtHost host;
  corvane::qt::VelloraWidget widget;
};

void BM_QtCaretMove(benchmark::State& state) {
  QtEditor e(static_cast<size_t>(state.range(0)), state.range(1) != 0);
  const int32_t length = e.editor().box().TextLength();
  int32_t position = 0;
  for (auto _ : state) {
    e.editor().SelectText(Variant(position), Variant(int32_t{0}));
    position = (position + 7919) % length;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_QtSelectRange(benchmark::State& state) {
  QtEditor e(static_cast<size_t>(state.range(0)), state.range(1) != 0);
  const auto span = static_cast<int32_t>(state.range(2));
  const int32_t starts = e.editor().box().TextLength() - span;
  int32_t start = 0;
  for (auto _ : state) {
    e.editor().SelectText(Variant(start), Variant(span));
    start = (start + 7919) % starts;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

}  // namespace

// The second argument: 0 the toolbar does not follow, 1 it follows.
BENCHMARK(BM_QtCaretMove)->ArgNames({"chars", "follows"})->ArgsProduct({{1'000'000}, {0, 1}});
BENCHMARK(BM_QtSelectRange)
    ->ArgNames({"chars", "follows", "span"})
    ->ArgsProduct({{1'000'000}, {0, 1}, {1'000, 100'000}});

int main(int argc, char** argv) {
  return corvane::bench::runQtBenchmarks(argc, argv);
}

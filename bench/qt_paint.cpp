// The tag colouring's SetHTMLCode (the text written, then the full pass) on the Qt box beside
// the headless box, in one run, over two kinds of generated HTML of about 100 KB and 1 MB:
// - lines: source code of short lines (bench/html_source.h);
// - export: the export's own output for a generated document, which is one line (the export
//   writes a line end as "<br>"), as the demo shows it after an export.
// BM_PaintShown paints into a shown HTMLTextBoxWidget, whose yields let Qt lay out and draw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <string>

#include "bench/generated_document.h"
#include "bench/generated_html.h"
#include "bench/html_source.h"
#include "bench/qt_benchmark_main.h"
#include "core/html_export.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "platform/qt/html_text_box_widget.h"
#include "platform/qt/qt_host.h"
#include "sourcebox/html_text_box.h"

namespace {

using corvane::Variant;

enum Source : int64_t { kLines = 0, kExport = 1 };

// The export's HTML of a generated document, cut to `bytes`.
std::string exportedHtml(size_t bytes) {
  std::string html = corvane::bench::generatedHtml(bytes);
  html.resize(std::min(html.size(), bytes));
  return html;
}

std::string source(int64_t kind, int64_t bytes) {
  const auto size = static_cast<size_t>(bytes);
  return kind == kLines ? corvane::bench::htmlSource(size) : exportedHtml(size);
}

// The demo's two styles: red tags, black text, one face.
void configureStyles(corvane::HTMLTextBox& control) {
  control.SetFont(-1, Variant("Courier New"), Variant(int16_t{10}));
  control.SetFont(0, Variant("Courier New"), Variant(int16_t{10}));
  control.SetTagColor(Variant(int32_t{255}));
}

void paint(benchmark::State& state, corvane::HTMLTextBox& control) {
  const std::string code = source(state.range(0), state.range(1));
  configureStyles(control);
  for (auto _ : state) {
    control.SetHTMLCode(code);
    // The turn of the event loop after the pass, in which the Qt box's widget takes it in.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(control.box().SelStart());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * code.size()));
  state.SetComplexityN(state.range(1));
}

void BM_Paint_Headless(benchmark::State& state) {
  corvane::headless::HeadlessHost host;
  corvane::HTMLTextBox control(host);
  paint(state, control);
}

void BM_Paint_QtBox(benchmark::State& state) {
  corvane::qt::QtHost host;
  corvane::HTMLTextBox control(host);
  paint(state, control);
}

void BM_PaintShown(benchmark::State& state) {
  corvane::qt::QtHost host;
  corvane::qt::HTMLTextBoxWidget widget(host);
  widget.resize(760, 250);
  widget.show();
  QCoreApplication::processEvents();
  paint(state, widget.control());
}

void sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"html", "bytes"});
  b->ArgsProduct({{kLines, kExport}, {100 << 10, 1 << 20}});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Paint_Headless)->Apply(sizes);
BENCHMARK(BM_Paint_QtBox)->Apply(sizes);
BENCHMARK(BM_PaintShown)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  return corvane::bench::runQtBenchmarks(argc, argv);
}

// The two conversions on the headless box and on the Qt box, next to Qt's own HTML writer and
// reader, over the same generated documents of about 100 K and 1 M characters. Bytes per
// second count the content's UTF-8 bytes, so the rates compare directly:
// - BM_Export/*: GetHTMLCode on each box; BM_QtToHtml: QTextDocument::toHtml of the same content.
// - BM_Import/*: SetHTMLCode of the export's HTML into each box; BM_QtSetHtml: setHtml of
//   toHtml's output into a QTextDocument.
// The Qt box is not shown (a shown box pauses its layout during long program edits, see
// BM_ImportShownQtBox).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdint>
#include <string>

#include "bench/generated_document.h"
#include "bench/qt_benchmark_main.h"
#include "bench/qt_peers.h"
#include "bench/silent_export_events.h"
#include "core/html_export.h"
#include "core/html_import.h"
#include "core/utf8.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "platform/qt/qt_rich_text_box.h"

namespace {

using corvane::Variant;

using corvane::bench::SilentEvents;

using corvane::bench::documentBytes;

corvane::Variant exportHtml(corvane::RichTextBox& box) {
  corvane::headless::HeadlessHost host;
  SilentEvents events;
  corvane::ExportContext context{box, host, events, [] { return false; }};
  return corvane::GetHTMLCode(context);
}

template <typename Box>
void exportBox(benchmark::State& state, Box& box) {
  const auto characters = static_cast<size_t>(state.range(0));
  box.setStyledText(corvane::bench::generatedDocument(characters));
  size_t htmlBytes = 0;
  for (auto _ : state) {
    htmlBytes = exportHtml(box).stringValue().size();  // the result as it is, no copy
    benchmark::DoNotOptimize(htmlBytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documentBytes(characters)));
  state.counters["html_bytes"] = static_cast<double>(htmlBytes);
}

template <typename Box>
void importBox(benchmark::State& state, Box& box) {
  const auto characters = static_cast<size_t>(state.range(0));
  corvane::headless::HeadlessRichTextBox source;
  source.setStyledText(corvane::bench::generatedDocument(characters));
  const std::string html = exportHtml(source).stringValue();
  for (auto _ : state) {
    corvane::SetHTMLCode(box, html);
    benchmark::DoNotOptimize(box.TextLength());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documentBytes(characters)));
}

void BM_Export_Headless(benchmark::State& state) {
  corvane::headless::HeadlessRichTextBox box;
  exportBox(state, box);
}

void BM_Export_QtBox(benchmark::State& state) {
  corvane::qt::QtRichTextBox box;
  exportBox(state, box);
}

void BM_QtToHtml(benchmark::State& state) {
  const auto characters = static_cast<size_t>(state.range(0));
  corvane::qt::QtRichTextBox box;
  box.setStyledText(corvane::bench::generatedDocument(characters));
  const qsizetype htmlSize = corvane::bench::timeQtToHtml(state, *box.widget()->document());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documentBytes(characters)));
  state.counters["html_chars"] = static_cast<double>(htmlSize);
}

void BM_Import_Headless(benchmark::State& state) {
  corvane::headless::HeadlessRichTextBox box;
  importBox(state, box);
}

void BM_Import_QtBox(benchmark::State& state) {
  corvane::qt::QtRichTextBox box;
  importBox(state, box);
}

void BM_ImportShownQtBox(benchmark::State& state) {
  corvane::qt::QtRichTextBox box;
  box.widget()->resize(800, 600);
  box.widget()->show();
  QCoreApplication::processEvents();
  importBox(state, box);
}

void BM_QtSetHtml(benchmark::State& state) {
  const auto characters = static_cast<size_t>(state.range(0));
  corvane::qt::QtRichTextBox box;
  box.setStyledText(corvane::bench::generatedDocument(characters));
  const QString html = box.widget()->document()->toHtml();
  corvane::bench::timeQtSetHtml(state, html);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documentBytes(characters)));
}

constexpr int64_t k100K = 100 << 10;
constexpr int64_t k1M = 1 << 20;

BENCHMARK(BM_Export_Headless)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export_QtBox)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtToHtml)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_Headless)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_QtBox)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportShownQtBox)->Arg(k100K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSetHtml)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return corvane::bench::runQtBenchmarks(argc, argv);
}

// The standards HTML conversions beside their peers, in one run over the same generated
// documents of about 100 K and 1 M characters:
// - BM_Html5Export: GetHTML5Code on the headless box (BM_Html5Export_QtBox: on the Qt box);
// BM_HtmlExport: GetHTMLCode on the same box;
//   BM_QtToHtml: QTextDocument::toHtml of the same content. Bytes per second count the content's
//   UTF-8 bytes. The _Shared cases do the same on the shared benchmark documents' RTF.
// - BM_Html5Import: SetHTML5Code of the standards export into the headless box; BM_QtSetHtml:
//   QTextDocument::setHtml of the same HTML; BM_GumboParse: the parser alone (BM_GumboParseArena:
//   with the import's arena). Bytes per second count the HTML's bytes.
// max_rss_mb is the process's peak resident memory after the benchmark.
#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <sys/resource.h>

#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdint>
#include <string>

#include "bench/generated_document.h"
#include "bench/qt_benchmark_main.h"
#include "bench/qt_peers.h"
#include "bench/shared_documents.h"
#include "bench/silent_export_events.h"
#include "core/html5_export.h"
#include "core/html_export.h"
#include "html5import/html5_import.h"
#include "html5import/parse_arena.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "platform/qt/qt_rich_text_box.h"

namespace {

using corvane::Variant;

using corvane::bench::SilentEvents;

double maxRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

size_t contentBytes(corvane::headless::HeadlessRichTextBox& box) {
  return box.Text().size();
}

// Runs an export of the box's content and counts its content bytes and the HTML it writes.
template <typename Export>
void measureExport(benchmark::State& state, corvane::headless::HeadlessRichTextBox& box,
                   Export run) {
  corvane::headless::HeadlessHost host;
  SilentEvents events;
  corvane::ExportContext context{box, host, events, [] { return false; }};
  size_t htmlBytes = 0;
  for (auto _ : state) {
    const Variant html = run(context);
    htmlBytes = html.stringValue().size();
    benchmark::DoNotOptimize(htmlBytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * contentBytes(box)));
  state.counters["html_bytes"] = static_cast<double>(htmlBytes);
}

template <typename Export>
void exportGenerated(benchmark::State& state, Export run) {
  corvane::headless::HeadlessRichTextBox box;
  box.setStyledText(corvane::bench::generatedDocument(static_cast<size_t>(state.range(0))));
  measureExport(state, box, run);
  state.counters["max_rss_mb"] = maxRssMegabytes();
}

void BM_Html5Export(benchmark::State& state) {
  exportGenerated(state, [](corvane::ExportContext& c) { return corvane::GetHTML5Code(c); });
}

void BM_HtmlExport(benchmark::State& state) {
  exportGenerated(state, [](corvane::ExportContext& c) { return corvane::GetHTMLCode(c); });
}

// The same export on the Qt box (hidden), whose reads go through QTextDocument.
void BM_Html5Export_QtBox(benchmark::State& state) {
  corvane::headless::HeadlessHost host;
  corvane::qt::QtRichTextBox box;
  box.setStyledText(corvane::bench::generatedDocument(static_cast<size_t>(state.range(0))));
  SilentEvents events;
  corvane::ExportContext context{box, host, events, [] { return false; }};
  for (auto _ : state)
    benchmark::DoNotOptimize(corvane::GetHTML5Code(context).stringValue().size());
  const size_t bytes = corvane::bench::documentBytes(static_cast<size_t>(state.range(0)));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_QtToHtml(benchmark::State& state) {
  const auto characters = static_cast<size_t>(state.range(0));
  corvane::qt::QtRichTextBox box;
  box.setStyledText(corvane::bench::generatedDocument(characters));
  corvane::bench::timeQtToHtml(state, *box.widget()->document());
  const size_t bytes = corvane::bench::documentBytes(characters);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["max_rss_mb"] = maxRssMegabytes();
}

// The exports of the shared benchmark documents (gen_docs.py's RTF of 100 K and 1 M characters,
// a format change every 8 to 15), each loaded into its box.
std::string sharedRtfPath(int64_t size) {
  return corvane::bench::detail::documentFolder() + "/" + corvane::bench::sharedDocumentStem(size) +
         ".rtf";
}

template <typename Export>
void exportShared(benchmark::State& state, Export run) {
  corvane::headless::HeadlessRichTextBox box;
  box.LoadFile(sharedRtfPath(state.range(0)));
  measureExport(state, box, run);
}

void BM_Html5Export_Shared(benchmark::State& state) {
  exportShared(state, [](corvane::ExportContext& c) { return corvane::GetHTML5Code(c); });
}

void BM_HtmlExport_Shared(benchmark::State& state) {
  exportShared(state, [](corvane::ExportContext& c) { return corvane::GetHTMLCode(c); });
}

void BM_QtToHtml_Shared(benchmark::State& state) {
  corvane::qt::QtRichTextBox box;
  box.LoadFile(sharedRtfPath(state.range(0)));
  const qsizetype htmlSize = corvane::bench::timeQtToHtml(state, *box.widget()->document());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * box.Text().size()));
  state.counters["html_chars"] = static_cast<double>(htmlSize);
}

// The standards HTML of the generated document.
std::string standardsHtml(size_t characters) {
  corvane::headless::HeadlessHost host;
  corvane::headless::HeadlessRichTextBox box;
  box.setStyledText(corvane::bench::generatedDocument(characters));
  SilentEvents events;
  corvane::ExportContext context{box, host, events, [] { return false; }};
  return corvane::GetHTML5Code(context).stringValue();
}

void BM_Html5Import(benchmark::State& state) {
  const std::string html = standardsHtml(static_cast<size_t>(state.range(0)));
  corvane::headless::HeadlessRichTextBox box;
  for (auto _ : state) {
    corvane::SetHTML5Code(box, html);
    benchmark::DoNotOptimize(box.TextLength());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
  state.counters["content_bytes"] = static_cast<double>(contentBytes(box));
  state.counters["max_rss_mb"] = maxRssMegabytes();
}

void BM_QtSetHtml(benchmark::State& state) {
  const std::string html = standardsHtml(static_cast<size_t>(state.range(0)));
  const QString text = QString::fromStdString(html);
  corvane::bench::timeQtSetHtml(state, text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
  state.counters["max_rss_mb"] = maxRssMegabytes();
}

void BM_GumboParse(benchmark::State& state) {
  const std::string html = standardsHtml(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    benchmark::DoNotOptimize(output);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}

// The parser alone as the import runs it: its blocks from the import's arena, the tree dropped
// with the arena. arena_bytes_per_html_byte: the arena's memory at the end of the parse.
void BM_GumboParseArena(benchmark::State& state) {
  const std::string html = standardsHtml(static_cast<size_t>(state.range(0)));
  size_t held = 0;
  for (auto _ : state) {
    corvane::html5::ParseArena arena;
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    arena.serve(options);
    benchmark::DoNotOptimize(gumbo_parse_with_options(&options, html.data(), html.size()));
    held = arena.heldBytes();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
  state.counters["arena_bytes_per_html_byte"] =
      static_cast<double>(held) / static_cast<double>(html.size());
}

constexpr int64_t k100K = 100 << 10;
constexpr int64_t k1M = 1 << 20;

BENCHMARK(BM_Html5Export)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlExport)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Html5Export_QtBox)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtToHtml)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
// The shared documents by size: 0 for 100 K characters, 1 for 1 M.
BENCHMARK(BM_Html5Export_Shared)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlExport_Shared)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtToHtml_Shared)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Html5Import)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSetHtml)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GumboParse)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GumboParseArena)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return corvane::bench::runQtBenchmarks(argc, argv);
}

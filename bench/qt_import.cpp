// The import (SetHTMLCode) on the Qt box beside Qt's own QTextDocument::setHtml and the headless
// box, in one run, on the HTML of the shared benchmark documents (gen_docs.py): set
// CORVANE_BENCH_DOCS to the folder it wrote (GEN_10M=1 adds the 10 M document). Bytes per second
// count the HTML's bytes. The Qt box is not shown, as setHtml's document is not.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/html_import.h"
#include "platform/headless/headless_rich_text_box.h"
#include "platform/qt/qt_rich_text_box.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void importInto(benchmark::State& state, corvane::RichTextBox& box, const std::string& html) {
  for (auto _ : state) {
    corvane::SetHTMLCode(box, html);
    // The turn of the event loop after the import, in which the Qt box writes what waits.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(box.TextLength());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}

void registerSize(const std::string& folder, const char* size) {
  const std::string path = folder + "/doc_" + size + ".html";
  if (!std::ifstream(path)) return;
  const auto html = std::make_shared<std::string>(readFile(path));
  const std::string suffix = std::string("/") + size;
  benchmark::RegisterBenchmark(("BM_Import_QtBox" + suffix).c_str(), [html](
                                                                         benchmark::State& state) {
    corvane::qt::QtRichTextBox box;
    importInto(state, box, *html);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_QtSetHtml" + suffix).c_str(), [html](benchmark::State& state) {
    const QString text = QString::fromStdString(*html);
    for (auto _ : state) {
      QTextDocument document;
      document.setHtml(text);
      benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html->size()));
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_Import_Headless" + suffix).c_str(),
                               [html](benchmark::State& state) {
                                 corvane::headless::HeadlessRichTextBox box;
                                 importInto(state, box, *html);
                               })
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = qEnvironmentVariable("CORVANE_BENCH_DOCS");
  if (folder.isEmpty()) {
    std::fprintf(stderr,
                 "bench_qt_import: set CORVANE_BENCH_DOCS to a folder that gen_docs.py wrote\n");
    return 0;
  }
  for (const char* size : {"100k", "1m", "10m"}) registerSize(folder.toStdString(), size);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

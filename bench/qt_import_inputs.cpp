// The HTML import into a headless box beside Qt's QTextDocument::setHtml in the same run, on the
// shared generator's documents (gen_docs.py, 100 K, 1 M and 10 M characters of text) and on
// hostile inputs of 1 MB and 10 MB: "&", "<", "<<<>>>", one paragraph without a line end, and
// 20,000 and 200,000 line ends. Bytes per second count the HTML's bytes, the input of both; the
// "text_MBps" counter of the documents counts their plain text's UTF-8 bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <QTextDocument>
#include <cstdint>
#include <string>

#include "bench/qt_benchmark_main.h"
#include "bench/qt_peers.h"
#include "bench/shared_documents.h"
#include "core/html_import.h"
#include "editor/vellora.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"

namespace {

// The hostile inputs, by index, of `bytes` bytes (the line ends: bytes / 52 of them, 201,649
// for 10 MB).
std::string hostileInput(int64_t which, size_t bytes) {
  switch (which) {
    case 0:
      return std::string(bytes, '&');
    case 1:
      return std::string(bytes, '<');
    case 2: {
      std::string out;
      out.reserve(bytes);
      while (out.size() < bytes) out += "<<<>>>";
      return out;
    }
    case 3: {
      std::string out;
      out.reserve(bytes + 64);
      while (out.size() < bytes) out += "lorem ipsum dolor sit <b>amet</b> caf&eacute; ";
      out.resize(bytes);
      return out;
    }
    default:
      return std::string(bytes / 52, '\n');
  }
}

const char* hostileName(int64_t which) {
  static const char* const kNames[] = {"amp", "lt", "brackets", "paragraph", "lineEnds"};
  return kNames[which];
}

void importHeadless(benchmark::State& state, const std::string& html) {
  corvane::headless::HeadlessRichTextBox box;
  for (auto _ : state) {
    corvane::SetHTMLCode(box, html);
    benchmark::DoNotOptimize(box.TextLength());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
  state.counters["characters"] = box.TextLength();
}

void importQt(benchmark::State& state, const std::string& html) {
  const QString text = QString::fromStdString(html);
  corvane::bench::timeQtSetHtml(state, text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}

void textRate(benchmark::State& state, int64_t size) {
  const std::string text = corvane::bench::sharedDocument(
      std::string(corvane::bench::sharedDocumentStem(size)) + ".txt");
  state.counters["text_MBps"] = benchmark::Counter(
      static_cast<double>(text.size()) * static_cast<double>(state.iterations()) / 1e6,
      benchmark::Counter::kIsRate);
}

// The HTML of a shared document; empty, with the benchmark skipped, when the generator is not
// there.
std::string documentHtml(benchmark::State& state) {
  try {
    return corvane::bench::sharedDocument(
        std::string(corvane::bench::sharedDocumentStem(state.range(0))) + ".html");
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return {};
  }
}

void BM_ImportDocument_Headless(benchmark::State& state) {
  state.SetLabel(corvane::bench::sharedDocumentStem(state.range(0)));
  const std::string html = documentHtml(state);
  if (html.empty()) return;
  importHeadless(state, html);
  textRate(state, state.range(0));
}

// The same through a headless Vellora, whose box relays each character's notifications.
void BM_ImportDocument_Vellora(benchmark::State& state) {
  state.SetLabel(corvane::bench::sharedDocumentStem(state.range(0)));
  const std::string html = documentHtml(state);
  if (html.empty()) return;
  corvane::headless::HeadlessHost host;
  corvane::Vellora editor(host);
  for (auto _ : state) {
    editor.SetHTMLCode(html);
    benchmark::DoNotOptimize(editor.box().TextLength());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
  textRate(state, state.range(0));
}

void BM_ImportDocument_QtSetHtml(benchmark::State& state) {
  state.SetLabel(corvane::bench::sharedDocumentStem(state.range(0)));
  const std::string html = documentHtml(state);
  if (html.empty()) return;
  importQt(state, html);
  textRate(state, state.range(0));
}

void BM_ImportHostile_Headless(benchmark::State& state) {
  state.SetLabel(hostileName(state.range(0)));
  importHeadless(state, hostileInput(state.range(0), size_t(state.range(1)) << 20));
}

void BM_ImportHostile_QtSetHtml(benchmark::State& state) {
  state.SetLabel(hostileName(state.range(0)));
  importQt(state, hostileInput(state.range(0), size_t(state.range(1)) << 20));
}

BENCHMARK(BM_ImportDocument_Headless)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportDocument_Vellora)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportDocument_QtSetHtml)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
// Each input at 1 MB and 10 MB (20,000 and 200,000 line ends), to show the growth.
BENCHMARK(BM_ImportHostile_Headless)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {1, 10}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportHostile_QtSetHtml)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {1, 10}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return corvane::bench::runQtBenchmarks(argc, argv);
}

// Undo and redo of a whole document replaced in one step, on the headless box and on the Qt box,
// next to QTextDocument's own undo of the same replacement, over the generated documents of
// about 100 K and 1 M characters. Each iteration takes back and puts back one replacement: the
// box held document A, then one step put document B there (an import in one undo group, or for
// QTextDocument one edit block that removes everything and inserts B's HTML). Bytes per second
// count A's and B's content bytes. The counter history_bytes is what the box's history holds
// after the step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdint>
#include <string>

#include "bench/generated_document.h"
#include "bench/generated_html.h"
#include "bench/qt_benchmark_main.h"
#include "core/html_export.h"
#include "core/html_import.h"
#include "core/utf8.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "platform/qt/qt_rich_text_box.h"

namespace {

using corvane::Variant;
using corvane::bench::documentBytes;

// Document B: the generated document of half the size, as HTML.
std::string otherHtml(size_t characters) {
  return corvane::bench::generatedHtml(characters / 2);
}

template <typename Box>
void undoRedo(benchmark::State& state, Box& box) {
  const auto characters = static_cast<size_t>(state.range(0));
  box.setStyledText(corvane::bench::generatedDocument(characters));
  {
    corvane::UndoGroup step(box);
    corvane::SetHTMLCode(box, otherHtml(characters));
  }
  state.counters["history_bytes"] = static_cast<double>(box.history().bytesUsed());
  for (auto _ : state) {
    box.Undo();
    box.Redo();
    benchmark::DoNotOptimize(box.TextLength());
  }
  state.SetBytesProcessed(static_cast<int64_t>(
      state.iterations() * (documentBytes(characters) + documentBytes(characters / 2))));
}

void BM_UndoRedo_Headless(benchmark::State& state) {
  corvane::headless::HeadlessRichTextBox box;
  undoRedo(state, box);
}

void BM_UndoRedo_QtBox(benchmark::State& state) {
  corvane::qt::QtRichTextBox box;
  undoRedo(state, box);
}

void BM_QtDocumentUndoRedo(benchmark::State& state) {
  const auto characters = static_cast<size_t>(state.range(0));
  corvane::qt::QtRichTextBox a;
  a.setStyledText(corvane::bench::generatedDocument(characters));
  corvane::qt::QtRichTextBox b;
  b.setStyledText(corvane::bench::generatedDocument(characters / 2));
  QTextDocument document;
  document.setHtml(a.widget()->document()->toHtml());
  const QString replacement = b.widget()->document()->toHtml();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  cursor.insertHtml(replacement);
  cursor.endEditBlock();
  for (auto _ : state) {
    document.undo();
    document.redo();
    benchmark::DoNotOptimize(document.characterCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(
      state.iterations() * (documentBytes(characters) + documentBytes(characters / 2))));
}

constexpr int64_t k100K = 100 << 10;
constexpr int64_t k1M = 1 << 20;

BENCHMARK(BM_UndoRedo_Headless)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedo_QtBox)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtDocumentUndoRedo)->Arg(k100K)->Arg(k1M)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return corvane::bench::runQtBenchmarks(argc, argv);
}

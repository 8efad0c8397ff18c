#pragma once

// The timed loops of the Qt peers the benchmarks compare with: QTextDocument's own HTML writer
// and reader.

#include <benchmark/benchmark.h>

#include <QString>
#include <QTextDocument>

namespace corvane::bench {

// Times QTextDocument::setHtml of `html` into a fresh document each iteration.
inline void timeQtSetHtml(benchmark::State& state, const QString& html) {
  for (auto _ : state) {
    QTextDocument document;
    document.setHtml(html);
    benchmark::DoNotOptimize(document.characterCount());
  }
}

// Times QTextDocument::toHtml of `document`; returns the HTML's length in UTF-16 units.
inline qsizetype timeQtToHtml(benchmark::State& state, const QTextDocument& document) {
  qsizetype htmlSize = 0;
  for (auto _ : state) {
    htmlSize = document.toHtml().size();
    benchmark::DoNotOptimize(htmlSize);
  }
  return htmlSize;
}

}  // namespace corvane::bench

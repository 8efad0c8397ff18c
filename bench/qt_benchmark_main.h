#pragma once

// The main program of a Qt benchmark: a QApplication (on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise) alive while Google Benchmark runs the registered benchmarks.

#include <benchmark/benchmark.h>

#include <QApplication>

namespace corvane::bench {

inline int runQtBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace corvane::bench

// Defines main() for a Qt benchmark program.
#define CORVANE_QT_BENCHMARK_MAIN()                     \
  int main(int argc, char** argv) {                     \
    return corvane::bench::runQtBenchmarks(argc, argv); \
  }

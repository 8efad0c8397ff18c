// The tag colouring's full pass over generated HTML source on the headless platform.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/html_source.h"
#include "platform/headless/headless_host.h"
#include "sourcebox/html_text_box.h"

namespace {

using corvane::bench::htmlSource;

void configureStyles(corvane::HTMLTextBox& control) {
  control.SetFont(-1, corvane::Variant("Courier New"), corvane::Variant(int16_t{10}), -1);
  control.SetFont(0, corvane::Variant("Arial"), corvane::Variant(int16_t{9}));
  control.SetTagColor();
  control.SetForeColor(corvane::Variant(int32_t{0x008000}));
}

// PaintCode over freshly written text each iteration (writing the text is not timed).
void BM_PaintCode(benchmark::State& state) {
  const std::string source = htmlSource(static_cast<size_t>(state.range(0)));
  corvane::headless::HeadlessHost host;
  corvane::HTMLTextBox control(host);
  configureStyles(control);
  for (auto _ : state) {
    state.PauseTiming();
    control.box().setText(source);
    state.ResumeTiming();
    control.PaintCode();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PaintCode)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A second pass over text that is already painted: every write repeats the value there.
void BM_RepaintPaintedCode(benchmark::State& state) {
  const std::string source = htmlSource(static_cast<size_t>(state.range(0)));
  corvane::headless::HeadlessHost host;
  corvane::HTMLTextBox control(host);
  configureStyles(control);
  control.SetHTMLCode(source);
  for (auto _ : state) control.PaintCode();
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RepaintPaintedCode)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The box operations a pass makes per character, one kind at a time over fresh text: what each
// costs on its own, at 100 KB and 1 MB.
enum class BoxStep { Select, SelectAndRead, ColorWrite, FontNameWrite, FontSizeWrite, BoldWrite };

void BM_BoxStep(benchmark::State& state) {
  const auto step = static_cast<BoxStep>(state.range(0));
  const std::string source = htmlSource(static_cast<size_t>(state.range(1)));
  corvane::headless::HeadlessHost host;
  corvane::HTMLTextBox control(host);
  corvane::RichTextBox& box = control.box();
  const corvane::Variant colors[] = {corvane::Variant(int32_t{255}),
                                     corvane::Variant(int32_t{0x8000})};
  const corvane::Variant names[] = {corvane::Variant("Courier New"), corvane::Variant("Arial")};
  const corvane::Variant sizes[] = {corvane::Variant(int16_t{10}), corvane::Variant(int16_t{9})};
  const corvane::Variant bolds[] = {corvane::Variant::boolean(true),
                                    corvane::Variant::boolean(false)};
  for (auto _ : state) {
    state.PauseTiming();
    box.setText(source);
    state.ResumeTiming();
    const int32_t length = box.TextLength();
    char32_t sum = 0;
    for (int32_t i = 0; i < length; ++i) {
      box.setSelStart(i);
      box.setSelLength(1);
      // Alternate in blocks of 5, about as often as the styles of real code change.
      const int which = (i / 5) & 1;
      switch (step) {
        case BoxStep::Select:
          break;
        case BoxStep::SelectAndRead:
          sum += box.CharAt(i);
          break;
        case BoxStep::ColorWrite:
          box.setSelColor(colors[which]);
          break;
        case BoxStep::FontNameWrite:
          box.setSelFontName(names[which]);
          break;
        case BoxStep::FontSizeWrite:
          box.setSelFontSize(sizes[which]);
          break;
        case BoxStep::BoldWrite:
          box.setSelBold(bolds[which]);
          break;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(box.TextLength()));
}
BENCHMARK(BM_BoxStep)
    ->ArgNames({"step", "bytes"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {100 << 10, 1 << 20}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

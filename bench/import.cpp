// The HTML import into a headless box: 100 KB and 1 MB of HTML in the accepted dialect, and a
// megabyte of "<" with no ">" (which must not rescan). Bytes per second show as MB/s; the two
// sizes side by side show whether the time grows linearly.
#include <benchmark/benchmark.h>

#include <string>

#include "core/html_import.h"
#include "platform/headless/headless_rich_text_box.h"

namespace {

// Text with every construct the import recognises: the four switches, font tags with face,
// size and colour, alignment tags, entities, dropped tags and CR LF line ends.
std::string generatedHtml(size_t bytes) {
  static const char* const kPieces[] = {
      "<p align=center>Caf&eacute; <b>con</b> <i>leche</i> ",
      "<font size=3>y <u>t&eacute;</u></font> <s>fr&iacute;o</s> &amp; m&aacute;s ",
      "<font face=Arial>texto <font color=#FF8000>naranja</font> &lt;b&gt;negrita</b> ",
      "<P ALIGN=right>a la <B>derecha</B>&nbsp;<font size=\"5\">grande</font>\r\n",
      "<br><strong>no</strong> &copy; 2024 &ntilde;and&uacute; <font color=#0000ff>azul</font> ",
      "<p align=left>izquierda, <font face=\"Times New Roman\">romana</font>.\r\n",
  };
  std::string html;
  html.reserve(bytes + 128);
  for (size_t i = 0; html.size() < bytes; ++i) html += kPieces[i % std::size(kPieces)];
  html.resize(bytes);
  return html;
}

void importInto(benchmark::State& state, const std::string& html) {
  corvane::headless::HeadlessRichTextBox box;
  box.setFont(corvane::BoxFont{"Times New Roman", 10});
  for (auto _ : state) {
    corvane::SetHTMLCode(box, html);
    benchmark::DoNotOptimize(box.TextLength());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
  // The characters appended per import, each costing the thirteen box operations.
  state.counters["characters"] = box.TextLength();
}

void BM_ImportDialect(benchmark::State& state) {
  importInto(state, generatedHtml(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_ImportDialect)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_ImportOpeningBrackets(benchmark::State& state) {
  importInto(state, std::string(static_cast<size_t>(state.range(0)), '<'));
}
BENCHMARK(BM_ImportOpeningBrackets)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

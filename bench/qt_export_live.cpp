// The export in a live window, as the demo runs it: a shown Vellora editor on the Qt host next
// to a shown progress bar, the export between a KeptView's save and return of the user's view,
// with no handler (handler:0), with the demo's (handler:1: an ExportProgressBar updated at every
// progress event) and with QProgressBar::setValue at every event (handler:2), over generated
// documents of about 100 K and 1 M characters. Bytes per second count the content's UTF-8 bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cstdint>
#include <string>

#include "bench/generated_document.h"
#include "bench/qt_benchmark_main.h"
#include "core/utf8.h"
#include "editor/vellora_events.h"
#include "platform/qt/export_progress_bar.h"
#include "platform/qt/html_text_box_widget.h"
#include "platform/qt/kept_view.h"
#include "platform/qt/qt_rich_text_box.h"
#include "platform/qt/vellora_widget.h"
#include "sourcebox/html_text_box.h"

namespace {

using corvane::Variant;

// A progress bar at every event, as QProgressBar takes it.
class ProgressBarEvents : public corvane::VelloraEvents {
 public:
  explicit ProgressBarEvents(QProgressBar& bar) : bar_(bar) {}
  void RTF2HTMLStart(Variant&) override { bar_.setValue(0); }
  void RTF2HTMLProgress(Variant& Total, Variant& Actual) override {
    const int total = static_cast<int>(Total.toLong());
    if (bar_.maximum() != total) bar_.setMaximum(total);
    bar_.setValue(static_cast<int>(Actual.toLong()));
  }
  void RTF2HTMLEnd(Variant&) override { bar_.setValue(bar_.maximum()); }

 private:
  QProgressBar& bar_;
};

// What the demo's window does with the export's events: its bar at every event.
class DemoProgressEvents : public corvane::VelloraEvents {
 public:
  explicit DemoProgressEvents(corvane::qt::ExportProgressBar& bar) : bar_(bar) {}
  void RTF2HTMLStart(Variant&) override { bar_.setValue(0); }
  void RTF2HTMLProgress(Variant& Total, Variant& Actual) override {
    bar_.setProgress(Total.toLong(), Actual.toLong());
  }
  void RTF2HTMLEnd(Variant&) override { bar_.setValue(bar_.maximum()); }

 private:
  corvane::qt::ExportProgressBar& bar_;
};

enum Handler : int64_t { kNone = 0, kDemo = 1, kQProgressBar = 2 };

void BM_ExportShown(benchmark::State& state) {
  const auto handler = static_cast<Handler>(state.range(0));
  const auto characters = static_cast<size_t>(state.range(1));
  corvane::qt::QtHost host;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* editor = new corvane::qt::VelloraWidget(host, nullptr, &window);
  auto* bar = new corvane::qt::ExportProgressBar(&window);
  layout->addWidget(editor);
  layout->addWidget(bar);
  window.resize(760, 620);
  window.show();
  corvane::Vellora& control = editor->control();
  const corvane::richtext::StyledText document = corvane::bench::generatedDocument(characters);
  dynamic_cast<corvane::qt::QtRichTextBox&>(control.box()).setStyledText(document);
  QCoreApplication::processEvents();
  ProgressBarEvents everyValue(*bar);
  DemoProgressEvents demo(*bar);
  corvane::VelloraEvents* events = nullptr;
  if (handler == kDemo) events = &demo;
  if (handler == kQProgressBar) events = &everyValue;
  if (events) control.connect(events);
  size_t htmlBytes = 0;
  for (auto _ : state) {
    const corvane::qt::KeptView kept(control.box());
    htmlBytes = control.GetHTMLCode().stringValue().size();
  }
  if (events) control.disconnect(events);
  state.SetBytesProcessed(static_cast<int64_t>(
      state.iterations() * corvane::utf8::encode(corvane::bench::plainText(document)).size()));
  state.counters["html_bytes"] = static_cast<double>(htmlBytes);
}
BENCHMARK(BM_ExportShown)
    ->ArgNames({"handler", "chars"})
    ->ArgsProduct({{kNone, kDemo, kQProgressBar}, {100 << 10, 1 << 20}})
    ->Unit(benchmark::kMillisecond);

// The demo's Export command from start to a painted source box: the export of a document of
// `chars` characters in a shown editor, then its HTML painted in a shown source box, and the
// event loop's turn that shows it.
void BM_ExportThenPaintShown(benchmark::State& state) {
  const auto characters = static_cast<size_t>(state.range(0));
  corvane::qt::QtHost host;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* editor = new corvane::qt::VelloraWidget(host, nullptr, &window);
  auto* source = new corvane::qt::HTMLTextBoxWidget(host, nullptr, &window);
  auto* bar = new corvane::qt::ExportProgressBar(&window);
  layout->addWidget(editor);
  layout->addWidget(source);
  layout->addWidget(bar);
  window.resize(760, 620);
  window.show();
  corvane::HTMLTextBox& code = source->control();
  code.SetFont(-1, Variant("Courier New"), Variant(10));
  code.SetFont(0, Variant("Courier New"), Variant(10));
  code.SetTagColor(Variant(int32_t{255}));
  corvane::Vellora& control = editor->control();
  dynamic_cast<corvane::qt::QtRichTextBox&>(control.box())
      .setStyledText(corvane::bench::generatedDocument(characters));
  QCoreApplication::processEvents();
  DemoProgressEvents demo(*bar);
  control.connect(&demo);
  size_t htmlBytes = 0;
  for (auto _ : state) {
    std::string html;
    {
      const corvane::qt::KeptView kept(control.box());
      html = control.GetHTMLCode().stringValue();
    }
    code.SetHTMLCode(html);
    QCoreApplication::processEvents();
    htmlBytes = html.size();
  }
  control.disconnect(&demo);
  state.counters["html_bytes"] = static_cast<double>(htmlBytes);
}
BENCHMARK(BM_ExportThenPaintShown)->ArgName("chars")->Arg(50 << 10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return corvane::bench::runQtBenchmarks(argc, argv);
}

// The HTML export of generated documents, headless: about 100 K and 1 M characters whose
// format changes every ten characters, in paragraphs of about 200 characters with mixed
// alignment and bullets. Bytes per second count the content's UTF-8 bytes; the two sizes side
// by side show whether the cost grows linearly. BM_BoxWalk makes the export's box calls alone
// and BM_BoxCall one call at a time, to tell the box's share of the time from the export's
// own; BM_ExportOverConstantBox is the export's own cost over a box that does no work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/export_walk.h"
#include "bench/generated_document.h"
#include "bench/silent_export_events.h"
#include "core/html_export.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"

namespace {

using corvane::Variant;

// The generated document of about `characters` code points in the box.
void fillBox(corvane::headless::HeadlessRichTextBox& box, size_t characters) {
  box.setStyledText(corvane::bench::generatedDocument(characters));
}

using corvane::bench::SilentEvents;

void BM_Export(benchmark::State& state) {
  corvane::headless::HeadlessHost host;
  corvane::headless::HeadlessRichTextBox box;
  fillBox(box, static_cast<size_t>(state.range(0)));
  const size_t contentBytes = box.Text().size();
  SilentEvents events;
  corvane::ExportContext context{box, host, events, [] { return false; }};
  size_t htmlBytes = 0;
  for (auto _ : state) {
    const Variant html = corvane::GetHTMLCode(context);
    htmlBytes = html.stringValue().size();
    benchmark::DoNotOptimize(htmlBytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * contentBytes));
  state.counters["positions"] = box.TextLength() + 1;
  state.counters["html_bytes"] = static_cast<double>(htmlBytes);
}
BENCHMARK(BM_Export)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A box whose every read is a constant: the export's own cost per position, without a box.
class ConstantBox : public corvane::RichTextBox {
 public:
  explicit ConstantBox(int32_t length) : length_(length) {}
  void setListener(corvane::RichTextBoxListener*) override {}
  std::string Text() const override { return std::string(length_, 'a'); }
  void setText(std::string_view) override {}
  int32_t TextLength() const override { return length_; }
  char32_t CharAt(int32_t) const override { return U'a'; }
  int32_t SelStart() const override { return start_; }
  void setSelStart(int32_t start) override { start_ = start; }
  int32_t SelLength() const override { return 1; }
  void setSelLength(int32_t) override {}
  std::string SelText() const override { return start_ < length_ ? "a" : ""; }
  void setSelText(std::string_view) override {}
  Variant SelBold() const override { return Variant::boolean(false); }
  void setSelBold(const Variant&) override {}
  Variant SelItalic() const override { return Variant::boolean(false); }
  void setSelItalic(const Variant&) override {}
  Variant SelUnderline() const override { return Variant::boolean(false); }
  void setSelUnderline(const Variant&) override {}
  Variant SelStrikeThru() const override { return Variant::boolean(false); }
  void setSelStrikeThru(const Variant&) override {}
  Variant SelFontName() const override { return Variant("Arial"); }
  void setSelFontName(const Variant&) override {}
  Variant SelFontSize() const override { return Variant(10.0f); }
  void setSelFontSize(const Variant&) override {}
  Variant SelColor() const override { return Variant(int32_t{0}); }
  void setSelColor(const Variant&) override {}
  Variant SelProtected() const override { return Variant::boolean(false); }
  void setSelProtected(const Variant&) override {}
  Variant SelAlignment() const override { return Variant(int32_t{0}); }
  void setSelAlignment(const Variant&) override {}
  Variant SelBullet() const override { return Variant::boolean(false); }
  void setSelBullet(const Variant&) override {}
  int32_t Find(std::string_view, const Variant&, const Variant&) override { return -1; }
  void LoadFile(const std::string&) override {}
  void SaveFile(const std::string&) override {}
  std::string SelRTF() const override { return {}; }
  void SelPrint(int32_t) override {}
  corvane::BoxFont Font() const override { return {}; }
  void setFont(const corvane::BoxFont&) override {}
  void Move(float, float, float, float) override {}
  corvane::Place place() const override { return {}; }
  void SetFocus() override {}

 private:
  int32_t length_;
  int32_t start_ = 0;
};

void BM_ExportOverConstantBox(benchmark::State& state) {
  corvane::headless::HeadlessHost host;
  ConstantBox box(static_cast<int32_t>(state.range(0)));
  SilentEvents events;
  corvane::ExportContext context{box, host, events, [] { return false; }};
  for (auto _ : state) benchmark::DoNotOptimize(corvane::GetHTMLCode(context));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_ExportOverConstantBox)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The box calls of one export and nothing else: two selection writes, the text and nine
// attribute reads, and the length, for every position.
void BM_BoxWalk(benchmark::State& state) {
  corvane::headless::HeadlessRichTextBox box;
  fillBox(box, static_cast<size_t>(state.range(0)));
  const size_t contentBytes = box.Text().size();
  for (auto _ : state) {
    const int32_t end = box.TextLength();
    corvane::bench::walkLikeTheExport(box, end);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * contentBytes));
}
BENCHMARK(BM_BoxWalk)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// One box call per position after the two selection writes, to find the slow one: the
// argument picks the call (0: the selection writes alone).
void BM_BoxCall(benchmark::State& state) {
  using Read = Variant (corvane::RichTextBox::*)() const;
  static const Read kReads[] = {nullptr,
                                &corvane::RichTextBox::SelBold,
                                &corvane::RichTextBox::SelItalic,
                                &corvane::RichTextBox::SelUnderline,
                                &corvane::RichTextBox::SelStrikeThru,
                                &corvane::RichTextBox::SelBullet,
                                &corvane::RichTextBox::SelFontName,
                                &corvane::RichTextBox::SelFontSize,
                                &corvane::RichTextBox::SelAlignment};
  static const char* const kNames[] = {"select only",   "SelBold",   "SelItalic",   "SelUnderline",
                                       "SelStrikeThru", "SelBullet", "SelFontName", "SelFontSize",
                                       "SelAlignment",  "SelText",   "TextLength"};
  const auto call = static_cast<size_t>(state.range(0));
  state.SetLabel(kNames[call]);
  corvane::headless::HeadlessRichTextBox box;
  fillBox(box, 1 << 20);
  corvane::RichTextBox& base = box;
  const int32_t end = box.TextLength();
  for (auto _ : state) {
    for (int32_t p = 0; p <= end; ++p) {
      base.setSelStart(p);
      base.setSelLength(1);
      if (call == 9) {
        benchmark::DoNotOptimize(base.SelText());
      } else if (call == 10) {
        benchmark::DoNotOptimize(base.TextLength());
      } else if (call > 0) {
        benchmark::DoNotOptimize((base.*kReads[call])());
      }
    }
  }
  state.counters["ns_per_position"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * (end + 1),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoxCall)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

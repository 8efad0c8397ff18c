// The export through the module's C interface beside the same export through the C++ classes, on
// the generated documents (about 100 K and 1 M characters): what a C host or a binding pays for
// C values and event sinks. BM_CExportWithSink hears every event (two Long arguments per
// position turned into C values and back); BM_CExport has no sink; BM_CppExport is the peer, a
// Vellora on a headless host called directly. Bytes per second count the content's UTF-8 bytes.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/generated_document.h"
#include "bench/generated_html.h"
#include "core/html_export.h"
#include "editor/vellora.h"
#include "library/corvane_c.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"

namespace {

using corvane::Variant;

// The generated document as the export writes it, which both editors then import.
using corvane::bench::generatedHtml;

const CorvaneCApi* api() {
  static const CorvaneCApi* table = [] {
    void* module = ::dlopen(CORVANE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      std::fprintf(stderr, "%s\n", ::dlerror());
      std::exit(1);
    }
    auto get = reinterpret_cast<CorvaneDllGetClassObject>(::dlsym(module, "DllGetClassObject"));
    void* entry = nullptr;
    const CorvaneCApi* found = nullptr;
    if (get(&CORVANE_LIBID_Corvane, &CORVANE_IID_ICorvaneC, &entry) != CORVANE_S_OK ||
        static_cast<const CorvaneCEntry*>(entry)->GetApi(CORVANE_C_ABI_VERSION, &found) !=
            CORVANE_S_OK)
      std::exit(1);
    return found;
  }();
  return table;
}

int32_t memberId(CorvaneCControl* control, const char* name) {
  int32_t id = 0;
  api()->GetIDOfName(control, name, &id);
  return id;
}

void countEvent(void* context, int32_t, const char*, CorvaneValue*, uint32_t) {
  ++*static_cast<long*>(context);
}

void cExport(benchmark::State& state, bool withSink) {
  const std::string html = generatedHtml(static_cast<size_t>(state.range(0)));
  CorvaneCControl* editor = nullptr;
  api()->CreateControl(&CORVANE_CLSID_Vellora, nullptr, nullptr, &editor, nullptr);
  CorvaneValue argument CORVANE_VALUE_INIT;
  api()->ValueSetText(&argument, html.data(), html.size());
  api()->Invoke(editor, memberId(editor, "SetHTMLCode"), CORVANE_DISPATCH_METHOD, &argument, 1,
                nullptr, nullptr);
  api()->ValueClear(&argument);
  long events = 0;
  const CorvaneCEventSink sink{sizeof(CorvaneCEventSink), countEvent, nullptr};
  uint32_t cookie = 0;
  if (withSink) api()->Advise(editor, &sink, &events, &cookie);
  const int32_t exportId = memberId(editor, "GetHTMLCode");
  CorvaneValue result CORVANE_VALUE_INIT;
  for (auto _ : state) {
    api()->Invoke(editor, exportId, CORVANE_DISPATCH_METHOD, nullptr, 0, &result, nullptr);
    benchmark::DoNotOptimize(result.as.text.length);
  }
  state.counters["html_bytes"] = static_cast<double>(result.as.text.length);
  state.counters["events"] = static_cast<double>(events) / static_cast<double>(state.iterations());
  api()->ValueClear(&result);
  api()->Release(editor);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}

void BM_CExport(benchmark::State& state) {
  cExport(state, false);
}
void BM_CExportWithSink(benchmark::State& state) {
  cExport(state, true);
}

void BM_CppExport(benchmark::State& state) {
  const std::string html = generatedHtml(static_cast<size_t>(state.range(0)));
  corvane::headless::HeadlessHost host;
  corvane::Vellora editor(host);
  editor.SetHTMLCode(html);
  size_t bytes = 0;
  for (auto _ : state) {
    const Variant result = editor.GetHTMLCode();
    bytes = result.stringValue().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["html_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}

BENCHMARK(BM_CppExport)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CExport)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CExportWithSink)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

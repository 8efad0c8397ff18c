// Reads arbitrary bytes as RTF into a headless box and exports it to HTML. Besides not
// crashing, every export of a document that loads is "<p>...</p>".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/error.h"
#include "core/html_export.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "richtext/rtf.h"

namespace {

// Leaves every event argument untouched, so the exported text depends only on the document and the
// options.
class QuietEvents : public corvane::ExportEvents {
 public:
  void RTF2HTMLStart(corvane::Variant&) override {}
  void OnDiskAccess(corvane::Variant&, corvane::Variant&, corvane::Variant&) override {}
  void RTF2HTMLProgress(corvane::Variant&, corvane::Variant&) override {}
  void RTF2HTMLEnd(corvane::Variant&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corvane;
  richtext::StyledText styled;
  try {
    styled = richtext::readRtf(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Error& error) {
    // A refused document must carry this error number. Another number aborts, and an exception of
    // another type escapes the handler and ends the run as a crash.
    if (error.number() != err::kInvalidPropertyValue) std::abort();
    return 0;
  }
  headless::HeadlessHost host;
  headless::HeadlessRichTextBox box;
  box.setStyledText(styled);
  QuietEvents events;
  // Host, box and events are shared by both passes, while the context and options are built afresh
  // for each.
  for (bool specialCodes : {true, false}) {
    ExportContext context{box, host, events, [] { return false; }};
    ExportOptions options;
    options.SpecialCodes = Variant::boolean(specialCodes);
    const Variant result = GetHTMLCode(context, options);
    if (!result.isString()) std::abort();
    const std::string& html = result.stringValue();
    // Seven is the length of "<p></p>": the size test stops the two tags from overlapping and
    // keeps size() - 4 from wrapping around on short output.
    if (html.size() < 7 || html.compare(0, 3, "<p>") != 0 ||
        html.compare(html.size() - 4, 4, "</p>") != 0)
      std::abort();
  }
  return 0;
}

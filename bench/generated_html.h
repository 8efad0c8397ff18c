#pragma once

// Benchmark helper: the generated document as the export writes it.

#include <cstddef>
#include <string>

#include "bench/generated_document.h"
#include "bench/silent_export_events.h"
#include "core/html_export.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane::bench {

// The HTML the export writes for the generated document of about `characters` code points.
inline std::string generatedHtml(size_t characters) {
  headless::HeadlessHost host;
  headless::HeadlessRichTextBox box;
  box.setStyledText(generatedDocument(characters));
  SilentEvents events;
  ExportContext context{box, host, events, [] { return false; }};
  return GetHTMLCode(context).stringValue();
}

}  // namespace corvane::bench

// The standards HTML export: the box read into paragraphs and runs, then written as HTML, with
// the export's start, progress and end events and its cancel flag.
#include "core/html5_export.h"

#include <optional>

#include "core/html5_box_reader.h"

namespace corvane {

Variant GetHTML5Code(ExportContext& context, const Html5WriteOptions& options) {
  Variant startTime = context.host.timeOfDay();
  context.events.RTF2HTMLStart(startTime);
  Variant total;
  Variant actual;
  const auto progress = [&](int32_t position, int32_t length) {
    total.setLong(length);
    actual.setLong(position);
    context.events.RTF2HTMLProgress(total, actual);
    if (context.cancelRequested && context.cancelRequested()) return false;
    context.host.yield();
    return true;
  };
  const std::optional<Html5Document> document = readHtml5Document(context.box, progress);
  Variant result;
  if (document) result = Variant(writeHtml5(*document, options));
  Variant endTime = context.host.timeOfDay();
  context.events.RTF2HTMLEnd(endTime);
  return result;
}

}  // namespace corvane

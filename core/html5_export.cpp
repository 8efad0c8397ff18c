// The standards HTML export: the box read into paragraphs and runs, then written as HTML, with
// the export's start, progress and end events and its cancel flag.
#include "core/html5_export.h"

#include <algorithm>
#include <cstddef>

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
  // The writer goes along with the walk: only a paragraph at a time is kept.
  Html5Writer writer(options);
  writer.expectTextLength(static_cast<size_t>(std::max(0, context.box.TextLength())));
  const Html5ParagraphSink write = [&writer](const Html5ParagraphView& p) { writer.add(p); };
  Variant result;
  if (readHtml5Paragraphs(context.box, write, progress)) result = Variant(writer.finish());
  Variant endTime = context.host.timeOfDay();
  context.events.RTF2HTMLEnd(endTime);
  return result;
}

}  // namespace corvane

// The standards import: gumbo's tree walked into paragraphs and runs, then written to the box.
#include "html5import/html5_import.h"

#include "core/html5_box_writer.h"
#include "html5import/html5_pieces.h"
#include "html5import/html5_tree_walk.h"

namespace corvane {

// Feeds the HTML through a tree walk, either returning everything as one document or passing
// batches on to the box's writer.
Html5Document parseHtml5Document(std::string_view html, const std::string& defaultFace) {
  html5::TreeWalk walk(defaultFace);
  html5::parseInPieces(html, walk);
  return walk.finish();
}

void setHtml5CodeInBatches(RichTextBox& box, std::string_view html, size_t batchSize) {
  Html5BatchWriter writer(box);
  // Captures the writer by reference, and the walk is given the sink's address, so both are
  // declared before the walk.
  const html5::BatchSink sink = [&writer](const Html5Document& batch, bool lineEndAfterLast) {
    writer.write(batch, lineEndAfterLast);
  };
  html5::TreeWalk walk(box.Font().name, &sink, batchSize);
  html5::parseInPieces(html, walk);
  // Comes after the parse, so the walk's remainder is the last thing written.
  writer.finish(walk.finish());
}

void SetHTML5Code(RichTextBox& box, std::string_view html) {
  setHtml5CodeInBatches(box, html, kHtml5ImportBatch);
}

}  // namespace corvane

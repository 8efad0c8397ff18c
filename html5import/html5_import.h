#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/html5_document.h"
#include "core/rich_text_box.h"

namespace corvane {

// Real-world HTML as a browser shows it with its default style sheet, as paragraphs and runs.
// The HTML5 parser (gumbo) builds the tree, after the nesting is bounded (see limitNesting),
// a piece at a time where the HTML allows (see parseInPieces); each piece's tree is walked
// without recursion and dropped before the next is parsed. Unsized text is 12 points in
// `defaultFace`, black, left aligned. Every byte string gives a document; time and memory grow
// linearly.
Html5Document parseHtml5Document(std::string_view html, const std::string& defaultFace);

// Replaces the box's content with what parseHtml5Document reads (unstyled text in the face of
// the box's Font).
// The walk's paragraphs go to the box in batches of about kHtml5ImportBatch paragraphs and
// runs, so that only a batch is held beside gumbo's tree and the box.
void SetHTML5Code(RichTextBox& box, std::string_view html);

// SetHTML5Code with batches of about `batchSize` paragraphs and runs (at least 1).
constexpr size_t kHtml5ImportBatch = 4096;
void setHtml5CodeInBatches(RichTextBox& box, std::string_view html, size_t batchSize);

}  // namespace corvane

#pragma once

// A document's content as the standards HTML export reads it, straight from its runs and
// paragraphs.

#include <cstdint>

#include "core/html5_box_reader.h"
#include "richtext/document.h"

namespace corvane::richtext {

// The export's form of a character format (protection is not shown, so it is left out).
void toHtml5Format(const CharFormat& from, Html5Format& to);

// Positions [start, end) of the document (clipped to it) into the sink, as a walk of
// one-character selections reads them: each stretch of one format run inside one paragraph as
// its UTF-8 text, each line end with its own format, with the paragraph's alignment and bullet.
void readHtml5Content(const Document& document, int32_t start, int32_t end, Html5ContentSink& sink);

}  // namespace corvane::richtext

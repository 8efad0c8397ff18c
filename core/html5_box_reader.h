#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/html5_document.h"
#include "core/rich_text_box.h"

namespace corvane {

// Called after each stretch of positions read (and after the last): the last position read and
// the box's length now. False stops the reading.
using Html5ReadProgress = std::function<bool(int32_t position, int32_t total)>;

// Receives each paragraph read, in order.
using Html5ParagraphSink = std::function<void(Html5Paragraph&&)>;

// Reads the box's formatted content through its selection, handing each paragraph to the sink as
// soon as it is complete (so a writer can go along and the reader keeps one paragraph): the
// export's one-character step at each position (selectCharacterAndRead), and one SelColor read per
// stretch of positions whose other attributes are equal (one read per character only where such a
// stretch mixes colours). The positions run from 0 to the length read at the start, the empty
// selection at the end giving the last paragraph's line format; content that shrinks during a
// progress call ends the walk early. The box's selection is put back as it was, and a caret's
// insertion format with it. False when progress said stop.
bool readHtml5Paragraphs(RichTextBox& box, const Html5ParagraphSink& sink,
                         const Html5ReadProgress& progress = {});

// The same, collected into a document; empty when progress said stop.
std::optional<Html5Document> readHtml5Document(RichTextBox& box,
                                               const Html5ReadProgress& progress = {});

}  // namespace corvane

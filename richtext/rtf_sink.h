#pragma once

#include <cstdint>
#include <string_view>

#include "richtext/styled_text.h"

namespace corvane::richtext {

// Where an RTF reader puts the document it reads: text in runs of one format, paragraph ends and
// the end, in file order. Formats come with the reader's number for them: equal numbers are
// equal formats and the other way round, so a sink compares numbers, not formats. The reader
// hands over as much text of one format as it has at once (at least up to the next control
// word), so a sink's work is per run, not per character.
class RtfSink {
 public:
  virtual ~RtfSink() = default;

  // Text for the open paragraph; never empty, never a line end in it.
  virtual void appendText(std::u32string_view text, uint32_t number, const CharFormat& format) = 0;
  // Ends the open paragraph: its format and the format of its line end.
  virtual void endParagraph(const ParagraphFormat& format, uint32_t endNumber,
                            const CharFormat& endFormat) = 0;
  // The end of the document, with the formats of the paragraph still open. That paragraph is
  // kept only when it holds text or no paragraph was ended before it, so a \par that stands last
  // in the file adds no line end.
  virtual void finish(const ParagraphFormat& format, uint32_t endNumber,
                      const CharFormat& endFormat) = 0;
};

}  // namespace corvane::richtext

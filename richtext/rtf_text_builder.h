#pragma once

#include <cstdint>

#include "richtext/rtf_sink.h"
#include "richtext/styled_text.h"

namespace corvane::richtext {

// Collects what an RTF reader reads into paragraphs of runs. A run starts only when the format
// of the text differs from the current run's, so text of the same format that arrives in pieces
// joins one run and no run is ever empty.
class RtfTextBuilder final : public RtfSink {
 public:
  RtfTextBuilder() { text_.paragraphs.clear(); }

  void appendText(std::u32string_view text, uint32_t number, const CharFormat& format) override;
  void endParagraph(const ParagraphFormat& format, uint32_t endNumber,
                    const CharFormat& endFormat) override;
  void finish(const ParagraphFormat& format, uint32_t endNumber,
              const CharFormat& endFormat) override;

  // The document, after finish().
  StyledText take() { return std::move(text_); }

 private:
  StyledText text_;
  StyledParagraph open_;
  uint32_t lastNumber_ = 0;  // the format number of open_.runs.back()
};

}  // namespace corvane::richtext

#pragma once

#include <cstddef>

#include "richtext/styled_text.h"

namespace corvane::richtext {

// Collects the text an RTF reader emits into paragraphs of runs. A run starts only when the
// format of the next character differs from the current run's, so setting the same format again
// costs one comparison and never leaves an empty run.
class RtfTextBuilder {
 public:
  RtfTextBuilder() { text_.paragraphs.clear(); }

  void setFormat(const CharFormat& format);
  void append(char32_t codePoint);
  void endParagraph(const ParagraphFormat& format, const CharFormat& endFormat);
  // The document. The paragraph still open is kept only when it holds text or no paragraph was
  // ended before it, so a \par that stands last adds no line end.
  StyledText finish(const ParagraphFormat& format, const CharFormat& endFormat);

  size_t paragraphCount() const { return text_.paragraphs.size(); }

 private:
  StyledText text_;
  StyledParagraph open_;
  CharFormat format_;
  bool formatChanged_ = true;
};

}  // namespace corvane::richtext

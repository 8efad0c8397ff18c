#include "richtext/rtf_text_builder.h"

#include <utility>

namespace corvane::richtext {

void RtfTextBuilder::setFormat(const CharFormat& format) {
  if (format == format_) return;
  format_ = format;
  formatChanged_ = true;
}

void RtfTextBuilder::append(char32_t codePoint) {
  std::vector<StyledRun>& runs = open_.runs;
  if (formatChanged_ || runs.empty()) {
    if (runs.empty() || runs.back().format != format_) runs.push_back(StyledRun{{}, format_});
    formatChanged_ = false;
  }
  runs.back().text.push_back(codePoint);
}

void RtfTextBuilder::endParagraph(const ParagraphFormat& format, const CharFormat& endFormat) {
  open_.format = format;
  open_.endFormat = endFormat;
  text_.paragraphs.push_back(std::move(open_));
  open_ = StyledParagraph{};
  formatChanged_ = true;
}

StyledText RtfTextBuilder::finish(const ParagraphFormat& format, const CharFormat& endFormat) {
  if (!open_.runs.empty() || text_.paragraphs.empty()) {
    open_.format = format;
    open_.endFormat = endFormat;
    text_.paragraphs.push_back(std::move(open_));
    open_ = StyledParagraph{};
  }
  return std::move(text_);
}

}  // namespace corvane::richtext

/*
 * Builds the document in memory: text gathers in an open paragraph, which moves to the finished
 * ones when its end arrives.
 */
#include "richtext/rtf_text_builder.h"

#include <utility>

namespace corvane::richtext {

void RtfTextBuilder::appendText(std::u32string_view text, uint32_t number,
                                const CharFormat& format) {
  std::vector<StyledRun>& runs = open_.runs;
  // lastNumber_ outlives its paragraph, so the empty check comes first: an equal number alone does
  // not prove there is a run to extend.
  if (!runs.empty() && number == lastNumber_) {
    runs.back().text.append(text);
    return;
  }
  runs.push_back(StyledRun{std::u32string(text), format});
  lastNumber_ = number;
}

void RtfTextBuilder::endParagraph(const ParagraphFormat& format, uint32_t,
                                  const CharFormat& endFormat) {
  open_.format = format;
  open_.endFormat = endFormat;
  text_.paragraphs.push_back(std::move(open_));
  // A moved-from paragraph has no promised content, so a fresh one replaces it.
  open_ = StyledParagraph{};
}

void RtfTextBuilder::finish(const ParagraphFormat& format, uint32_t, const CharFormat& endFormat) {
  if (!open_.runs.empty() || text_.paragraphs.empty()) {
    open_.format = format;
    open_.endFormat = endFormat;
    text_.paragraphs.push_back(std::move(open_));
    open_ = StyledParagraph{};
  }
}

}  // namespace corvane::richtext

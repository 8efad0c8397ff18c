// The headless box's undo history: what the history reads and writes of the document, the
// announcements of changes, Undo and Redo.
#include <algorithm>

#include "platform/headless/headless_rich_text_box.h"
#include "richtext/line_ends.h"

namespace corvane::headless {

richtext::StyledText HeadlessRichTextBox::captureRange(int32_t start, int32_t length) const {
  return document_.toStyled(start, length);
}

// What toStyled gives the range at least: a paragraph for each line end in it and one more, and
// the other characters four bytes each.
size_t HeadlessRichTextBox::captureBytesAtLeast(int32_t start, int32_t length) const {
  // Start is clamped first, since the bound on length depends on it: in a document of 10, a
  // request for 5 characters from 8 becomes 2 from 8.
  start = std::clamp(start, 0, document_.length());
  length = std::clamp(length, 0, document_.length() - start);
  const auto paragraphs =
      static_cast<size_t>(document_.paragraphOf(start + length) - document_.paragraphOf(start) + 1);
  // Each paragraph after the first accounts for one line end in the range. Five characters over
  // two paragraphs hold one line end, so four are counted as text.
  const size_t characters = static_cast<size_t>(length) - (paragraphs - 1);
  return sizeof(richtext::StyledText) + paragraphs * sizeof(richtext::StyledParagraph) +
         characters * sizeof(char32_t);
}

void HeadlessRichTextBox::eraseContent(int32_t start, int32_t length) {
  document_.erase(start, length);
}

void HeadlessRichTextBox::insertStyledContent(int32_t position,
                                              const richtext::StyledText& content) {
  // Taken before any text goes in; the formats written at the end count paragraphs from here.
  const int32_t first = document_.paragraphOf(position);
  int32_t p = position;
  const size_t count = content.paragraphs.size();
  for (size_t i = 0; i < count; ++i) {
    const richtext::StyledParagraph& paragraph = content.paragraphs[i];
    for (const richtext::StyledRun& run : paragraph.runs) {
      document_.insert(p, run.text, run.format);
      p += static_cast<int32_t>(run.text.size());
    }
    // A line end goes between paragraphs but not after the last, whose text therefore runs on into
    // whatever followed the position. Three paragraphs insert two line ends.
    if (i + 1 < count)
      document_.insert(p++, std::u32string(1, richtext::kLineEnd), paragraph.endFormat);
  }
  // Runs after the whole text is in, because the later paragraphs exist only once their line ends
  // do. With first at 4, three paragraphs write the formats of 4, 5 and 6.
  for (size_t i = 0; i < count; ++i)
    document_.setParagraphFormat(first + static_cast<int32_t>(i), content.paragraphs[i].format);
}

void HeadlessRichTextBox::setEmptyContentFormat(const richtext::CharFormat& format) {
  document_.setEmptyFormat(format);
}

void HeadlessRichTextBox::recordEdit(int32_t start, int32_t removed, int32_t inserted,
                                     char32_t character) {
  history_.willEdit({start, removed, inserted, {selStart_, selLength_}, userEdit_, character});
}

void HeadlessRichTextBox::restoredTo(std::optional<richtext::HistorySelection> selection) {
  // Without a selection from the history there is nothing to announce, and the pending state stays
  // as it was.
  if (!selection) return;
  loneCrEnd_ = -1;
  pending_.reset();
  const int32_t total = document_.length();
  // The selection is fitted to the text as it now stands: with 5 characters left, a start of 4 and
  // a length of 3 give 4 and 1.
  const int32_t start = std::clamp(selection->start, 0, total);
  contentChanged(start, std::clamp(selection->length, 0, total - start));
}

void HeadlessRichTextBox::Undo() {
  restoredTo(history_.undo());
}

void HeadlessRichTextBox::Redo() {
  restoredTo(history_.redo());
}

}  // namespace corvane::headless

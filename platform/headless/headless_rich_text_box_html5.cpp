// The headless box's content for the standards export, read from its document: what the walk
// of one-character selections would read, without moving the selection.
#include <algorithm>

#include "platform/headless/headless_rich_text_box.h"
#include "richtext/html5_content.h"

namespace corvane::headless {

void HeadlessRichTextBox::readHtml5Content(int32_t start, int32_t end,
                                           Html5ContentSink& sink) const {
  richtext::readHtml5Content(document_, start, end, sink);
}

// A walk that read any position left the selection after it, which dropped a format written to
// the caret: the end reads the character before it. An empty box reads its caret's format.
void HeadlessRichTextBox::readHtml5End(int32_t position, Html5Format& format, int32_t& alignment,
                                       bool& bullet) const {
  const richtext::CharFormat& character =
      document_.length() == 0 ? caretFormat() : document_.formatAt(std::max(position - 1, 0));
  richtext::toHtml5Format(character, format);
  const richtext::ParagraphFormat paragraph =
      document_.paragraphFormat(document_.paragraphOf(position));
  alignment = static_cast<int32_t>(paragraph.alignment);
  bullet = paragraph.bullet;
}

}  // namespace corvane::headless

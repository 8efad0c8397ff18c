// The default of the import's step for text outside tags: the box calls of each character, one
// by one.
#include <algorithm>
#include <string>

#include "core/rich_text_box.h"
#include "core/utf8.h"

namespace corvane {

void RichTextBox::appendFormattedText(std::string_view text, const AppendedFormat& format) {
  std::string character;
  for (size_t i = 0; i < text.size();) {
    character.clear();
    utf8::append(character, utf8::next(text, i));
    setSelStart(TextLength());
    setSelLength(0);
    setSelText(character);
    // A box that stored nothing at all would give -1, which no box takes as a start; the
    // writes then go to the insertion point of the empty box instead of failing.
    setSelStart(std::max(TextLength() - 1, int32_t{0}));
    setSelLength(1);
    setSelBold(format.bold);
    setSelUnderline(format.underline);
    setSelItalic(format.italic);
    setSelStrikeThru(format.strikeThru);
    setSelFontName(format.fontName);
    setSelFontSize(format.fontSize);
    setSelAlignment(format.alignment);
    setSelColor(format.color);
  }
}

}  // namespace corvane

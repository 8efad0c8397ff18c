// The standards export's reading of a document: one call per stretch of text in one format run
// and paragraph, the text encoded in slices without a string per character.
#include "richtext/html5_content.h"

#include <algorithm>
#include <string>

#include "core/utf8.h"
#include "richtext/line_ends.h"

namespace corvane::richtext {
namespace {

constexpr int32_t kSlice = 1024;  // code points copied out of the text at a time

// The UTF-8 of [start, end), which lies inside the text, into `out` (emptied first): room for
// the longest encoding is made once, and one- and two-byte characters, the usual ones, are
// stored directly.
void encodeText(const Document& document, int32_t start, int32_t end, std::string& out) {
  out.resize(static_cast<size_t>(end - start) * 4);
  char* write = out.data();
  char32_t slice[kSlice];
  std::string wide;
  for (int32_t from = start; from < end; from += kSlice) {
    const int32_t count = std::min(kSlice, end - from);
    document.copyText(from, count, slice);
    for (int32_t i = 0; i < count; ++i) {
      const char32_t c = slice[i];
      if (c < 0x80) {
        *write++ = static_cast<char>(c);
        continue;
      }
      if (c < 0x800) {  // Latin letters and signs: two bytes
        *write++ = static_cast<char>(0xC0 | (c >> 6));
        *write++ = static_cast<char>(0x80 | (c & 0x3F));
        continue;
      }
      wide.clear();
      utf8::append(wide, c);  // at most four bytes, U+FFFD for what is no scalar value
      write = std::copy(wide.begin(), wide.end(), write);
    }
  }
  out.resize(static_cast<size_t>(write - out.data()));
}

}  // namespace

void toHtml5Format(const CharFormat& from, Html5Format& to) {
  if (to.fontName != from.fontName) to.fontName = from.fontName;
  to.size = from.size;
  to.bold = from.bold;
  to.italic = from.italic;
  to.underline = from.underline;
  to.strikeThru = from.strikeThru;
  to.color = from.color;
}

void readHtml5Content(const Document& document, int32_t start, int32_t end,
                      Html5ContentSink& sink) {
  end = std::min(end, document.length());
  int32_t position = std::max(start, 0);
  const int32_t lastParagraph = document.paragraphCount() - 1;
  Html5Format format;
  std::string text;
  while (position < end) {
    const int32_t paragraph = document.paragraphOf(position);
    const ParagraphFormat paragraphFormat = document.paragraphFormat(paragraph);
    const auto alignment = static_cast<int32_t>(paragraphFormat.alignment);
    const bool bullet = paragraphFormat.bullet;
    // Every paragraph but the last ends with its line end.
    const int32_t lineEnd = paragraph < lastParagraph ? document.paragraphEnd(paragraph) - 1 : -1;
    const int32_t textEnd = std::min(end, lineEnd >= 0 ? lineEnd : document.length());
    while (position < textEnd) {
      int32_t runStart = 0;
      int32_t runEnd = 0;
      const FormatId id = document.formatRunAt(position, runStart, runEnd);
      const int32_t stop = std::min(runEnd, textEnd);
      toHtml5Format(document.format(id), format);
      encodeText(document, position, stop, text);
      sink.text(text, format, alignment, bullet);
      position = stop;
    }
    if (position == lineEnd && position < end) {
      toHtml5Format(document.formatAt(position), format);
      sink.lineEnd(format, alignment, bullet);
      ++position;
    }
  }
}

}  // namespace corvane::richtext

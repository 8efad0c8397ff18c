#include "richtext/rtf_document_save.h"

#include <algorithm>

#include "richtext/file_access.h"
#include "richtext/rtf_file_writer.h"

namespace corvane::richtext {
namespace {

// The format of a paragraph's line end, as toStyled gives it: a line end's own format; for the
// last paragraph, which has none, its last character's, or when it is empty the line end's
// before it (the empty-document format in an empty document).
const CharFormat& endFormatOf(const Document& document, int32_t paragraph) {
  const int32_t end = document.paragraphEnd(paragraph);
  const bool last = paragraph + 1 == document.paragraphCount();
  if (!last) return document.formatAt(end - 1);
  if (document.length() == 0) return document.emptyFormat();
  return document.formatAt(document.length() - 1);
}

}  // namespace

std::string writeRtf(const Document& document) {
  RtfFileWriter writer;
  const int32_t length = document.length();
  // The formats in the order of the text, line ends included, then the last paragraph's end.
  for (int32_t p = 0; p < length;) {
    int32_t start = 0, end = 0;
    writer.noteFormat(document.format(document.formatRunAt(p, start, end)));
    p = end;
  }
  const int32_t paragraphs = document.paragraphCount();
  writer.noteFormat(endFormatOf(document, paragraphs - 1));
  for (int32_t p = 0; p < paragraphs; ++p) writer.noteBullet(document.paragraphFormat(p).bullet);
  writer.reserve(RtfFileWriter::expectedSize(static_cast<size_t>(length),
                                             static_cast<size_t>(document.formatRunCount())));
  writer.writeHeader();

  std::u32string text;  // one run's characters, reused
  for (int32_t paragraph = 0; paragraph < paragraphs; ++paragraph) {
    writer.beginParagraph(document.paragraphFormat(paragraph));
    const bool last = paragraph + 1 == paragraphs;
    const int32_t textEnd = document.paragraphEnd(paragraph) - (last ? 0 : 1);
    const CharFormat& endFormat = endFormatOf(document, paragraph);
    bool ended = false;
    for (int32_t p = document.paragraphStart(paragraph); p < textEnd;) {
      int32_t runStart = 0, runEnd = 0;
      const CharFormat& format = document.format(document.formatRunAt(p, runStart, runEnd));
      const int32_t end = std::min(runEnd, textEnd);
      text.resize(static_cast<size_t>(end - p));
      document.copyText(p, end - p, text.data());
      writer.writeRun(text, format);
      ended = end == textEnd && format == endFormat;
      writer.closeRun(ended);
      p = end;
    }
    if (!ended) writer.writeLineEnd(endFormat);
  }
  return writer.finish();
}

void writeRtfFile(const std::string& path, const Document& document) {
  replaceFile(path, writeRtf(document));
}

}  // namespace corvane::richtext

#include "richtext/rtf_document_save.h"

#include <algorithm>

#include "richtext/file_access.h"
#include "richtext/rtf_file_writer.h"

namespace corvane::richtext {
namespace {

// The pieces a streamed file goes out in, and the longest run held as code points at once.
constexpr size_t kPieceBytes = size_t{1} << 18;
constexpr int32_t kRunSlice = 4096;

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

// The fonts, colours and bullets of the whole document, for the tables of the header.
void noteFormats(const Document& document, RtfFileWriter& writer) {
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
}

// The characters [start, end) of one format as one run. A long run goes through the buffer a
// slice at a time (first for its script classes, then for its text), so that a document in one
// format is never copied whole as code points; `drain` may take the output between slices.
template <typename Drain>
void writeRunOf(const Document& document, int32_t start, int32_t end, const CharFormat& format,
                RtfFileWriter& writer, std::u32string& text, Drain& drain) {
  if (end - start <= kRunSlice) {
    text.resize(static_cast<size_t>(end - start));
    document.copyText(start, end - start, text.data());
    writer.writeRun(text, format);
    return;
  }
  const auto slices = [&](auto each) {
    for (int32_t p = start; p < end; p += kRunSlice) {
      const int32_t n = std::min(kRunSlice, end - p);
      text.resize(static_cast<size_t>(n));
      document.copyText(p, n, text.data());
      each();
    }
  };
  RtfFileWriter::Scripts scripts;
  slices([&] {
    const RtfFileWriter::Scripts here = RtfFileWriter::scriptsIn(text);
    scripts.eastAsian = scripts.eastAsian || here.eastAsian;
    scripts.complex = scripts.complex || here.complex;
  });
  writer.openRun(format, scripts);
  slices([&] {
    writer.writeRunText(text);
    drain(writer);
  });
}

// The header and every paragraph; `drain(writer)` runs after each run and paragraph.
template <typename Drain>
void writeBody(const Document& document, RtfFileWriter& writer, Drain drain) {
  writer.writeHeader();
  const int32_t paragraphs = document.paragraphCount();
  std::u32string text;  // one run's characters (or a slice of them), reused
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
      writeRunOf(document, p, end, format, writer, text, drain);
      ended = end == textEnd && format == endFormat;
      writer.closeRun(ended);
      drain(writer);
      p = end;
    }
    if (!ended) writer.writeLineEnd(endFormat);
    drain(writer);
  }
}

}  // namespace

std::string writeRtf(const Document& document) {
  RtfFileWriter writer;
  noteFormats(document, writer);
  writer.reserve(RtfFileWriter::expectedSize(static_cast<size_t>(document.length()),
                                             static_cast<size_t>(document.formatRunCount())));
  writeBody(document, writer, [](RtfFileWriter&) {});
  return writer.finish();
}

void writeRtf(const Document& document, const std::function<void(std::string_view)>& write) {
  RtfFileWriter writer;
  noteFormats(document, writer);
  // A piece and the longest step after it fits: the buffer never grows once the pieces flow.
  writer.reserve(kPieceBytes + kPieceBytes / 2);
  writeBody(document, writer, [&write](RtfFileWriter& w) {
    if (w.pending().size() < kPieceBytes) return;
    write(w.pending());
    w.clearPending();
  });
  write(writer.finish());
}

void writeRtfFile(const std::string& path, const Document& document) {
  replaceFileInPieces(path, [&document](const std::function<void(std::string_view)>& write) {
    writeRtf(document, write);
  });
}

}  // namespace corvane::richtext

#include "richtext/rtf_document_save.h"

#include <algorithm>
#include <vector>

#include "richtext/file_access.h"
#include "richtext/rtf_file_writer.h"

namespace corvane::richtext {
namespace {

// The longest run of text outside Latin-1 held as code points at once.
constexpr int32_t kRunSlice = 4096;

// The document's format runs in order, for a writer that asks for the format at ascending
// positions: each step to the next run costs O(1), where a lookup by position would search.
class RunWalk {
 public:
  explicit RunWalk(const Document& document) : document_(document) {
    if (document.length() > 0) id_ = document.formatRun(0, start_, end_);
  }
  // The format id at a position inside the text, at or after the last one asked for.
  FormatId at(int32_t position) {
    while (position >= end_) id_ = document_.formatRun(++run_, start_, end_);
    return id_;
  }
  int32_t runEnd() const { return end_; }

 private:
  const Document& document_;
  int32_t run_ = 0;
  int32_t start_ = 0;
  int32_t end_ = 0;
  FormatId id_ = 0;
};

// The format of a paragraph's line end, as toStyled gives it: a line end's own format; for the
// last paragraph, which has none, its last character's, or when it is empty the line end's
// before it (the empty-document format in an empty document).
const CharFormat& endFormatOf(const Document& document, int32_t paragraph, RunWalk& runs) {
  const int32_t end = document.paragraphEnd(paragraph);
  const bool last = paragraph + 1 == document.paragraphCount();
  if (!last) return document.format(runs.at(end - 1));
  if (document.length() == 0) return document.emptyFormat();
  return document.format(runs.at(document.length() - 1));
}

// The id of that format, or kNoId for the empty-document format, which has none.
constexpr uint32_t kNoId = ~uint32_t{0};
uint32_t endFormatIdOf(const Document& document, int32_t paragraph, RunWalk& runs) {
  const int32_t end = document.paragraphEnd(paragraph);
  if (paragraph + 1 < document.paragraphCount()) return runs.at(end - 1);
  return document.length() == 0 ? kNoId : runs.at(document.length() - 1);
}

// A run too long to copy out as code points at once goes a slice at a time: first for its
// script classes, which its format words depend on, then for its text.
void writeLongRun(const Document& document, int32_t start, int32_t end, const CharFormat& format,
                  RtfFileWriter& writer, std::u32string& text) {
  const auto slices = [&](auto each) {
    for (int32_t p = start; p < end; p += kRunSlice) {
      const int32_t n = std::min(kRunSlice, end - p);
      if (text.size() < size_t(n)) text.resize(size_t(n));
      document.copyText(p, n, text.data());
      each(std::u32string_view(text.data(), size_t(n)));
    }
  };
  RtfFileWriter::Scripts scripts;
  slices([&](std::u32string_view slice) {
    const RtfFileWriter::Scripts here = RtfFileWriter::scriptsIn(slice);
    scripts.eastAsian = scripts.eastAsian || here.eastAsian;
    scripts.complex = scripts.complex || here.complex;
  });
  writer.openRun(format, scripts);
  slices([&](std::u32string_view slice) { writer.writeRunText(slice); });
}

// The whole document through one writer: its formats noted first (each distinct one once, in
// the order the text first uses them, which gives the tables the same order as noting every
// run), then the header and every paragraph run by run.
void writeDocument(const Document& document, RtfFileWriter& writer) {
  const int32_t length = document.length();
  const int32_t runCount = length > 0 ? document.formatRunCount() : 0;
  std::vector<bool> noted(document.distinctFormatCount(), false);
  for (int32_t run = 0; run < runCount; ++run) {
    int32_t start = 0, end = 0;
    const FormatId id = document.formatRun(run, start, end);
    if (id >= noted.size()) noted.resize(size_t{id} + 1, false);
    if (noted[id]) continue;
    noted[id] = true;
    writer.noteFormat(document.format(id));
  }
  const int32_t paragraphs = document.paragraphCount();
  writer.noteFormat(length == 0 ? document.emptyFormat() : document.formatAt(length - 1));
  for (int32_t p = 0; p < paragraphs; ++p) writer.noteBullet(document.paragraphFormat(p).bullet);
  writer.reserve(RtfFileWriter::expectedSize(static_cast<size_t>(length),
                                             static_cast<size_t>(document.formatRunCount())));
  writer.writeHeader();

  RunWalk runs(document);
  // Latin-1 text, the usual, is escaped straight from the document's bytes; other text is
  // copied out as code points, a run at a time.
  const bool latin1 = document.latin1Text(0, 0, [](const uint8_t*, size_t) {});
  const auto appendLatin1 = [&writer](const uint8_t* bytes, size_t count) {
    writer.appendLatin1(bytes, count);
  };
  std::u32string text;  // one run's characters, reused; only ever grown
  for (int32_t paragraph = 0; paragraph < paragraphs; ++paragraph) {
    writer.beginParagraph(document.paragraphFormat(paragraph));
    const bool last = paragraph + 1 == paragraphs;
    const int32_t textEnd = document.paragraphEnd(paragraph) - (last ? 0 : 1);
    bool ended = false;
    for (int32_t p = document.paragraphStart(paragraph); p < textEnd;) {
      const FormatId id = runs.at(p);
      const CharFormat& format = document.format(id);
      const int32_t end = std::min(runs.runEnd(), textEnd);
      const auto count = static_cast<size_t>(end - p);
      if (latin1) {
        writer.beginLatin1Run(format, id);
        document.latin1Text(p, end - p, appendLatin1);
      } else if (count <= size_t{kRunSlice}) {
        if (text.size() < count) text.resize(count);
        document.copyText(p, end - p, text.data());
        writer.writeRun(std::u32string_view(text.data(), count), format, id);
      } else {
        writeLongRun(document, p, end, format, writer, text);
      }
      p = end;
      ended = end == textEnd && format == endFormatOf(document, paragraph, runs);
      writer.closeRun(ended);
    }
    if (ended) continue;
    const uint32_t endId = endFormatIdOf(document, paragraph, runs);
    if (endId == kNoId)
      writer.writeLineEnd(document.emptyFormat());
    else
      writer.writeLineEnd(document.format(endId), endId);
  }
}

}  // namespace

std::string writeRtf(const Document& document) {
  RtfFileWriter writer;
  writeDocument(document, writer);
  return writer.finish();
}

void writeRtf(const Document& document, const std::function<void(std::string_view)>& write) {
  RtfFileWriter writer(write);
  writeDocument(document, writer);
  writer.finish();
}

// The bytes go to the new file a slice at a time as they are made, with no copy of the whole
// file in memory.
void writeRtfFile(const std::string& path, const Document& document) {
  replaceFileInPieces(path, [&document](const std::function<void(std::string_view)>& write) {
    writeRtf(document, write);
  });
}

}  // namespace corvane::richtext

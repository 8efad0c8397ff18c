/*
 * Edits a document and converts it to and from StyledText. The characters, the format runs, the
 * paragraph boundaries and the paragraph formats are separate structures over the same positions,
 * so insert and erase change them together, and check tests that they still agree. Code that edits
 * the runs gets them through runsForEdit, which first puts a waiting one-character format in
 * place. assign and insertStyled build on insert, while toStyled walks the runs and cuts them at
 * line ends. Edits that change something move revision_ on.
 */
#include "richtext/document.h"

#include <algorithm>
#include <stdexcept>

#include "core/utf8.h"
#include "richtext/line_ends.h"

namespace corvane::richtext {

Document::Document() {
  clear();
}

void Document::clear(const CharFormat& emptyFormat, const ParagraphFormat& paragraph) {
  text_.clear();
  formats_.clear();
  pendingPosition_ = -1;  // its format id goes with the table
  // Interned only after the table was cleared, so that the id of the single empty run belongs to
  // the new table.
  formatRuns_.reset(formats_.intern(emptyFormat));
  paragraphs_.clear();
  paragraphFormats_.clear();
  // Even an empty document has one paragraph, and each paragraph needs its entry here.
  paragraphFormats_.insert(0, paragraph);
  emptyFormat_ = emptyFormat;
  ++revision_;
}

std::u32string Document::text(int32_t start, int32_t count) const {
  start = std::clamp(start, 0, length());
  // Clamping against what is left after start avoids forming start + count, which could overflow.
  // With 10 characters, start 8 and count 5 give 2.
  count = std::clamp(count, 0, length() - start);
  std::u32string out(size_t(count), U'\0');
  text_.copyRange(start, count, out.data());
  return out;
}

std::string Document::utf8Text(int32_t start, int32_t count) const {
  start = std::clamp(start, 0, length());
  count = std::clamp(count, 0, length() - start);
  std::string out;
  // Exact for ASCII text; other characters take more bytes and let the string grow.
  out.reserve(size_t(count));
  constexpr int32_t kSlice = 4096;
  char32_t slice[kSlice];
  for (int32_t done = 0; done < count; done += kSlice) {
    const int32_t n = std::min(kSlice, count - done);
    text_.copyRange(start + done, n, slice);
    for (int32_t i = 0; i < n; ++i) utf8::append(out, slice[i]);
  }
  return out;
}

bool Document::setRunFormat(int32_t start, int32_t end, FormatId id, const CharFormat& edited) {
  // Compared before interning, so an edit without effect adds no format to the table.
  if (formats_.at(id) == edited) return false;
  const bool changed = runsForEdit().fill(start, end - start, formats_.intern(edited));
  if (changed) ++revision_;
  return changed;
}

bool Document::applyEditToRange(int32_t start, int32_t count, const FormatEdit& edit) {
  Runs<FormatId>& runs = runsForEdit();
  // The end comes from the unclipped start, so a range that begins before the text loses its
  // front: start -2 and count 5 cover [0, 3).
  const int32_t end = std::min(start + count, length());
  bool changed = false;
  for (int32_t p = std::max(start, 0); p < end;) {
    const int32_t run = runs.runOf(p);
    const int32_t runEnd = std::min(runs.runEnd(run), end);
    const FormatId from = runs.runValue(run);
    const FormatId to = formats_.edited(from, edit);
    if (to != from) changed |= runs.fill(p, runEnd - p, to);
    // The walk goes on by position, because fill may split or merge runs and make the run number
    // stale. Editing [2, 6) over runs [0, 4) and [4, 10) handles [2, 4), then [4, 6).
    p = runEnd;
  }
  if (changed) ++revision_;
  return changed;
}

void Document::insert(int32_t position, std::u32string_view text, FormatId format) {
  if (text.empty()) return;
  // The size is tested first so that the cast to int32_t is exact, and subtracting keeps the sum
  // from overflowing. The total may reach 536,870,911 characters. Nothing has changed yet when
  // this throws.
  if (text.size() > size_t(INT32_MAX / 4) || length() > INT32_MAX / 4 - int32_t(text.size()))
    throw std::length_error("document too large");
  Runs<FormatId>& runs = runsForEdit();  // before the text moves under the pending format
  position = std::clamp(position, 0, length());
  const auto count = static_cast<int32_t>(text.size());
  text_.insertRange(position, text.data(), count);
  runs.insert(position, count, format);
  const int32_t paragraph = paragraphs_.partitionOf(position);
  // A copy, since insertCopies below changes the buffer it is read from.
  const ParagraphFormat paragraphFormat = paragraphFormats_[paragraph];
  // The whole text first lengthens the one paragraph; the boundaries added afterwards then split
  // it at positions that already lie inside.
  paragraphs_.insertText(paragraph, count);
  // The new paragraphs' starts go in in batches: a text of many line ends (a flood of them in
  // an import) costs one move of the boundaries after them per batch, not per line end.
  constexpr size_t kBatch = 1024;
  int32_t starts[kBatch];
  int32_t next = paragraph + 1;
  size_t batch = 0;
  const auto flush = [&] {
    paragraphs_.insertBoundaries(next, starts, static_cast<int32_t>(batch));
    paragraphFormats_.insertCopies(next, static_cast<int32_t>(batch), paragraphFormat);
    next += static_cast<int32_t>(batch);
    batch = 0;
  };
  for (size_t i = text.find(kLineEnd); i != std::u32string_view::npos;
       i = text.find(kLineEnd, i + 1)) {
    // A paragraph starts just after its predecessor's line end: for "a", a line end and "b"
    // inserted at 2, i is 1 and the new start is 4.
    starts[batch++] = position + static_cast<int32_t>(i) + 1;
    if (batch == kBatch) flush();
  }
  if (batch > 0) flush();
  ++revision_;
}

void Document::erase(int32_t start, int32_t count) {
  start = std::clamp(start, 0, length());
  count = std::clamp(count, 0, length() - start);
  if (count == 0) return;
  Runs<FormatId>& runs = runsForEdit();  // before the text moves under the pending format
  // Read while the runs still hold the text; after the erase there would be no character to ask.
  if (count == length()) emptyFormat_ = formatAt(0);
  const int32_t first = paragraphs_.partitionOf(start);
  // The paragraph of the first character that stays. With paragraph starts 0, 3 and 6, erasing [0,
  // 3) gives first 0 and last 1: paragraph 0 loses everything, so the joined one takes paragraph
  // 1's format.
  const int32_t last = paragraphs_.partitionOf(start + count);
  if (last > first) {
    const bool firstLosesAll = start == paragraphs_.start(first);
    const ParagraphFormat joined = paragraphFormats_[firstLosesAll ? last : first];
    // The same index each time, as the next boundary moves down into the place of the removed one.
    for (int32_t i = first; i < last; ++i) paragraphs_.removeBoundary(first + 1);
    paragraphFormats_.erase(first + 1, last - first);
    paragraphFormats_[first] = joined;
  }
  // Only now does the joined paragraph hold all the erased characters; taken out before the
  // joining, they could exceed the first paragraph's own length.
  paragraphs_.insertText(first, -count);
  text_.erase(start, count);
  runs.erase(start, count);
  ++revision_;
}

void Document::setParagraphFormat(int32_t paragraph, const ParagraphFormat& format) {
  if (paragraph < 0 || paragraph >= paragraphCount()) return;
  // Writing the same format again leaves the revision alone.
  if (paragraphFormats_[paragraph] == format) return;
  paragraphFormats_[paragraph] = format;
  ++revision_;
}

StyledText Document::toStyled(int32_t start, int32_t count) const {
  start = std::clamp(start, 0, length());
  count = std::clamp(count, 0, length() - start);
  const int32_t end = start + count;
  StyledText out;
  out.paragraphs.clear();
  int32_t paragraph = paragraphOf(start);
  // One allocation of the exact size: a document of many short paragraphs (a flood of line
  // ends) would otherwise hold the old and the grown vector at once.
  out.paragraphs.reserve(size_t(paragraphOf(end) - paragraph + 1));
  StyledParagraph current;
  current.format = paragraphFormat(paragraph);
  for (int32_t p = start; p < end;) {
    const int32_t runEnd = std::min(formatRunEnd(p), end);
    const CharFormat& format = formatAt(p);
    while (p < runEnd) {
      int32_t q = p;
      while (q < runEnd && text_[q] != kLineEnd) ++q;
      // A piece of no length makes no run, so a blank line exports as a paragraph with only its
      // end format.
      if (q > p) current.runs.push_back(StyledRun{text(p, q - p), format});
      if (q == runEnd) {
        p = q;
        break;
      }
      current.endFormat = format;
      out.paragraphs.push_back(std::move(current));
      // The old value was moved from, so the next paragraph starts from a fresh one.
      current = StyledParagraph{};
      current.format = paragraphFormat(++paragraph);
      p = q + 1;
    }
  }
  // The last paragraph has no line end to supply this format. A range ending in a line end has no
  // runs left here and takes that line end's format; an empty range takes the character before it,
  // or the first one at position 0.
  if (!current.runs.empty())
    current.endFormat = current.runs.back().format;
  else if (end > start)
    current.endFormat = formatAt(end - 1);
  else
    current.endFormat = length() == 0 ? emptyFormat_ : formatAt(start > 0 ? start - 1 : 0);
  out.paragraphs.push_back(std::move(current));
  return out;
}

void Document::assign(const StyledText& styled) {
  const CharFormat empty =
      styled.paragraphs.empty() ? CharFormat{} : styled.paragraphs.back().endFormat;
  clear(empty, styled.paragraphs.empty() ? ParagraphFormat{} : styled.paragraphs[0].format);
  // Must follow clear and precede the inserts, which then fill the reserved room.
  reserveFor(styled);
  insertStyled(0, styled);
  emptyFormat_ = empty;
}

// Room for every character, run and paragraph of `styled` at once: built up by growing, a large
// document would hold up to half as much again as it needs, and twice that while it grows.
void Document::reserveFor(const StyledText& styled) {
  size_t characters = 0, runs = 0;
  char32_t widest = 0;
  for (const StyledParagraph& paragraph : styled.paragraphs) {
    for (const StyledRun& run : paragraph.runs) {
      characters += run.text.size();
      // The widest character settles the buffer's width up front, so that a late one does not
      // widen text already inserted.
      for (const char32_t c : run.text) widest = std::max(widest, c);
    }
    runs += paragraph.runs.size() + 1;  // the line end's format may differ from the last run's
  }
  characters += styled.paragraphs.size();
  constexpr size_t kLimit = INT32_MAX / 4;
  if (characters > kLimit || runs > kLimit) return;  // insert refuses it with its own error
  text_.reserve(static_cast<int32_t>(characters), widest);
  formatRuns_.reserve(static_cast<int32_t>(runs));
  paragraphs_.reserve(static_cast<int32_t>(styled.paragraphs.size()));
  paragraphFormats_.reserve(static_cast<int32_t>(styled.paragraphs.size()));
}

void Document::insertStyled(int32_t position, const StyledText& styled) {
  if (styled.paragraphs.empty()) return;
  position = std::clamp(position, 0, length());
  const int32_t target = paragraphOf(position);
  // Noted before the inserts change it. A blank line with a line end does not count, since
  // paragraphEnd lies after the line end; only a last paragraph without characters does.
  const bool targetWasEmpty = paragraphStart(target) == paragraphEnd(target);
  int32_t p = position;
  const size_t lastIndex = styled.paragraphs.size() - 1;
  for (size_t i = 0; i <= lastIndex; ++i) {
    const StyledParagraph& source = styled.paragraphs[i];
    for (const StyledRun& run : source.runs) {
      const ModelText model = toModelText(std::u32string_view(run.text));
      insert(p, model.text, run.format);
      // Advances by the converted text, which is what insert took in, not by the run's own length.
      p += static_cast<int32_t>(model.text.size());
    }
    if (i == lastIndex) {
      if (targetWasEmpty) setParagraphFormat(paragraphOf(p), source.format);
      break;
    }
    insert(p, std::u32string(1, kLineEnd), source.endFormat);
    // p is still on the new line end, which belongs to the paragraph it closes. After ++p the
    // format would go to the following paragraph.
    setParagraphFormat(paragraphOf(p), source.format);
    ++p;
  }
}

void Document::check() const {
  const Runs<FormatId>& runs = this->runs();
  runs.check();
  paragraphs_.check();
  if (runs.length() != length()) throw std::logic_error("document: runs do not cover the text");
  // The start one past the last paragraph is the end of the text.
  if (paragraphs_.start(paragraphCount()) != length())
    throw std::logic_error("document: paragraphs do not cover the text");
  if (paragraphFormats_.length() != paragraphCount())
    throw std::logic_error("document: paragraph format count differs");
  for (int32_t i = 0; i < paragraphCount(); ++i) {
    const int32_t end = paragraphEnd(i);
    const bool last = i + 1 == paragraphCount();
    if (!last && (end <= paragraphStart(i) || text_[end - 1] != kLineEnd))
      throw std::logic_error("document: paragraph does not end with a line end");
    // The closing line end is left out for all but the last paragraph, which may hold none: text
    // that ends in a line end must have an empty paragraph after it.
    for (int32_t p = paragraphStart(i); p < end - (last ? 0 : 1); ++p) {
      if (text_[p] == kLineEnd) throw std::logic_error("document: line end inside a paragraph");
    }
  }
  for (int32_t r = 0; r < runs.runCount(); ++r) {
    if (runs.runValue(r) >= formats_.size())
      throw std::logic_error("document: run with an unknown format");
  }
}

}  // namespace corvane::richtext

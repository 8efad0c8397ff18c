#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "richtext/compact_text.h"
#include "richtext/format_table.h"
#include "richtext/partitioning.h"
#include "richtext/runs.h"
#include "richtext/split_vector.h"
#include "richtext/styled_text.h"

namespace corvane::richtext {

// The formatted text of a rich text box: code points in a gap buffer (one byte each for Latin-1
// text, see CompactText), character formats as runs
// of interned formats, paragraphs (each ending with its kLineEnd, the last one without) with a
// ParagraphFormat each.
//
// Positions count code points. Reads never fail: positions outside the text read as the
// nearest character or a default. A line end carries a character format like any character.
//
// Cost: charAt is O(1); formatIdAt and paragraphOf are O(1) for a walk that moves one position
// at a time (the runs and paragraphs keep a cursor on the last one found) and O(log n)
// otherwise; inserting or erasing k characters near the last edit costs O(k) amortised plus
// O(log n), and so does a format edit of k characters. Attribute writes to one character wait
// in a pending format until another operation needs the runs, so the several writes a walk
// makes to each character split and merge runs once.
class Document {
 public:
  Document();

  // --- text
  int32_t length() const { return text_.length(); }
  // The character at a position, 0 outside the text.
  char32_t charAt(int32_t position) const { return text_.valueAt(position); }
  // The characters of [start, start + count), clipped to the text.
  std::u32string text(int32_t start, int32_t count) const;
  std::u32string text() const { return text(0, length()); }
  // The same characters as UTF-8, made without a copy of them as code points.
  std::string utf8Text(int32_t start, int32_t count) const;
  // The characters of [start, start + count), which must lie inside the text, into `out`.
  void copyText(int32_t start, int32_t count, char32_t* out) const {
    text_.copyRange(start, count, out);
  }

  // The same characters as Latin-1 bytes, handed to piece(const uint8_t*, size_t) in one or
  // two pieces without a copy, while the whole text is Latin-1; false (and no call) otherwise.
  template <typename Piece>
  bool latin1Text(int32_t start, int32_t count, Piece piece) const {
    return text_.forEachLatin1Piece(start, count, piece);
  }

  // --- character formats
  // The format of the character at a position (clipped to the text); in an empty document the
  // id of its single empty run.
  FormatId formatIdAt(int32_t position) const {
    if (length() == 0) return runs().runValue(0);
    position = std::clamp(position, 0, length() - 1);
    if (position == pendingPosition_) return pendingFormat_;
    return runs().runValue(runs().runOf(position));
  }
  const CharFormat& formatAt(int32_t position) const {
    return length() == 0 ? emptyFormat_ : formats_.at(formatIdAt(position));
  }
  const CharFormat& format(FormatId id) const { return formats_.at(id); }
  // The format of the character at a position inside the text, with the span [start, end) of
  // its run: a reader that walks the text can reuse the format for the rest of the run.
  FormatId formatRunAt(int32_t position, int32_t& start, int32_t& end) const {
    const Runs<FormatId>& r = runs();
    const int32_t run = r.runOf(position);
    start = r.runStart(run);
    end = r.runEnd(run);
    return r.valueOfRun(run);
  }
  // The format run numbered `run` (0 <= run < formatRunCount()) and its span [start, end): a
  // writer that walks the runs in order takes each in O(1).
  FormatId formatRun(int32_t run, int32_t& start, int32_t& end) const {
    const Runs<FormatId>& r = runs();
    start = r.runStart(run);
    end = r.runEnd(run);
    return r.valueOfRun(run);
  }
  // The end of the format run that holds a position (length() past the end).
  int32_t formatRunEnd(int32_t position) const {
    if (position >= length()) return length();
    return runs().runEnd(runs().runOf(std::max(position, 0)));
  }
  // True when [start, start + count) (count positive, inside the text) lies in one format run,
  // whose format goes to `id`.
  bool singleFormatIn(int32_t start, int32_t count, FormatId& id) const {
    const Runs<FormatId>& r = runs();
    const int32_t run = r.runOf(start);
    id = r.runValue(run);
    return r.runStart(run) <= start && start + count <= r.runEnd(run);
  }
  // The format an empty document reports and its last paragraph exports.
  const CharFormat& emptyFormat() const { return emptyFormat_; }
  void setEmptyFormat(const CharFormat& format) { emptyFormat_ = format; }

  // Interning: ids of formats and font names, valid until the next clear() or assign().
  FormatId internFormat(const CharFormat& format) { return formats_.intern(format); }
  FontId internFont(std::string_view name) { return formats_.internFont(name); }
  bool fontNameIsValid(FontId font) const { return formats_.fontNameIsValid(font); }

  // Calls edit(CharFormat&) on a copy of each distinct run format in [start, start + count) and
  // stores the result; returns whether a format changed.
  template <typename Edit>
  bool editFormat(int32_t start, int32_t count, Edit edit);
  // The same for one attribute write: no format is copied, and the new format of each run
  // comes from FormatTable::edited, so a write that changes nothing costs a lookup.
  bool applyEdit(int32_t start, int32_t count, const FormatEdit& edit) {
    if (count != 1 || start < 0 || start >= length()) return applyEditToRange(start, count, edit);
    // One character, as the walks of the conversions select it: the edits collect in the
    // pending format, which goes into the runs when something else needs them.
    if (start != pendingPosition_) {
      settle();
      pendingFormat_ = formatRuns_.valueOfRun(formatRuns_.runOf(start));
    }
    const FormatId to = formats_.edited(pendingFormat_, edit);
    if (to == pendingFormat_) return false;
    pendingPosition_ = start;
    pendingFormat_ = to;
    ++revision_;
    return true;
  }
  // The id of a format with an edit applied.
  FormatId editedFormat(FormatId from, const FormatEdit& edit) {
    return formats_.edited(from, edit);
  }
  // True when every character of [start, start + count) has the same value of `get(format)`,
  // stored in `value`; count must be positive.
  template <typename Get, typename Value>
  bool uniformFormat(int32_t start, int32_t count, Get get, Value& value) const;

  // --- editing
  // Inserts text in model form (kLineEnd for line ends) before `position` (clipped), with one
  // format. A line end splits its paragraph; both parts keep its paragraph format.
  void insert(int32_t position, std::u32string_view text, const CharFormat& format) {
    insert(position, text, formats_.intern(format));
  }
  // The same with an interned format.
  void insert(int32_t position, std::u32string_view text, FormatId format);
  // Appending at the end, as a file loads (document_append.cpp): text without line ends in one
  // format, and a line end, which starts a paragraph of the last paragraph's format. Each costs
  // O(1) amortised plus the copy of the text.
  void appendText(std::u32string_view text, FormatId format);
  // The same for text whose format changes along it: each run is a count of characters and
  // their format, the counts adding up to the text's length.
  void appendText(std::u32string_view text, std::span<const std::pair<int32_t, FormatId>> runs);
  void appendLineEnd(FormatId format);
  // Makes room for about this many characters, format runs and paragraphs in all before they are
  // appended (a file about to load), so that the buffers do not grow and copy on the way. Room
  // that stays unused is never written.
  void reserveForAppend(int32_t characters, int32_t runs, int32_t paragraphs);
  // Takes the other document's content, as a file loaded into a document of its own replaces
  // this one's. The revision moves on past both, so whatever was kept by revision is out of date.
  void replaceWith(Document&& other);
  // Removes [start, start + count), clipped. Paragraphs whose line ends go are joined; the
  // joined paragraph keeps the first one's format, or the last one's when the first lost all
  // its text. Emptying the document keeps the first removed character's format as the
  // empty-document format.
  void erase(int32_t start, int32_t count);
  // Makes the document empty, with one paragraph of the given formats.
  void clear(const CharFormat& emptyFormat = {}, const ParagraphFormat& paragraph = {});

  // --- paragraphs
  int32_t paragraphCount() const { return paragraphs_.partitions(); }
  // The paragraph that holds a position; its own line end belongs to it.
  int32_t paragraphOf(int32_t position) const { return paragraphs_.partitionOf(position); }
  int32_t paragraphStart(int32_t paragraph) const { return paragraphs_.start(paragraph); }
  // The end of a paragraph, after its line end.
  int32_t paragraphEnd(int32_t paragraph) const { return paragraphs_.start(paragraph + 1); }
  ParagraphFormat paragraphFormat(int32_t paragraph) const {
    return paragraphFormats_.valueAt(paragraph);
  }
  void setParagraphFormat(int32_t paragraph, const ParagraphFormat& format);

  // --- conversions
  // The whole document, or the characters of [start, start + count) with the formats of the
  // paragraphs they touch. The last paragraph's end format is its last character's format, or
  // for an empty last paragraph the format of the line end before it (the empty-document format
  // in an empty document).
  StyledText toStyled() const { return toStyled(0, length()); }
  StyledText toStyled(int32_t start, int32_t count) const;
  // Replaces everything with `styled`.
  void assign(const StyledText& styled);
  // Inserts formatted text before `position`: each inserted line end takes its paragraph's end
  // format, and each paragraph that an inserted line end closes takes the inserted paragraph's
  // format. The last inserted paragraph joins the text after `position` and keeps its
  // paragraph's format, unless that paragraph was empty, when it takes the inserted one's.
  void insertStyled(int32_t position, const StyledText& styled);

  // A number that changes with every change of text or format.
  uint64_t revision() const { return revision_; }
  // The number of character format runs and of distinct formats (for tests and benchmarks).
  int32_t formatRunCount() const { return runs().runCount(); }
  size_t distinctFormatCount() const { return formats_.size(); }

  // Tests the invariants of every structure; throws std::logic_error naming the broken one.
  void check() const;

 private:
  // The format runs with the pending one-character format in place. Everything but the
  // one-character path of applyEdit reads and edits the runs through these.
  const Runs<FormatId>& runs() const {
    settle();
    return formatRuns_;
  }
  Runs<FormatId>& runsForEdit() {
    settle();
    return formatRuns_;
  }
  // Puts the pending format into the runs. It is part of the document's value already, so
  // this changes neither the value nor the revision (hence const).
  void settle() const {
    if (pendingPosition_ < 0) return;
    formatRuns_.fill(pendingPosition_, 1, pendingFormat_);
    pendingPosition_ = -1;
  }
  bool applyEditToRange(int32_t start, int32_t count, const FormatEdit& edit);
  void reserveFor(const StyledText& styled);
  bool setRunFormat(int32_t start, int32_t end, FormatId id, const CharFormat& edited);

  CompactText text_;
  FormatTable formats_;
  mutable Runs<FormatId> formatRuns_;
  // A one-character format edit not yet in formatRuns_: the character at pendingPosition_
  // (-1: none) has pendingFormat_. A walk that writes several attributes of one character then
  // splits and merges runs once per character, not once per write.
  mutable int32_t pendingPosition_ = -1;
  mutable FormatId pendingFormat_ = 0;
  Partitioning paragraphs_;
  SplitVector<ParagraphFormat> paragraphFormats_;
  CharFormat emptyFormat_;
  uint64_t revision_ = 0;
};

template <typename Edit>
bool Document::editFormat(int32_t start, int32_t count, Edit edit) {
  const int32_t end = std::min(start + count, length());
  bool changed = false;
  for (int32_t p = std::max(start, 0); p < end;) {
    const int32_t runEnd = std::min(formatRunEnd(p), end);
    CharFormat edited = formatAt(p);
    edit(edited);
    changed |= setRunFormat(p, runEnd, formatIdAt(p), edited);
    p = runEnd;
  }
  return changed;
}

template <typename Get, typename Value>
bool Document::uniformFormat(int32_t start, int32_t count, Get get, Value& value) const {
  const int32_t end = std::min(start + count, length());
  start = std::max(start, 0);
  if (start >= end) {
    value = get(formatAt(start));
    return true;
  }
  value = get(formatAt(start));
  for (int32_t p = formatRunEnd(start); p < end; p = formatRunEnd(p)) {
    if (!(get(formatAt(p)) == value)) return false;
  }
  return true;
}

}  // namespace corvane::richtext

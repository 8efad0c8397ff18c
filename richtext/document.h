#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "richtext/format_table.h"
#include "richtext/partitioning.h"
#include "richtext/runs.h"
#include "richtext/split_vector.h"
#include "richtext/styled_text.h"

namespace corvane::richtext {

// The formatted text of a rich text box: code points in a gap buffer, character formats as runs
// of interned formats, paragraphs (each ending with its kLineEnd, the last one without) with a
// ParagraphFormat each.
//
// Positions count code points. Reads never fail: positions outside the text read as the
// nearest character or a default. A line end carries a character format like any character.
//
// Cost: charAt is O(1); formatIdAt and paragraphOf are O(1) for a walk that moves one position
// at a time (a cursor cache) and O(log n) otherwise; inserting or erasing k characters near the
// last edit costs O(k) amortised plus O(log n).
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

  // --- character formats
  // The format of the character at a position (clipped to the text); in an empty document the
  // empty-document format.
  FormatId formatIdAt(int32_t position) const {
    const Span& c = runCache_;
    if (c.revision == revision_ && position >= c.start && position < c.end) return c.value;
    return formatIdAtSlow(position);
  }
  const CharFormat& formatAt(int32_t position) const {
    return length() == 0 ? emptyFormat_ : formats_.at(formatIdAt(position));
  }
  const CharFormat& format(FormatId id) const { return formats_.at(id); }
  // The end of the format run that holds a position (length() past the end).
  int32_t formatRunEnd(int32_t position) const;
  // The format an empty document reports and its last paragraph exports.
  const CharFormat& emptyFormat() const { return emptyFormat_; }
  void setEmptyFormat(const CharFormat& format) { emptyFormat_ = format; }

  // Calls edit(CharFormat&) on a copy of each distinct run format in [start, start + count) and
  // stores the result; returns whether a format changed.
  template <typename Edit>
  bool editFormat(int32_t start, int32_t count, Edit edit);
  // True when every character of [start, start + count) has the same value of `get(format)`,
  // stored in `value`; count must be positive.
  template <typename Get, typename Value>
  bool uniformFormat(int32_t start, int32_t count, Get get, Value& value) const;

  // --- editing
  // Inserts text in model form (kLineEnd for line ends) before `position` (clipped), with one
  // format. A line end splits its paragraph; both parts keep its paragraph format.
  void insert(int32_t position, std::u32string_view text, const CharFormat& format);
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
  int32_t paragraphOf(int32_t position) const {
    const Span& c = paragraphCache_;
    if (c.revision == revision_ && position >= c.start && position < c.end) return c.index;
    return paragraphOfSlow(position);
  }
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
  int32_t formatRunCount() const { return runs_.runCount(); }
  size_t distinctFormatCount() const { return formats_.size(); }

  // Tests the invariants of every structure; throws std::logic_error naming the broken one.
  void check() const;

 private:
  struct Span {
    uint64_t revision = ~uint64_t{0};
    int32_t index = 0;
    int32_t start = 0;
    int32_t end = 0;
    FormatId value = 0;  // the run's format (for the run cache)
  };

  FormatId formatIdAtSlow(int32_t position) const;
  int32_t paragraphOfSlow(int32_t position) const;
  int32_t formatRunOf(int32_t position) const;
  bool setRunFormat(int32_t start, int32_t end, FormatId id, const CharFormat& edited);

  SplitVector<char32_t> text_;
  FormatTable formats_;
  Runs<FormatId> runs_;
  Partitioning paragraphs_;
  SplitVector<ParagraphFormat> paragraphFormats_;
  CharFormat emptyFormat_;
  uint64_t revision_ = 0;
  mutable Span runCache_;
  mutable Span paragraphCache_;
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

#pragma once

#include <cstdint>
#include <vector>

#include "richtext/styled_text.h"

namespace corvane::qt {

// Character formats written to the Qt box that have not reached its QTextDocument yet: runs of
// UTF-16 document positions, ascending and apart, each with a whole format. A walk that paints
// one character at a time (six attribute writes per character) records here, which costs a
// comparison or two per write, and the box writes the runs into the document in one edit when
// anything needs the document's own formats. A write to one QTextDocument character costs an
// edit with its signals, several format copies and a hash lookup.
//
// The runs only grow at the end: a write at or after the last run's start goes in; an earlier
// one is refused, and the box then settles the runs and records again. Formats are kept once
// each (a pass uses few), so a run costs 12 bytes.
class PendingFormats {
 public:
  struct Run {
    int from = 0, to = 0;  // UTF-16 positions of the document, [from, to)
    uint32_t format = 0;   // index into formats()
  };

  bool empty() const { return runs_.empty(); }
  // The format recorded for the unit at `utf16`, or nullptr when none is.
  const richtext::CharFormat* find(int utf16) const;
  // Records `format` for [from, to); false when the range begins before the last run does,
  // ends inside it, or the runs hold too many formats (settle first).
  bool record(int from, int to, const richtext::CharFormat& format);
  // The runs and their formats, and their first start and last end.
  const std::vector<Run>& runs() const { return runs_; }
  const std::vector<richtext::CharFormat>& formats() const { return formats_; }
  int begin() const { return runs_.empty() ? 0 : runs_.front().from; }
  int end() const { return runs_.empty() ? 0 : runs_.back().to; }
  void clear();

 private:
  // The index of an equal kept format, added when there is none; nullopt-like -1 when full.
  int64_t intern(const richtext::CharFormat& format);

  std::vector<Run> runs_;
  std::vector<richtext::CharFormat> formats_;
};

}  // namespace corvane::qt

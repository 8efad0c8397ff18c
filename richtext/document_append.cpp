// Text appended at the end of a document, the way a file loads: no search for the position, no
// look for line ends inside the text, and the format runs grow at their end.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "richtext/document.h"
#include "richtext/line_ends.h"

namespace corvane::richtext {

void Document::appendText(std::u32string_view text, FormatId format) {
  // Empty text returns before runsForEdit and leaves revision_ as it was.
  if (text.empty()) return;
  // The first test makes the casts to int32_t fit, and the second subtracts so that no sum can
  // overflow. At length 536870900, 11 more characters pass and 12 throw, before anything has
  // changed.
  if (text.size() > size_t(INT32_MAX / 4) || length() > INT32_MAX / 4 - int32_t(text.size()))
    throw std::length_error("document too large");
  Runs<FormatId>& runs = runsForEdit();
  const auto count = static_cast<int32_t>(text.size());
  text_.insertRange(length(), text.data(), count);
  runs.append(count, format);
  // The whole count goes to the last paragraph; only appendLineEnd starts a new one.
  paragraphs_.insertText(paragraphCount() - 1, count);
  ++revision_;
}

void Document::appendText(std::u32string_view text,
                          std::span<const std::pair<int32_t, FormatId>> runs) {
  if (text.empty()) return;
  if (text.size() > size_t(INT32_MAX / 4) || length() > INT32_MAX / 4 - int32_t(text.size()))
    throw std::length_error("document too large");
  Runs<FormatId>& formatRuns = runsForEdit();
  const auto count = static_cast<int32_t>(text.size());
  text_.insertRange(length(), text.data(), count);
  formatRuns.appendRuns(runs);
  paragraphs_.insertText(paragraphCount() - 1, count);
  ++revision_;
}

void Document::appendLineEnd(FormatId format) {
  if (length() >= INT32_MAX / 4) throw std::length_error("document too large");
  Runs<FormatId>& runs = runsForEdit();
  const int32_t last = paragraphCount() - 1;
  // A copy, so the insertion into paragraphFormats_ below does not rely on a reference into it.
  const ParagraphFormat lastFormat = paragraphFormats_[last];
  text_.insertRange(length(), &kLineEnd, 1);
  runs.append(1, format);
  paragraphs_.insertText(last, 1);
  // The line end belongs to the paragraph it closes, so the boundary is set once length() counts
  // it: after "ab" in a single paragraph, paragraph 1 begins at 3.
  paragraphs_.insertBoundary(last + 1, length());
  paragraphFormats_.insert(last + 1, lastFormat);
  ++revision_;
}

void Document::reserveForAppend(int32_t characters, int32_t runs, int32_t paragraphs) {
  constexpr int32_t kLimit = INT32_MAX / 4;
  // Estimates will do here: negative ones become 0 and large ones stop at the limit.
  text_.reserve(std::clamp(characters, 0, kLimit), 0);
  formatRuns_.reserve(std::clamp(runs, 0, kLimit));
  paragraphs_.reserve(std::clamp(paragraphs, 0, kLimit));
  paragraphFormats_.reserve(std::clamp(paragraphs, 0, kLimit));
}

void Document::replaceWith(Document&& other) {
  // Worked out before the move replaces the members: revisions 7 and 12 give 13, a number neither
  // document has had.
  const uint64_t next = std::max(revision_, other.revision_) + 1;
  *this = std::move(other);
  revision_ = next;
}

}  // namespace corvane::richtext

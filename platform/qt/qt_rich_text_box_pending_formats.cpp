#include "platform/qt/qt_rich_text_box_pending_formats.h"

#include <algorithm>

namespace corvane::qt {

namespace {

// Distinct formats the runs may use before the box settles them: a paint pass uses two and the
// few mixtures its six writes make on the way from one to the other.
constexpr size_t kFormatLimit = 64;

// Equal formats, the cheap fields first.
bool sameFormat(const richtext::CharFormat& a, const richtext::CharFormat& b) {
  return a.color == b.color && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
         a.underline == b.underline && a.strikeThru == b.strikeThru &&
         a.protectedText == b.protectedText && a.fontName == b.fontName;
}

}  // namespace

const richtext::CharFormat* PendingFormats::find(int utf16) const {
  if (runs_.empty() || utf16 < runs_.front().from || utf16 >= runs_.back().to) return nullptr;
  const Run& last = runs_.back();
  if (utf16 >= last.from) return &formats_[last.format];
  // The first run that starts after utf16, then the one before it.
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), utf16,
                                      [](int u, const Run& run) { return u < run.from; });
  const Run& run = *(after - 1);
  return utf16 < run.to ? &formats_[run.format] : nullptr;
}

bool PendingFormats::record(int from, int to, const richtext::CharFormat& format) {
  const int64_t index = intern(format);
  if (index < 0 || from >= to) return false;
  const auto kept = static_cast<uint32_t>(index);
  if (runs_.empty() || from >= runs_.back().to) {
    if (!runs_.empty() && from == runs_.back().to && runs_.back().format == kept)
      runs_.back().to = to;
    else
      runs_.push_back(Run{from, to, kept});
    return true;
  }
  Run& last = runs_.back();
  if (from < last.from || to != last.to) return false;
  if (last.format == kept) return true;
  if (from > last.from) {
    last.to = from;
    runs_.push_back(Run{from, to, kept});
    return true;
  }
  // The whole last run takes the format; it may now continue the run before it.
  last.format = kept;
  if (runs_.size() > 1) {
    Run& before = runs_[runs_.size() - 2];
    if (before.to == from && before.format == kept) {
      before.to = to;
      runs_.pop_back();
    }
  }
  return true;
}

void PendingFormats::clear() {
  runs_.clear();
  formats_.clear();
}

int64_t PendingFormats::intern(const richtext::CharFormat& format) {
  // The formats added last are the likeliest.
  for (size_t i = formats_.size(); i-- > 0;) {
    if (sameFormat(formats_[i], format)) return static_cast<int64_t>(i);
  }
  if (formats_.size() >= kFormatLimit) return -1;
  formats_.push_back(format);
  return static_cast<int64_t>(formats_.size() - 1);
}

}  // namespace corvane::qt

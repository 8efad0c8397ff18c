#include "platform/qt/qt_rich_text_box_positions.h"

#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace corvane::qt {

namespace {

// Ranges up to this size are read character by character; longer ones block by block.
constexpr int kCharacterScanLimit = 256;

}  // namespace

int Utf16Positions::toUtf16(int32_t codePoint) const {
  if (highs_.empty()) return codePoint;
  // The pair i sits at code point highs_[i] - i; count the pairs before codePoint.
  size_t low = 0, high = highs_.size();
  while (low < high) {
    const size_t mid = (low + high) / 2;
    if (highs_[mid] - static_cast<int>(mid) < codePoint)
      low = mid + 1;
    else
      high = mid;
  }
  return codePoint + static_cast<int>(low);
}

int32_t Utf16Positions::toCodePoint(int utf16) const {
  if (highs_.empty()) return utf16;
  const auto before = std::lower_bound(highs_.begin(), highs_.end(), utf16) - highs_.begin();
  return utf16 - static_cast<int32_t>(before);
}

void Utf16Positions::update(const QTextDocument& document, int from, int removed, int added,
                            const QString* inserted) {
  const int characters = document.characterCount();
  if (characters - characters_ != added - removed) {
    rebuild(document);
    return;
  }
  characters_ = characters;
  if (inserted && removed == 0 && added == inserted->size()) {
    // Text goes in between two characters, never inside a pair: the pairs after it move.
    const auto at = std::lower_bound(highs_.begin(), highs_.end(), from);
    for (auto it = at; it != highs_.end(); ++it) *it += added;
    std::vector<int> found;
    for (int i = 0; i + 1 < added; ++i) {
      if ((*inserted)[i].isHighSurrogate() && (*inserted)[i + 1].isLowSurrogate())
        found.push_back(from + i);
    }
    highs_.insert(at, found.begin(), found.end());
    return;
  }
  // A pair that begins just before the change may have lost its low half: look at it again.
  const int begin = std::max(from - 1, 0);
  const auto first = std::lower_bound(highs_.begin(), highs_.end(), begin);
  const auto last = std::lower_bound(first, highs_.end(), from + removed);
  std::vector<int> found;
  scan(document, begin, from + added, found);
  if (removed == added && std::equal(first, last, found.begin(), found.end())) return;
  const int shift = added - removed;
  for (auto it = last; it != highs_.end(); ++it) *it += shift;
  const auto at = highs_.erase(first, last);
  highs_.insert(at, found.begin(), found.end());
}

void Utf16Positions::rebuild(const QTextDocument& document) {
  characters_ = document.characterCount();
  highs_.clear();
  scan(document, 0, characters_, highs_);
}

void Utf16Positions::scan(const QTextDocument& document, int begin, int end,
                          std::vector<int>& out) const {
  end = std::min(end, document.characterCount());
  if (begin >= end) return;
  if (end - begin <= kCharacterScanLimit) {
    for (int u = begin; u < end; ++u) {
      if (document.characterAt(u).isHighSurrogate() && document.characterAt(u + 1).isLowSurrogate())
        out.push_back(u);
    }
    return;
  }
  for (QTextBlock block = document.findBlock(begin); block.isValid() && block.position() < end;
       block = block.next()) {
    const QString text = block.text();
    const int base = block.position();
    const int stop = std::min(static_cast<int>(text.size()), end - base);
    for (int i = std::max(begin - base, 0); i < stop; ++i) {
      if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        out.push_back(base + i);
    }
  }
}

}  // namespace corvane::qt

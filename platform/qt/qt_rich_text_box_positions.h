#pragma once

#include <cstdint>
#include <vector>

class QString;
class QTextDocument;

namespace corvane::qt {

// Maps the box's positions (code points, one per line end) to QTextDocument positions (UTF-16
// units, one per block separator) and back. The two differ only by the surrogate pairs before a
// position, so the map keeps just the UTF-16 positions of the pairs' high halves: with none (the
// usual case) both conversions are the identity; otherwise they are binary searches.
//
// The map follows the document through update() with what QTextDocument::contentsChange
// reports; a report that does not match the change of the document's length (Qt reports some
// whole-document changes loosely) makes it rebuild from the document's text.
class Utf16Positions {
 public:
  // The UTF-16 position of a code point position.
  int toUtf16(int32_t codePoint) const;
  // The code point position of a UTF-16 position; inside a pair, the pair's position.
  int32_t toCodePoint(int utf16) const;
  // The number of surrogate pairs in the document.
  int32_t pairCount() const { return static_cast<int32_t>(highs_.size()); }
  // The document's characterCount() after the last update (QTextDocument computes it in
  // O(log n) each time).
  int characters() const { return characters_; }

  // Follows a change of the document: `removed` units at `from` replaced by `added` units.
  // `inserted`, when given, is the text the change inserted, when it was an insertion: its pairs
  // are read from it instead of from the document.
  void update(const QTextDocument& document, int from, int removed, int added,
              const QString* inserted = nullptr);
  // Reads every pair from the document's text.
  void rebuild(const QTextDocument& document);

 private:
  // Appends the high halves of the pairs that start in [begin, end) of the document.
  void scan(const QTextDocument& document, int begin, int end, std::vector<int>& out) const;

  std::vector<int> highs_;  // ascending UTF-16 positions of high surrogates
  int characters_ = 1;      // the document's characterCount() after the last update
};

}  // namespace corvane::qt

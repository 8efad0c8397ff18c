#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/variant.h"

namespace corvane {

// The size number of a font tag for a size of `points`: N = (points - 8) / 2 - 1, a fraction
// kept (9.75 gives -0.125, 10 to 22 give 0 to 6), written as numbers are written as text.
std::string fontSizeNumber(double points, std::string_view decimalSeparator = ".");

// Writes the export's font tags. It remembers the face and the size text of the last tag and,
// for each position, appends the tag that the change from them calls for:
//   both changed:   </font><font size="N" face="F">
//   only the face:  </font><font face="F">
//   only the size:  </font><font size="N">
// Faces and sizes are compared as exact text; a face or size that is Null (no single value)
// counts as unchanged. Every tag begins with "</font>", the first of an export too.
class FontTagWriter {
 public:
  explicit FontTagWriter(std::string decimalSeparator) : separator_(std::move(decimalSeparator)) {}

  void append(const Variant& face, const Variant& size, std::string& out);

 private:
  // A size the box reported, with its text (for the comparison) and its size number.
  struct KnownSize {
    Variant size;
    std::string text;
    std::string number;
  };
  static constexpr size_t kNoSize = static_cast<size_t>(-1);
  static constexpr size_t kMaxKnownSizes = 32;

  // The entry of a size, made on first sight: a document uses few sizes and the conversions
  // to text are far dearer than the lookup.
  size_t knownSize(const Variant& size);
  // Whether the size differs, as text, from the one of the last tag that named a size.
  bool sizeChanged(size_t entry);

  std::string separator_;
  std::string lastFace_;
  std::string lastSizeText_;
  std::vector<KnownSize> sizes_;
  size_t lastRead_ = kNoSize;
  size_t lastTagSize_ = kNoSize;  // the entry whose text is lastSizeText_, when known
};

}  // namespace corvane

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

  void append(const Variant& face, const Variant& size, std::string& out) {
    // The usual position repeats the face and the size of the last tag: that is told here,
    // inline, without the lookup and the tag writing.
    if (sameFace(face) && sameSize(size)) return;
    appendChange(face, size, out);
  }
  // The same for a String face and a Single size read without Variants; nullptr stands for
  // Null (no single value).
  void append(const std::string_view* face, const float* size, std::string& out) {
    if (sameFace(face) && sameSize(size)) return;
    appendChangeOf(face, size, out);
  }

 private:
  // A size the box reported, with its text (for the comparison) and its attribute in a tag,
  // size="N".
  struct KnownSize {
    Variant size;
    std::string text;
    std::string attribute;
  };
  static constexpr size_t kNoSize = static_cast<size_t>(-1);
  static constexpr size_t kMaxKnownSizes = 32;

  // The entry of a size, made on first sight: a document uses few sizes and the conversions
  // to text are far dearer than the lookup.
  size_t knownSize(const Variant& size);
  // The same for a Single read without a Variant: one is made only for a new entry.
  size_t knownSingleSize(float size);
  // Whether the size differs, as text, from the one of the last tag that named a size.
  bool sizeChanged(size_t entry);

  // Whether the face is Null or the text of the last tag's face, and the size Null or the value
  // last read when that is the size of the last tag: no tag either way.
  bool sameFace(const Variant& face) const {
    if (face.isNull()) return true;
    return face.isString() && std::string_view(face.stringValue()) == lastFace_;
  }
  bool sameSize(const Variant& size) const {
    if (size.isNull()) return true;
    return lastRead_ != kNoSize && lastRead_ == lastTagSize_ &&
           sameValue(sizes_[lastRead_].size, size);
  }
  bool sameFace(const std::string_view* face) const {
    return !face ||
           (face->size() == lastFace_.size() &&
            std::char_traits<char>::compare(face->data(), lastFace_.data(), face->size()) == 0);
  }
  bool sameSize(const float* size) const {
    return !size || (lastTagSingleKnown_ && lastTagSingle_ == double{*size});
  }
  // The value comparison of operator== (same type, equal value) without its visit of the
  // alternatives: sizes are numbers.
  static bool sameValue(const Variant& a, const Variant& b) {
    if (a.type() != b.type()) return false;
    if (a.isNumeric()) return a.numberValue() == b.numberValue();
    return a == b;
  }
  void appendChange(const Variant& face, const Variant& size, std::string& out);
  // The tag for a face that changed to `face` (or none) and a size read as `entry` (or kNoSize
  // for Null), if either calls for one.
  void appendTag(bool faceChanged, std::string_view face, size_t entry, std::string& out);
  // Works out lastTagSingle_ again after the entries changed.
  void rememberLastTagSingle();
  // appendChange for the Variant-free reads, out of line so that the inline test stays small.
  void appendChangeOf(const std::string_view* face, const float* size, std::string& out);

  std::string separator_;
  std::string lastFace_;
  std::string lastSizeText_;
  std::vector<KnownSize> sizes_;
  size_t lastRead_ = kNoSize;
  size_t lastTagSize_ = kNoSize;  // the entry whose text is lastSizeText_, when known
  // Whether the value last read is the last tag's size and a Single, and that value: the test
  // of the usual position without a Variant.
  bool lastTagSingleKnown_ = false;
  double lastTagSingle_ = 0;
};

}  // namespace corvane

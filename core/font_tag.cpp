#include "core/font_tag.h"

#include <algorithm>

namespace corvane {
namespace {

std::string sizeAttribute(const std::string& sizeNumber) {
  return "size=\"" + sizeNumber + '"';
}

bool endsAttributeOrStartsMarkup(char c) {
  return c == '"' || c == '&' || c == '<' || c == '>';
}

// A face name comes from the document (an RTF file names any font it likes): the characters
// that would end the attribute or start markup are written as entities, so a name cannot
// inject HTML. Ordinary names have none of them and are written as they are.
void appendFace(std::string& out, std::string_view face) {
  out += "face=\"";
  if (std::none_of(face.begin(), face.end(), endsAttributeOrStartsMarkup)) {
    out += face;
  } else {
    for (const char c : face) {
      switch (c) {
        case '"':
          out += "&quot;";
          break;
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        default:
          out += c;
      }
    }
  }
  out += '"';
}

}  // namespace

std::string fontSizeNumber(double points, std::string_view decimalSeparator) {
  return numberToText((points - 8) / 2 - 1, 15, decimalSeparator);
}

size_t FontTagWriter::knownSize(const Variant& size) {
  if (lastRead_ != kNoSize && sameValue(sizes_[lastRead_].size, size)) return lastRead_;
  for (size_t i = 0; i < sizes_.size(); ++i)
    if (sameValue(sizes_[i].size, size)) return lastRead_ = i;
  if (sizes_.size() == kMaxKnownSizes) sizes_.clear(), lastTagSize_ = kNoSize;
  // The size number from the size as its text shows it (a Single's seven digits), so that
  // 9.05 points gives -0.475 and not the number of the binary neighbour of 9.05.
  const double points = Variant(size.toText(".")).toDouble();
  sizes_.push_back(
      KnownSize{size, size.toText(separator_), sizeAttribute(fontSizeNumber(points, separator_))});
  return lastRead_ = sizes_.size() - 1;
}

bool FontTagWriter::sizeChanged(size_t entry) {
  if (entry == lastTagSize_) return false;
  if (sizes_[entry].text != lastSizeText_) return true;
  lastTagSize_ = entry;  // another value with the same text: remember it as unchanged too
  return false;
}

size_t FontTagWriter::knownSingleSize(float size) {
  const auto isThis = [size](const KnownSize& known) {
    return known.size.type() == VarType::Single && known.size.numberValue() == double{size};
  };
  if (lastRead_ != kNoSize && isThis(sizes_[lastRead_])) return lastRead_;
  for (size_t i = 0; i < sizes_.size(); ++i)
    if (isThis(sizes_[i])) return lastRead_ = i;
  return knownSize(Variant(size));
}

[[gnu::noinline]] void FontTagWriter::appendChangeOf(const std::string_view* face,
                                                     const float* size, std::string& out) {
  const bool faceChanged = face && *face != lastFace_;
  const size_t entry = size ? knownSingleSize(*size) : kNoSize;
  appendTag(faceChanged, faceChanged ? *face : std::string_view(), entry, out);
  rememberLastTagSingle();
}

void FontTagWriter::appendChange(const Variant& face, const Variant& size, std::string& out) {
  // A face of another type is compared, and written, as its text.
  const std::string faceText =
      face.isNull() || face.isString() ? std::string() : face.toText(separator_);
  const std::string_view faceView =
      face.isString() ? std::string_view(face.stringValue()) : std::string_view(faceText);
  const bool faceChanged = !face.isNull() && faceView != lastFace_;
  const size_t entry = size.isNull() ? kNoSize : knownSize(size);
  appendTag(faceChanged, faceView, entry, out);
  rememberLastTagSingle();
}

void FontTagWriter::rememberLastTagSingle() {
  lastTagSingleKnown_ = lastRead_ != kNoSize && lastRead_ == lastTagSize_ &&
                        sizes_[lastRead_].size.type() == VarType::Single;
  lastTagSingle_ = lastTagSingleKnown_ ? sizes_[lastRead_].size.numberValue() : 0;
}

void FontTagWriter::appendTag(bool faceChanged, std::string_view face, size_t entry,
                              std::string& out) {
  const bool sizeDiffers = entry != kNoSize && sizeChanged(entry);
  if (!faceChanged && !sizeDiffers) return;
  out += "</font><font ";
  if (sizeDiffers) {
    lastSizeText_ = sizes_[entry].text;
    lastTagSize_ = entry;
    out += sizes_[entry].attribute;
    if (faceChanged) out += ' ';
  }
  if (faceChanged) {
    lastFace_.assign(face);
    appendFace(out, lastFace_);
  }
  out += '>';
}

}  // namespace corvane

#include "core/font_tag.h"

namespace corvane {
namespace {

constexpr char kQuote = '"';

void appendSize(std::string& out, const std::string& sizeNumber) {
  out += "size=";
  out += kQuote;
  out += sizeNumber;
  out += kQuote;
}

// A face name comes from the document (an RTF file names any font it likes): the characters
// that would end the attribute or start markup are written as entities, so a name cannot
// inject HTML. Ordinary names have none of them and are written as they are.
void appendFace(std::string& out, const std::string& face) {
  out += "face=";
  out += kQuote;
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
  out += kQuote;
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
  sizes_.push_back(KnownSize{size, size.toText(separator_), fontSizeNumber(points, separator_)});
  return lastRead_ = sizes_.size() - 1;
}

bool FontTagWriter::sizeChanged(size_t entry) {
  if (entry == lastTagSize_) return false;
  if (sizes_[entry].text != lastSizeText_) return true;
  lastTagSize_ = entry;  // another value with the same text: remember it as unchanged too
  return false;
}

[[gnu::noinline]] void FontTagWriter::appendChangeOf(const std::string_view* face,
                                                     const float* size, std::string& out) {
  appendChange(face ? Variant(*face) : Variant::null(), size ? Variant(*size) : Variant::null(),
               out);
}

void FontTagWriter::appendChange(const Variant& face, const Variant& size, std::string& out) {
  appendChangeOfVariants(face, size, out);
  rememberLastTagSingle();
}

void FontTagWriter::rememberLastTagSingle() {
  lastTagSingleKnown_ = lastRead_ != kNoSize && lastRead_ == lastTagSize_ &&
                        sizes_[lastRead_].size.type() == VarType::Single;
  lastTagSingle_ = lastTagSingleKnown_ ? sizes_[lastRead_].size.numberValue() : 0;
}

void FontTagWriter::appendChangeOfVariants(const Variant& face, const Variant& size,
                                           std::string& out) {
  // The face is read as text without a copy: this runs for every position.
  const bool faceChanged =
      !face.isNull() &&
      (face.isString() ? face.stringValue() != lastFace_ : face.toText(separator_) != lastFace_);
  const size_t entry = size.isNull() ? kNoSize : knownSize(size);
  const bool sizeDiffers = entry != kNoSize && sizeChanged(entry);
  if (!faceChanged && !sizeDiffers) return;
  out += "</font><font ";
  if (sizeDiffers) {
    lastSizeText_ = sizes_[entry].text;
    lastTagSize_ = entry;
    appendSize(out, sizes_[entry].number);
    if (faceChanged) out += ' ';
  }
  if (faceChanged) {
    lastFace_ = face.toText(separator_);
    appendFace(out, lastFace_);
  }
  out += '>';
}

}  // namespace corvane

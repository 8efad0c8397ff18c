#include "sourcebox/tag_painter.h"

namespace corvane {
namespace {

// The kept Variant when it still holds `value`, after bringing it up to date otherwise.
const Variant& colorValue(Variant& kept, int32_t value) {
  if (kept.toLong() != value) kept = Variant(value);
  return kept;
}
const Variant& booleanValue(Variant& kept, int16_t value) {
  if (kept.toBooleanValue() != value) kept = Variant::booleanValue(value);
  return kept;
}
const Variant& fontNameValue(Variant& kept, const std::string& value) {
  if (kept.stringValue() != value) kept = Variant(value);
  return kept;
}
const Variant& fontSizeValue(Variant& kept, int16_t value) {
  if (kept.toInteger() != value) kept = Variant(value);
  return kept;
}

// Marks an application as running for as long as it does, failures included.
class ApplyingMark {
 public:
  explicit ApplyingMark(bool& flag) : flag_(flag) { flag_ = true; }
  ~ApplyingMark() { flag_ = false; }
  ApplyingMark(const ApplyingMark&) = delete;
  ApplyingMark& operator=(const ApplyingMark&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TagPainter::StyleValues::StyleValues(const PaintStyle& style)
    : color(style.color),
      bold(Variant::booleanValue(style.bold)),
      italic(Variant::booleanValue(style.italic)),
      underline(Variant::booleanValue(style.underline)),
      fontName(style.fontName),
      fontSize(style.fontSize) {}

void TagPainter::PaintCode() {
  inTag_ = false;
  // The end is fixed for the whole pass, whatever a yield does to the text.
  const int32_t length = box_.TextLength();
  for (int32_t position = 0; position < length; ++position) {
    PaintPosition(position);
    host_.yield();
  }
  box_.setSelStart(box_.TextLength());
  box_.setSelLength(0);
}

void TagPainter::PaintPosition(int32_t position) {
  box_.setSelStart(position);
  box_.setSelLength(1);
  // Read from the text as it is now, never from a copy made at the start of the pass: input
  // during a yield may have changed it. Past the end this is 0, which is neither "<" nor ">".
  const char32_t c = box_.CharAt(position);
  if (c == kTagOpen) {
    ApplyTagStyle();
    inTag_ = true;
  } else if (c == kTagClose) {
    ApplyTextStyle();
    inTag_ = false;
  } else if (inTag_) {
    ApplyTagStyle();
  } else {
    ApplyTextStyle();
  }
}

void TagPainter::KeyPress(int16_t& keyAscii) {
  if (keyAscii == static_cast<int16_t>(kTagOpen)) ApplyTagStyle();
  if (keyAscii == static_cast<int16_t>(kTagClose)) ApplyTextStyle();
}

void TagPainter::ApplyTagStyle() {
  ApplyStyle(tagStyle_, tagValues_);
}

void TagPainter::ApplyTextStyle() {
  ApplyStyle(textStyle_, textValues_);
}

void TagPainter::ApplyStyle(const PaintStyle& style, StyleValues& values) {
  if (applying_) {
    ApplyFreshStyle(style);
    return;
  }
  const ApplyingMark mark(applying_);
  box_.setSelColor(colorValue(values.color, style.color));
  box_.setSelBold(booleanValue(values.bold, style.bold));
  box_.setSelItalic(booleanValue(values.italic, style.italic));
  box_.setSelUnderline(booleanValue(values.underline, style.underline));
  box_.setSelFontName(fontNameValue(values.fontName, style.fontName));
  box_.setSelFontSize(fontSizeValue(values.fontSize, style.fontSize));
}

void TagPainter::ApplyFreshStyle(const PaintStyle& style) {
  box_.setSelColor(Variant(style.color));
  box_.setSelBold(Variant::booleanValue(style.bold));
  box_.setSelItalic(Variant::booleanValue(style.italic));
  box_.setSelUnderline(Variant::booleanValue(style.underline));
  box_.setSelFontName(Variant(style.fontName));
  box_.setSelFontSize(Variant(style.fontSize));
}

}  // namespace corvane

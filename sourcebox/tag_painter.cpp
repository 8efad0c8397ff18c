#include "sourcebox/tag_painter.h"

namespace corvane {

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
  ApplyStyle(tagStyle_);
}

void TagPainter::ApplyTextStyle() {
  ApplyStyle(textStyle_);
}

void TagPainter::ApplyStyle(const PaintStyle& style) {
  box_.setSelColor(Variant(style.color));
  box_.setSelBold(Variant::booleanValue(style.bold));
  box_.setSelItalic(Variant::booleanValue(style.italic));
  box_.setSelUnderline(Variant::booleanValue(style.underline));
  box_.setSelFontName(Variant(style.fontName));
  box_.setSelFontSize(Variant(style.fontSize));
}

}  // namespace corvane

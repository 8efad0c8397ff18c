#pragma once

// What a box built on these formats reports in its one-call read of a selection: the
// attributes of one character format and of one paragraph format, as the single reads give
// them.

#include "core/rich_text_box.h"
#include "richtext/styled_text.h"

namespace corvane::richtext {

inline SelectionSwitch switchOf(bool on) {
  return on ? SelectionSwitch::kSet : SelectionSwitch::kUnset;
}

// The character attributes of one format; the font name's view shows the format's own copy.
inline void readCharFormat(const CharFormat& f, SelectionAttributes& out) {
  out.bold = switchOf(f.bold);
  out.italic = switchOf(f.italic);
  out.underline = switchOf(f.underline);
  out.strikeThru = switchOf(f.strikeThru);
  out.fontNameKind = SelectionValue::kValue;
  out.fontName = f.fontName;
  out.fontSizeKind = SelectionValue::kValue;
  out.fontSize = f.size;
}

// The paragraph attributes of one paragraph format.
inline void readParagraphFormat(const ParagraphFormat& p, SelectionAttributes& out) {
  out.bullet = switchOf(p.bullet);
  out.alignmentKind = SelectionValue::kValue;
  out.alignment = static_cast<int32_t>(p.alignment);
}

// These boxes read no value of another type: those left from a box before them go.
inline void clearOtherReads(SelectionAttributes& out) {
  if (!out.otherFontName.isEmpty()) out.otherFontName = Variant();
  if (!out.otherFontSize.isEmpty()) out.otherFontSize = Variant();
  if (!out.otherAlignment.isEmpty()) out.otherAlignment = Variant();
}

}  // namespace corvane::richtext

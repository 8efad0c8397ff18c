#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "core/rich_text_box.h"
#include "core/variant.h"

namespace corvane::import_test {

// What the box reports for the one character at a position.
struct CharacterFormat {
  bool bold = false;
  bool underline = false;
  bool italic = false;
  bool strikeThru = false;
  std::string fontName;
  double fontSize = 0;
  int32_t alignment = 0;
  int32_t color = 0;
  friend bool operator==(const CharacterFormat&, const CharacterFormat&) = default;
  friend std::ostream& operator<<(std::ostream& out, const CharacterFormat& f) {
    return out << "{bold " << f.bold << ", underline " << f.underline << ", italic " << f.italic
               << ", strike " << f.strikeThru << ", font \"" << f.fontName << "\", size "
               << f.fontSize << ", alignment " << f.alignment << ", colour " << f.color << "}";
  }
};

// The attributes of the current selection.
inline CharacterFormat selectionFormat(RichTextBox& box) {
  CharacterFormat f;
  f.bold = box.SelBold().toBoolean();
  f.underline = box.SelUnderline().toBoolean();
  f.italic = box.SelItalic().toBoolean();
  f.strikeThru = box.SelStrikeThru().toBoolean();
  f.fontName = box.SelFontName().toText();
  f.fontSize = box.SelFontSize().toDouble();
  f.alignment = box.SelAlignment().toLong();
  f.color = box.SelColor().toLong();
  return f;
}

// Selects the character at `position` and reads its attributes.
inline CharacterFormat formatAt(RichTextBox& box, int32_t position) {
  box.setSelStart(position);
  box.setSelLength(1);
  return selectionFormat(box);
}

// The insertion format at the end of the box: what a character appended there gets from
// attribute writes that change nothing (size 0, colour -1, the empty font name).
inline CharacterFormat insertionFormat(RichTextBox& box) {
  box.setSelStart(box.TextLength());
  box.setSelLength(0);
  return selectionFormat(box);
}

}  // namespace corvane::import_test

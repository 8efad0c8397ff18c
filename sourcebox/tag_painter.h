#pragma once

#include <cstdint>
#include <string>

#include "core/rich_text_box.h"
#include "core/variant.h"
#include "host/host.h"

namespace corvane {

// The six variables of one paint style. They are references into the control's public
// variables, so every application reads the values of that moment: a host that changes a style
// (also during a yield of a pass) is heard from the next application on.
struct PaintStyle {
  const int32_t& color;         // colour value 0x00BBGGRR
  const int16_t& bold;          // Boolean value, written as it is stored
  const int16_t& italic;        // Boolean value
  const int16_t& underline;     // Boolean value
  const std::string& fontName;  // empty: no change
  const int16_t& fontSize;      // points; 0: no change
};

// Paints HTML source text in a rich text box: "<" and everything after it up to the character
// before the next ">" in the tag style, everything else (">" included) in the text style.
//
// The box's own formatting is the only record of the styles; the painter keeps nothing per
// character. Strike-through, bullets and alignment are never written.
class TagPainter {
 public:
  TagPainter(RichTextBox& box, Host& host, PaintStyle tagStyle, PaintStyle textStyle)
      : box_(box),
        host_(host),
        tagStyle_(tagStyle),
        textStyle_(textStyle),
        tagValues_(tagStyle),
        textValues_(textStyle) {}

  TagPainter(const TagPainter&) = delete;
  TagPainter& operator=(const TagPainter&) = delete;

  // The full pass: selects every position of the text one at a time, paints it and yields to
  // the host once per character, then leaves the caret at the end with nothing selected.
  //
  // The number of positions is taken once at the start; each step tests the character at its
  // position in the text of that moment (0 past the end), so typing or a nested pass during a
  // yield is seen by the next step. A nested pass shares the in-tag flag: the outer pass goes
  // on with the flag as the nested one left it.
  //
  // A value the box rejects ends the pass with the box's error: the failing character stays
  // selected with the attributes written before the failure, the caret is not moved to the end
  // and the in-tag flag keeps its value.
  void PaintCode();

  // The typing rule, run before a typed character goes in: "<" writes the tag style and ">"
  // the text style to the selection of that moment (the caret's insertion format when nothing
  // is selected). The code is left as it is, and no other character writes anything. The rule
  // neither reads nor changes the in-tag flag.
  void KeyPress(int16_t& keyAscii);

  // Set while a pass is inside a tag; false at first and cleared at the start of every pass.
  // A pass over text that ends in an unclosed tag leaves it set.
  bool inTag() const { return inTag_; }

 private:
  static constexpr char32_t kTagOpen = U'<';
  static constexpr char32_t kTagClose = U'>';

  // The Variants last written for one style, kept so that an application whose style has not
  // changed passes them as they are instead of building six new ones (a font name copy among
  // them) for every character. Each is compared with its variable just before its write.
  struct StyleValues {
    explicit StyleValues(const PaintStyle& style);
    Variant color;
    Variant bold;
    Variant italic;
    Variant underline;
    Variant fontName;
    Variant fontSize;
  };

  void PaintPosition(int32_t position);
  void ApplyTagStyle();
  void ApplyTextStyle();
  // Writes all six attributes to the box's selection, in the fixed order colour, bold, italic,
  // underline, font name, size. A rejected write skips the rest.
  void ApplyStyle(const PaintStyle& style, StyleValues& values);
  // The same writes with Variants built for them, for an application that runs inside a write
  // of another (a box that calls back): the outer write may still be reading the kept ones.
  void ApplyFreshStyle(const PaintStyle& style);

  RichTextBox& box_;
  Host& host_;
  PaintStyle tagStyle_;
  PaintStyle textStyle_;
  StyleValues tagValues_;
  StyleValues textValues_;
  bool applying_ = false;
  bool inTag_ = false;
};

}  // namespace corvane

#pragma once

#include "host/image.h"

namespace corvane::pictures {

// The colour palette picture, 169 x 281 pixels of colour cells (232 colours).
Image palettePicture();

// The palette's 32 x 32 eyedropper pointer, hot spot at its tip (0, 30).
MousePointer eyedropperPointer();

// The 16 x 16 toolbar button pictures, transparent background.
enum class ButtonPicture {
  Bold,          // bold letter N
  Italic,        // italic letter K
  Underline,     // underlined letter S
  StrikeThru,    // letters AB, struck through
  Bullets,       // three bulleted lines
  AlignLeft,     // lines aligned left
  AlignCenter,   // lines centred
  AlignRight,    // lines aligned right
  ColorPalette,  // a painter's palette with coloured dots
};
Image buttonPicture(ButtonPicture which);

}  // namespace corvane::pictures

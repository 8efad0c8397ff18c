#pragma once

// Text of a label drawn with a real font: the face found by name, weight and slant through the
// system's font configuration, the glyphs rasterised with anti-aliasing, laid out as a desktop
// toolkit lays out a word-wrapped label aligned top left, and cut at the label's box.

#include <cstdint>
#include <string>

#include "host/image.h"

namespace corvane::pictures {

struct LabelFont {
  std::string name;
  int pixelSize = 0;
  bool bold = false;
  bool italic = false;
};

struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// Whether this build draws text with a font engine. Without one, labels are drawn greeked.
bool fontEngineAvailable();

// Draws `utf8` in the box with the font and colour (0xRRGGBB). Returns false, drawing nothing,
// when there is no font engine or no font at all.
bool drawLabelText(Image& canvas, const PixelBox& box, const std::string& utf8,
                   const LabelFont& font, uint32_t rgb);

}  // namespace corvane::pictures

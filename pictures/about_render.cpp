/*
 * Paints an about page into a new pixel canvas, turning the page's twip measures into whole pixels
 * on the way. renderAboutPage paints back to front: background, pictures, then labels, so what is
 * painted later covers what is already there. Picture pixels replace canvas pixels outright, while
 * label text goes first to drawLabelText and falls back to plain boxes when that call reports that
 * it drew nothing.
 */
#include "pictures/about_render.h"

#include <algorithm>
#include <cmath>

#include "core/utf8.h"
#include "pictures/label_text.h"

namespace corvane::pictures {
namespace {

constexpr float kTwipsPerPixel = 15;
// The divisor is a float, so this is 1.333 and not 1: a 9 point font becomes 12 pixels.
constexpr float kPixelsPerPoint = 20 / kTwipsPerPixel;  // 20 twips to a point

int pixels(float twips) {
  return int(std::lround(twips / kTwipsPerPixel));
}

uint32_t pixelOf(int32_t color) {
  return color == kPageTextColor ? opaqueRgb(0x000000) : pixelOfColorValue(color);
}

// Pixels with alpha 0 leave the canvas as it is; other alpha values overwrite it without blending.
// The contains test clips a picture that reaches past the page.
void drawPicture(Image& canvas, const Image& picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (canvas.contains(left + x, top + y) && (picture.at(x, y) >> 24) != 0)
        canvas.set(left + x, top + y, picture.at(x, y));
}

void drawStretched(Image& canvas, const AboutImage& image) {
  const int left = pixels(image.place.left), top = pixels(image.place.top);
  const int width = pixels(image.place.width), height = pixels(image.place.height);
  const Image& p = image.picture;
  if (!image.stretch || p.width == 0 || p.height == 0) return drawPicture(canvas, p, left, top);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Integer scaling stays inside the source: for 16 pixels stretched to 32, x = 31 gives 31 *
      // 16 / 32 = 15, the last column. A zero box width or height never reaches the division,
      // because the loops do not run.
      const uint32_t pixel = p.at(x * p.width / width, y * p.height / height);
      if (canvas.contains(left + x, top + y) && (pixel >> 24) != 0)
        canvas.set(left + x, top + y, pixel);
    }
}

// Each visible character as a solid box of the label's colour with the font's size and weight,
// for a build without a font engine.
void drawGreekedLabel(Image& canvas, const AboutLabel& label) {
  const int left = pixels(label.place.left), top = pixels(label.place.top);
  const int right = left + pixels(label.place.width), bottom = top + pixels(label.place.height);
  const float em = label.fontSize * kPixelsPerPoint;
  // For 9 points em is 12, so a regular character advances 7 pixels (6.6 rounded), of which 6 are
  // inked and 1 is the gap to the next.
  const int advance = std::max(1, int(std::lround(em * (label.bold ? 0.62f : 0.55f))));
  const int glyphHeight = std::max(1, int(std::lround(em * 0.72f)));
  const int glyphTop = top + int(std::lround(em * 0.2f));
  const uint32_t ink = pixelOf(label.color);
  int x = left;
  for (char32_t c : utf8::decode(label.text)) {
    if (x >= right) break;
    if (c != U' ') {
      for (int row = 0; row < glyphHeight; ++row) {
        const int y = glyphTop + row;
        if (y >= bottom) break;
        // Upper rows shift further right: with a glyph height of 9 the top row moves 2 pixels and
        // the bottom row 0.
        const int slant = label.italic ? (glyphHeight - row) / 4 : 0;
        for (int dx = 0; dx < advance - 1; ++dx)
          if (x + slant + dx < right && canvas.contains(x + slant + dx, y))
            canvas.set(x + slant + dx, y, ink);
      }
    }
    x += advance;
  }
}

void drawLabel(Image& canvas, const AboutLabel& label) {
  const int left = pixels(label.place.left), top = pixels(label.place.top);
  const PixelBox box{left, top, left + pixels(label.place.width), top + pixels(label.place.height)};
  // The pixel size a desktop toolkit gives the font: 20 twips to a point, 15 to a pixel.
  const LabelFont font{label.fontName,
                       std::max(1, int(std::lround(label.fontSize * kPixelsPerPoint))), label.bold,
                       label.italic};
  const uint32_t rgb = pixelOf(label.color) & 0xFFFFFF;
  // A false result means the canvas is still untouched, so the boxes cannot land on top of
  // half-drawn text.
  if (!drawLabelText(canvas, box, label.text, font, rgb)) drawGreekedLabel(canvas, label);
}

}  // namespace

Image renderAboutPage(const AboutPage& page) {
  Image canvas(pixels(page.width), pixels(page.height), opaqueRgb(0xFFFFFF));
  drawPicture(canvas, page.background, 0, 0);
  for (const auto& image : page.images) drawStretched(canvas, image);
  for (const auto& label : page.labels) drawLabel(canvas, label);
  return canvas;
}

}  // namespace corvane::pictures

/*
 * Builds the about page as data and paints two of its pictures pixel by pixel. The first call to
 * aboutPage runs the builder, which places the labels and images and calls the painters; later
 * calls return the same page. The painters share the colour mixer and the clipped rectangle fill,
 * and later drawing covers earlier drawing, so their order matters.
 */
#include "pictures/about_page.h"

#include <algorithm>
#include <cmath>

#include "pictures/toolbox_bitmaps.h"

namespace corvane::pictures {
namespace {

constexpr uint32_t kSteelBlue = 0x4682B4;

// Blends each 8-bit channel on its own and rounds it. Keep t within 0 to 1: beyond that a channel
// can leave its 8 bits and spoil its neighbours.
uint32_t mixRgb(uint32_t from, uint32_t to, double t) {
  const auto channel = [&](int shift) {
    const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    return uint32_t(std::lround(a + (b - a) * t)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// Right and bottom are exclusive, and the loops clip to the image, so an empty or outside
// rectangle draws nothing.
void fillRect(Image& image, int left, int top, int right, int bottom, uint32_t rgb) {
  for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, image.width); ++x)
      image.set(x, y, opaqueRgb(rgb));
}

// A round brush stroke along a line.
void stroke(Image& image, double x0, double y0, double x1, double y1, double radius, uint32_t rgb) {
  // The added 1 keeps the divisor above zero for a line of no length and the discs less than a
  // pixel apart: the pen's barrel, about 130.8 long, takes 131 steps.
  const int steps = int(std::hypot(x1 - x0, y1 - y0)) + 1;
  for (int i = 0; i <= steps; ++i) {
    const double cx = x0 + (x1 - x0) * i / steps, cy = y0 + (y1 - y0) * i / steps;
    for (int y = int(cy - radius); y <= int(cy + radius); ++y)
      for (int x = int(cx - radius); x <= int(cx + radius); ++x)
        if (image.contains(x, y) && std::hypot(x - cx, y - cy) <= radius)
          image.set(x, y, opaqueRgb(rgb));
  }
}

AboutLabel label(std::string name, Place place, std::string text, bool bold = false,
                 int32_t color = kPageTextColor) {
  return AboutLabel{
      std::move(name), place, std::move(text), "Arial", 9.75f, bold, false, color, true, false};
}

AboutLabel title(std::string name, Place place, int32_t color) {
  AboutLabel t = label(std::move(name), place, "About Corvane", true, color);
  t.fontSize = 24;
  t.italic = true;
  return t;
}

// Places are in twips, 15 to a pixel at 96 dpi, so the 6240 x 4485 page is 416 x 299 pixels and
// the background covers it.
AboutPage build() {
  AboutPage page;
  page.name = "about";
  page.caption = "About Corvane";
  page.width = 6240;
  page.height = 4485;
  page.background = aboutBackground();
  const float w = 6015, h = 375;
  page.labels = {
      title("Label2", {135, 255, 5895, 495}, kShadowGrey),
      title("Label1", {120, 240, 5895, 495}, kPageTextColor),
      label("Label3", {120, 840, 6015, 375},
            "Complete HTML editor & viewer ActiveX 32-bits controls."),
      label("Label4", {120, 1200, w, h}, "The Corvane developers", true),
      label("Label5", {240, 1560, w, h}, "Web site:"),
      label("Label6", {1440, 1560, w, h}, "https://corvane.example.org/", false, kLinkBlue),
      label("Label7", {240, 1920, w, h}, "E-mail:"),
      label("Label8", {1440, 1920, w, h}, "info@corvane.example.org", false, kLinkBlue),
      label("Label9", {1440, 2280, w, h}, "support@corvane.example.org", false, kLinkBlue),
      label("Label10", {240, 2640, w, h}, "Bug reports and sources:"),
      label("Label11", {1440, 3000, w, h}, "https://corvane.example.org/source/", false, kLinkBlue),
  };
  page.images = {
      {"Image3", {4680, 1560, 1335, 1965}, aboutPenPicture(), true},
      {"Image1", {2520, 3720, 480, 480}, toolboxPicture16(kVelloraBitmap), true},
      {"Image2", {3360, 3720, 480, 480}, toolboxPicture16(kHTMLTextBoxBitmap), true},
  };
  return page;
}

}  // namespace

// The pointer refers into this page's own list, so it lasts only as long as that list is
// unchanged; an unknown name gives null.
const AboutLabel* AboutPage::label(const std::string& labelName) const {
  for (const auto& l : labels)
    if (l.name == labelName) return &l;
  return nullptr;
}

const AboutImage* AboutPage::image(const std::string& imageName) const {
  for (const auto& i : images)
    if (i.name == imageName) return &i;
  return nullptr;
}

const AboutPage& aboutPage() {
  static const AboutPage page = build();
  return page;
}

Image aboutBackground() {
  constexpr int kWidth = 416, kHeight = 300, kWhiteFrom = kHeight * 2 / 3;
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // The cast avoids integer division, which would give 0 for every row above the white part. Row
    // 100 of 200 gives t = 0.5 and the colour 163, 193, 218.
    const double t = y >= kWhiteFrom ? 1.0 : double(y) / kWhiteFrom;
    fillRect(image, 0, y, kWidth, y + 1, mixRgb(kSteelBlue, 0xFFFFFF, t));
  }
  return image;
}

Image aboutPenPicture() {
  constexpr int kWidth = 146, kHeight = 211;
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    fillRect(image, 0, y, kWidth, y + 1, mixRgb(0xFFE2B1, 0x8E5CC4, double(y) / (kHeight - 1)));
  // The sheet with its shadow and lines of writing.
  fillRect(image, 22, 22, 126, 186, 0x606060);
  // Same size as the shadow but 4 pixels up and left, so painting it second leaves a grey strip at
  // the right and bottom.
  fillRect(image, 18, 18, 122, 182, 0xFFFFFF);
  for (int line = 0; line < 9; ++line) {
    const int y = 36 + line * 15;
    fillRect(image, 30, y, line == 8 ? 70 : 110, y + 3, line == 0 ? 0x000000 : 0x808080);
  }
  // The pen: a dark blue barrel ending in a black nib at the end of the last line.
  stroke(image, 132, 30, 80, 150, 6, 0x1F3A93);
  // Starts where the barrel ends, so the two strokes join without a gap.
  stroke(image, 80, 150, 72, 168, 3, 0x000000);
  return image;
}

}  // namespace corvane::pictures

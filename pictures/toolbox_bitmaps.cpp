#include "pictures/toolbox_bitmaps.h"

#include <algorithm>
#include <array>

#include "core/error.h"

namespace corvane::pictures {
namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 15;

// Pixel maps, one character a pixel: legend per picture.
// HTMLTextBox: g grey #808080 outer edge, k black inner edge and letters, w white field,
// s light grey #C0C0C0 scroll bar, d grey line between field and scroll bar.
constexpr std::array<const char*, kHeight> kTextBoxMap = {
    "gggggggggggggggg",  //
    "gkkkkkkkkkkkkkkk",  //
    "gkwwwwwwwwwdssss",  //
    "gkwkwkwkkkwdssss",  //
    "gkwkwkwwkwwdssss",  //
    "gkwkkkwwkwwdssss",  //
    "gkwkwkwwkwwdssss",  //
    "gkwkwkwwkwwdssss",  //
    "gkwwwwwwwwwdssss",  //
    "gkwkwkwkwwwdssss",  //
    "gkwkkkwkwwwdssss",  //
    "gkwkkkwkwwwdssss",  //
    "gkwkwkwkwwwdssss",  //
    "gkwkwkwkkkwdssss",  //
    "gkwwwwwwwwwdssss",  //
};

// Vellora: k black ink (letters H, T, M and a pen's curved stroke), . the gradient.
constexpr std::array<const char*, kHeight> kVelloraMap = {
    "................",  //
    "................",  //
    ".k.k.kkk.k...k..",  //
    ".k.k..k..kk.kk..",  //
    ".kkk..k..k.k.k..",  //
    ".k.k..k..k...k..",  //
    ".k.k..k..k...k..",  //
    "................",  //
    "................",  //
    "..........kk....",  //
    ".k.......k..k...",  //
    "..k.....k....k..",  //
    "...k...k......k.",  //
    "....kkk.........",  //
    "................",  //
};

uint32_t textBoxPixel(char c) {
  switch (c) {
    case 'g':
      return 0x808080;
    case 'k':
      return 0x000000;
    case 's':
      return 0xC0C0C0;
    case 'd':
      return 0xA0A0A0;
    default:
      return 0xFFFFFF;
  }
}

uint8_t mix(int from, int to, int step, int steps) {
  return static_cast<uint8_t>(from + (to - from) * step / steps);
}

// Pale cream at the top, pink in the middle, violet at the bottom.
uint32_t gradientRgb(int y) {
  struct Rgb {
    int r, g, b;
  };
  constexpr Rgb cream{0xFF, 0xE2, 0xB1}, pink{0xF4, 0xA6, 0xC8}, violet{0x8E, 0x5C, 0xC4};
  const int middle = kHeight / 2;
  const Rgb& a = y <= middle ? cream : pink;
  const Rgb& b = y <= middle ? pink : violet;
  const int step = y <= middle ? y : y - middle;
  const int steps = y <= middle ? middle : kHeight - 1 - middle;
  return (uint32_t(mix(a.r, b.r, step, steps)) << 16) |
         (uint32_t(mix(a.g, b.g, step, steps)) << 8) | mix(a.b, b.b, step, steps);
}

}  // namespace

Image toolboxPicture(int resource) {
  if (resource != kHTMLTextBoxBitmap && resource != kVelloraBitmap)
    throw Error(err::kInvalidCall, "no toolbox picture " + std::to_string(resource));
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t rgb = resource == kHTMLTextBoxBitmap
                               ? textBoxPixel(kTextBoxMap[y][x])
                               : (kVelloraMap[y][x] == 'k' ? 0x000000 : gradientRgb(y));
      image.set(x, y, opaqueRgb(rgb));
    }
  }
  return image;
}

std::vector<uint8_t> toolboxBitmap(int resource) {
  return encodeDib(toolboxPicture(resource));
}

Image toolboxPicture16(int resource) {
  const Image picture = toolboxPicture(resource);
  Image square(kWidth, kWidth);
  for (int y = 0; y < kWidth; ++y)
    for (int x = 0; x < kWidth; ++x) square.set(x, y, picture.at(x, std::min(y, kHeight - 1)));
  return square;
}

}  // namespace corvane::pictures

/*
 * Draws the two toolbox pictures from character maps and converts between images and 24-bit bitmap
 * bytes. toolboxPicture turns a map into pixels, toolboxBitmap serialises them behind an
 * information header, and bitmapFile puts a file header in front. decodeDib goes the other way,
 * from the bytes without the file header to an image. Rows run top-down in the maps and images but
 * bottom-up in the bytes, so both the writer and the decoder flip them.
 */
#include "library/toolbox_bitmaps.h"

#include <array>
#include <cstring>

#include "core/error.h"

namespace corvane::library {
namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 15;
// Bitmap rows must be padded to four bytes. toolboxBitmap writes no padding, so a width such as
// 15, with 45 bytes a row, would need it added there.
constexpr int kRowBytes = kWidth * 3;  // 48, already a multiple of four
constexpr int kImageBytes = kRowBytes * kHeight;
constexpr int kInfoHeaderBytes = 40;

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
    // Covers w, the white field, and also any character missing from the legend.
    default:
      return 0xFFFFFF;
  }
}

// Linear interpolation in whole numbers: from at step 0, to at step == steps, which must not be 0.
// The arguments are int so that a falling channel can go negative in between: red from 255 to 244
// at step 3 of 7 is 255 - 33 / 7 = 251.
uint8_t mix(int from, int to, int step, int steps) {
  return static_cast<uint8_t>(from + (to - from) * step / steps);
}

// Pale cream at the top, pink in the middle, violet at the bottom.
uint32_t gradientRgb(int y) {
  struct Rgb {
    int r, g, b;
  };
  constexpr Rgb cream{0xFF, 0xE2, 0xB1}, pink{0xF4, 0xA6, 0xC8}, violet{0x8E, 0x5C, 0xC4};
  // Row 7 of 15 is the middle and pure pink. Rows 0 to 7 blend cream to pink, rows 8 to 14 pink to
  // violet, each over 7 steps, so both end rows get their exact colour.
  const int middle = kHeight / 2;
  const Rgb& a = y <= middle ? cream : pink;
  const Rgb& b = y <= middle ? pink : violet;
  const int step = y <= middle ? y : y - middle;
  const int steps = y <= middle ? middle : kHeight - 1 - middle;
  return (uint32_t(mix(a.r, b.r, step, steps)) << 16) |
         (uint32_t(mix(a.g, b.g, step, steps)) << 8) | mix(a.b, b.b, step, steps);
}

// Bitmap fields are little-endian; writing byte by byte gives that order on any host.
void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Does no bounds check: the caller must know that at + 3 is inside the data.
uint32_t read32(const std::vector<uint8_t>& in, size_t at) {
  return uint32_t(in[at]) | uint32_t(in[at + 1]) << 8 | uint32_t(in[at + 2]) << 16 |
         uint32_t(in[at + 3]) << 24;
}

}  // namespace

Image toolboxPicture(int resource) {
  // Refused here because the choice below has only two branches, and any other number would be
  // drawn as Vellora.
  if (resource != kHTMLTextBoxBitmap && resource != kVelloraBitmap)
    throw Error(err::kInvalidCall, "no toolbox picture " + std::to_string(resource));
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The maps are indexed unchecked, so each needs kHeight rows of kWidth characters. The
      // gradient depends on the row alone.
      const uint32_t rgb = resource == kHTMLTextBoxBitmap
                               ? textBoxPixel(kTextBoxMap[y][x])
                               : (kVelloraMap[y][x] == 'k' ? 0x000000 : gradientRgb(y));
      image.set(x, y, opaqueRgb(rgb));
    }
  }
  return image;
}

std::vector<uint8_t> toolboxBitmap(int resource) {
  const Image image = toolboxPicture(resource);
  std::vector<uint8_t> out;
  out.reserve(kInfoHeaderBytes + kImageBytes);
  put32(out, kInfoHeaderBytes);
  put32(out, kWidth);
  // A positive height declares the rows bottom-up, which the loop below must match.
  put32(out, kHeight);
  put16(out, 1);   // planes
  put16(out, 24);  // bits per pixel
  put32(out, 0);   // no compression
  put32(out, kImageBytes);
  put32(out, 0);  // horizontal resolution
  put32(out, 0);  // vertical resolution
  put32(out, 0);  // colours used: no colour table
  put32(out, 0);  // important colours
  for (int y = kHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t p = image.at(x, y);
      // Lowest byte first gives blue, green, red; the bits above 24 are not stored.
      out.push_back(uint8_t(p & 0xFF));
      out.push_back(uint8_t((p >> 8) & 0xFF));
      out.push_back(uint8_t((p >> 16) & 0xFF));
    }
  }
  return out;
}

std::vector<uint8_t> bitmapFile(const std::vector<uint8_t>& dib) {
  std::vector<uint8_t> out{'B', 'M'};
  // For the 760-byte toolbox bitmap the file size is 774, and the pixels start at offset 54, after
  // both headers.
  put32(out, uint32_t(14 + dib.size()));
  put32(out, 0);
  put32(out, 14 + kInfoHeaderBytes);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

Image decodeDib(const std::vector<uint8_t>& dib) {
  // The size test comes first, so the header reads here and below stay within the data.
  if (dib.size() < kInfoHeaderBytes || read32(dib, 0) != kInfoHeaderBytes)
    throw Error(err::kInvalidPropertyValue, "not a device-independent bitmap");
  const int32_t width = int32_t(read32(dib, 4));
  const int32_t height = int32_t(read32(dib, 8));
  const uint16_t bits = uint16_t(dib[14] | dib[15] << 8);
  // Sizes with the top bit set turn negative in the int32_t conversion and are refused, as are
  // top-down bitmaps, which have a negative height. The 4096 limit also bounds the size computed
  // next.
  if (width <= 0 || width > 4096 || height <= 0 || height > 4096 || bits != 24 ||
      read32(dib, 16) != 0)
    throw Error(err::kInvalidPropertyValue, "only 24-bit uncompressed bottom-up bitmaps");
  // Rounds up to a multiple of four: width 5 needs 15 bytes and takes 16, width 16 takes exactly
  // 48.
  const size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t(3);
  // Extra bytes after the pixels are accepted.
  if (dib.size() < kInfoHeaderBytes + rowBytes * height)
    throw Error(err::kInvalidPropertyValue, "bitmap data is truncated");
  Image image(width, height);
  for (int32_t row = 0; row < height; ++row) {
    const size_t base = kInfoHeaderBytes + rowBytes * row;
    for (int32_t x = 0; x < width; ++x) {
      const size_t at = base + size_t(x) * 3;
      // Row 0 of the data is the bottom line, so it lands at y = height - 1.
      image.set(x, height - 1 - row,
                opaqueRgb(uint32_t(dib[at + 2]) << 16 | uint32_t(dib[at + 1]) << 8 | dib[at]));
    }
  }
  return image;
}

}  // namespace corvane::library

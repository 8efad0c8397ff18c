// The 16 x 16 pictures of the toolbar's graphical buttons, drawn as pixel maps: one string per
// row, one character per pixel, '.' transparent.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/error.h"
#include "editor/pictures.h"

namespace corvane::pictures {
namespace {

// Both the row count of a PixelMap and the width its rows must have. The array type rejects
// surplus rows, but a forgotten row would be an empty view, and a row's length is not part of the
// type.
constexpr int kSize = 16;
using PixelMap = std::array<std::string_view, kSize>;

// Ink of the black pictures: '#'.
constexpr PixelMap kBold{
    "................",  //
    "................",  //
    "................",  //
    "..####....###...",  //
    "..#####...###...",  //
    "..######..###...",  //
    "..###.###.###...",  //
    "..###.###.###...",  //
    "..###..######...",  //
    "..###..######...",  //
    "..###...#####...",  //
    "..###....####...",  //
    "..###.....###...",  //
    "................",  //
    "................",  //
    "................",  //
};

// The stem leans by moving one column left every two or three rows, from columns 6 and 7 in row 3
// to columns 3 and 4 in row 12.
constexpr PixelMap kItalic{
    "................",  //
    "................",  //
    "................",  //
    "......##....##..",  //
    "......##...##...",  //
    ".....##...##....",  //
    ".....##..##.....",  //
    ".....##.##......",  //
    "....#####.......",  //
    "....##.##.......",  //
    "....##..##......",  //
    "...##...##......",  //
    "...##....##.....",  //
    "................",  //
    "................",  //
    "................",  //
};

// The bar in row 13 covers columns 3 to 12, one more on each side than the letter, with two blank
// rows between them.
constexpr PixelMap kUnderline{
    "................",  //
    "................",  //
    ".....######.....",  //
    "....##....##....",  //
    "....##..........",  //
    "....##..........",  //
    ".....#####......",  //
    "..........##....",  //
    "..........##....",  //
    "....##....##....",  //
    ".....######.....",  //
    "................",  //
    "................",  //
    "...##########...",  //
    "................",  //
    "................",  //
};

constexpr PixelMap kStrikeThru{
    "................",  //
    "................",  //
    "................",  //
    "...##....####...",  //
    "...##....#...#..",  //
    "..#..#...#...#..",  //
    "..#..#...#...#..",  //
    "###############.",  //
    ".#....#..#...#..",  //
    ".#....#..#...#..",  //
    ".######..#...#..",  //
    ".#....#..#...#..",  //
    ".#....#..####...",  //
    "................",  //
    "................",  //
    "................",  //
};

// Each item is a 3 x 3 square with its line level with the square's middle row: rows 3, 8 and 13.
constexpr PixelMap kBullets{
    "................",  //
    "................",  //
    ".###............",  //
    ".###..#########.",  //
    ".###............",  //
    "................",  //
    "................",  //
    ".###............",  //
    ".###..#########.",  //
    ".###............",  //
    "................",  //
    "................",  //
    ".###............",  //
    ".###..#########.",  //
    ".###............",  //
    "................",  //
};

// The long lines in rows 2, 6 and 10 are the same in the three alignment pictures; only the short
// ones in rows 4, 8 and 12 differ, here filling columns 1 to 9.
constexpr PixelMap kAlignLeft{
    "................",  //
    "................",  //
    ".##############.",  //
    "................",  //
    ".#########......",  //
    "................",  //
    ".##############.",  //
    "................",  //
    ".#########......",  //
    "................",  //
    ".##############.",  //
    "................",  //
    ".#########......",  //
    "................",  //
    "................",  //
    "................",  //
};

// The short lines are 8 pixels wide here, not 9 as in the other two, because an even width leaves
// 4 free columns on both sides of a 16-pixel row.
constexpr PixelMap kAlignCenter{
    "................",  //
    "................",  //
    ".##############.",  //
    "................",  //
    "....########....",  //
    "................",  //
    ".##############.",  //
    "................",  //
    "....########....",  //
    "................",  //
    ".##############.",  //
    "................",  //
    "....########....",  //
    "................",  //
    "................",  //
    "................",  //
};

constexpr PixelMap kAlignRight{
    "................",  //
    "................",  //
    ".##############.",  //
    "................",  //
    "......#########.",  //
    "................",  //
    ".##############.",  //
    "................",  //
    "......#########.",  //
    "................",  //
    ".##############.",  //
    "................",  //
    "......#########.",  //
    "................",  //
    "................",  //
    "................",  //
};

// The painter's palette: 'o' light orange ground with a thumb hole, dots with the light shade
// above the dark one: 'r'/'R' red, 'y'/'Y' yellow, 'g'/'G' green, 'c'/'C' cyan, 'b'/'B' blue.
constexpr PixelMap kColorPalette{
    "................",  //
    "................",  //
    ".....oooooo.....",  //
    "...oooooyyooo...",  //
    "..oorrooYYoooo..",  //
    ".oooRRooooooggo.",  //
    ".oooooooooooGGo.",  //
    "o...oooooooooooo",  //
    "o...oooooooooooo",  //
    "o...ooooooooccoo",  //
    ".oooooooooooCCo.",  //
    ".oooobbooooooo..",  //
    "..oooBBoooooo...",  //
    "....ooooooo.....",  //
    "................",  //
    "................",  //
};

// Evaluated at compile time. A map with too few rows fails as well, since the missing ones are
// empty views of size 0.
constexpr bool hasFullRows(const PixelMap& map) {
  for (std::string_view row : map)
    if (row.size() != kSize) return false;
  return true;
}
// buttonPicture reads map[y][x] without a bounds check, so a short row would be read past its end.
// A new map has to be added to this list to be covered.
static_assert(hasFullRows(kBold) && hasFullRows(kItalic) && hasFullRows(kUnderline) &&
              hasFullRows(kStrikeThru) && hasFullRows(kBullets) && hasFullRows(kAlignLeft) &&
              hasFullRows(kAlignCenter) && hasFullRows(kAlignRight) && hasFullRows(kColorPalette));

// The colours of the pixel map characters; a character not listed is transparent.
struct Ink {
  char symbol;
  // Red is in the high byte (0xC00000 is the dark red), the reverse of the 0x00BBGGRR order of
  // Variant colours.
  uint32_t rgb;
};
constexpr Ink kLegend[] = {
    {'#', 0x000000},                   // black ink
    {'o', 0xFFD8A0},                   // light orange palette ground
    {'r', 0xFF6060}, {'R', 0xC00000},  // red
    {'y', 0xFFFF80}, {'Y', 0xC0A000},  // yellow
    {'g', 0x60E060}, {'G', 0x008000},  // green
    {'c', 0x80FFFF}, {'C', 0x008080},  // cyan
    {'b', 0x6080FF}, {'B', 0x0000C0},  // blue
};

// Black ink has the value 0 in the legend, the same as the transparent result, so a match must go
// through opaqueRgb and not be returned as it is.
uint32_t pixelOf(char c) {
  for (const Ink& ink : kLegend)
    if (ink.symbol == c) return opaqueRgb(ink.rgb);
  return 0;
}

const PixelMap& pixelMapOf(ButtonPicture which) {
  switch (which) {
    case ButtonPicture::Bold:
      return kBold;
    case ButtonPicture::Italic:
      return kItalic;
    case ButtonPicture::Underline:
      return kUnderline;
    case ButtonPicture::StrikeThru:
      return kStrikeThru;
    case ButtonPicture::Bullets:
      return kBullets;
    case ButtonPicture::AlignLeft:
      return kAlignLeft;
    case ButtonPicture::AlignCenter:
      return kAlignCenter;
    case ButtonPicture::AlignRight:
      return kAlignRight;
    case ButtonPicture::ColorPalette:
      return kColorPalette;
  }
  // Reached when the value matches no case, such as an integer cast to the enum; the message
  // carries its number.
  throw Error(err::kInvalidCall, "button picture " + std::to_string(int(which)));
}

}  // namespace

Image buttonPicture(ButtonPicture which) {
  // The map is looked up first, so an unknown value throws before an image is made.
  const PixelMap& map = pixelMapOf(which);
  Image image(kSize, kSize);
  // The row comes first in the map but second in set: row 3, column 8 of kColorPalette is 'y' and
  // becomes pixel (8, 3) in 0xFFFF80.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) image.set(x, y, pixelOf(map[y][x]));
  return image;
}

}  // namespace corvane::pictures

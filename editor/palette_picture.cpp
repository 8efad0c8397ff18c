// The colour palette picture: sunken colour cells of 14 x 14 pixels, 20 standard colours at the
// top and a grid of 18 hues in 12 steps from light to dark below them.

#include <array>
#include <cstdint>

#include "editor/pictures.h"

namespace corvane::pictures {
namespace {

constexpr int kWidth = 169;
constexpr int kHeight = 281;
constexpr int kCellSize = 14;
// Every cell column starts right of the dark left column.
constexpr int kCellOriginX = 1;

constexpr uint32_t kDarkGrey = 0x404040;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kWhite = 0xFFFFFF;
// The gap between cells and the light edge of a cell's inner ring.
constexpr uint32_t kGap = 0xD4D0C8;

// The top section: two rows of ten standard colours.
constexpr int kTopRows = 2;
constexpr int kTopColumns = 10;
constexpr int kTopOriginY = 1;
constexpr std::array<std::array<uint32_t, kTopColumns>, kTopRows> kTopColours{{
    {0x000000, 0x800080, 0x000080, 0x008080, 0x008000, 0x808000, 0x800000, 0xC0C0C0, 0xC0DCC0,
     0xA6CAF0},
    {0x808080, 0xFF00FF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFFFFFF, 0xFFFBF0,
     0xA0A0A4},
}};

// The white area right of the top section, where the close button sits.
constexpr int kCloseAreaLeft = 140;
constexpr int kCloseAreaBottom = 27;

// The main grid: one row per hue, the pure hue in the middle column.
constexpr int kGridRows = 18;
constexpr int kGridColumns = 12;
constexpr int kGridOriginY = 29;
constexpr int kPureColumn = 6;

void fillRect(Image& image, int left, int top, int right, int bottom, uint32_t rgb) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) image.set(x, y, opaqueRgb(rgb));
}

// One cell at block origin (x0, y0): a two-ring sunken frame around a 9 x 9 square. The block's
// last row and column (offset 13) keep the gap colour the picture is filled with.
void drawCell(Image& image, int x0, int y0, uint32_t rgb) {
  // Outer ring: grey on the top row up to offset 11 and the whole left column, white on the
  // bottom row from offset 1 and the whole right column (so the top-right pixel is white).
  fillRect(image, x0, y0, x0 + 11, y0, kGrey);
  fillRect(image, x0, y0, x0, y0 + 12, kGrey);
  fillRect(image, x0 + 1, y0 + 12, x0 + 12, y0 + 12, kWhite);
  fillRect(image, x0 + 12, y0, x0 + 12, y0 + 12, kWhite);
  // Inner ring, the same shape one pixel further in.
  fillRect(image, x0 + 1, y0 + 1, x0 + 10, y0 + 1, kDarkGrey);
  fillRect(image, x0 + 1, y0 + 1, x0 + 1, y0 + 11, kDarkGrey);
  fillRect(image, x0 + 2, y0 + 11, x0 + 11, y0 + 11, kGap);
  fillRect(image, x0 + 11, y0 + 1, x0 + 11, y0 + 11, kGap);
  fillRect(image, x0 + 2, y0 + 2, x0 + 10, y0 + 10, rgb);
}

int blockOrigin(int origin, int index) {
  return origin + kCellSize * index;
}

// The full-strength colour of a hue that is a multiple of 20 degrees: within each 60-degree
// sector one component rises or falls in steps of 0x55.
uint32_t pureHue(int degrees) {
  const int hue = ((degrees % 360) + 360) % 360;
  const int rise = (hue % 60) / 20 * 0x55;
  const int fall = 0xFF - rise;
  const std::array<std::array<int, 3>, 6> sectors{{
      {0xFF, rise, 0},
      {fall, 0xFF, 0},
      {0, 0xFF, rise},
      {0, fall, 0xFF},
      {rise, 0, 0xFF},
      {0xFF, 0, fall},
  }};
  const auto& [r, g, b] = sectors[hue / 60];
  return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// A shade of one component level of a pure colour: base - step * n, n counted from the pure
// column outwards. Indexed by the level 0x00, 0x55, 0xAA, 0xFF divided by 0x55.
struct ShadeRule {
  int base;
  int step;
};
// Lighter columns k = 0 to 5 (n = k): the lightest column is leftmost, 0xFF stays.
constexpr std::array<ShadeRule, 4> kLighter{{{212, 35}, {227, 28}, {240, 14}, {255, 0}}};
// Darker columns 7 to 11 (n = column - 6): 0x00 stays.
constexpr std::array<ShadeRule, 4> kDarker{{{0, 0}, {85, 12}, {170, 24}, {255, 35}}};

uint32_t gridColour(int row, int column) {
  const uint32_t pure = pureHue(40 - 20 * row);
  if (column == kPureColumn) return pure;
  const bool lighter = column < kPureColumn;
  const auto& rules = lighter ? kLighter : kDarker;
  const int n = lighter ? column : column - kPureColumn;
  uint32_t rgb = 0;
  for (int shift : {16, 8, 0}) {
    const ShadeRule& rule = rules[((pure >> shift) & 0xFF) / 0x55];
    rgb |= uint32_t(rule.base - rule.step * n) << shift;
  }
  return rgb;
}

}  // namespace

Image palettePicture() {
  // Everything no other rule paints is gap colour: row 28, the last row and column and every
  // block's offset 13.
  Image image(kWidth, kHeight, opaqueRgb(kGap));
  for (int r = 0; r < kTopRows; ++r)
    for (int c = 0; c < kTopColumns; ++c)
      drawCell(image, blockOrigin(kCellOriginX, c), blockOrigin(kTopOriginY, r), kTopColours[r][c]);
  for (int r = 0; r < kGridRows; ++r)
    for (int c = 0; c < kGridColumns; ++c)
      drawCell(image, blockOrigin(kCellOriginX, c), blockOrigin(kGridOriginY, r), gridColour(r, c));
  // The close button's area also covers the gap column of the last top cell (x = 140).
  fillRect(image, kCloseAreaLeft, 0, kWidth - 1, kCloseAreaBottom, kWhite);
  // The dark top edge stops at the close area; the dark left edge runs down to the last row.
  fillRect(image, 0, 0, kCloseAreaLeft - 1, 0, kDarkGrey);
  fillRect(image, 0, 0, 0, kHeight - 1, kDarkGrey);
  return image;
}

}  // namespace corvane::pictures

// The generated pictures: the colour palette pixel by pixel at its landmarks, the eyedropper
// pointer and the toolbar button pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "editor/pictures.h"

namespace corvane {
namespace {

// Compares what the picture generators return with fixed expectations. The palette tests read one
// shared image through palette(). Their coordinates follow from a pitch of 14 pixels a cell,
// counted from (1, 1) in the top section and from (1, 29) in the main grid. The pointer and button
// tests make their own images and judge size, ink, outline, hue and transparency. Expected colours
// are written 0xRRGGBB, and opaqueRgb makes them comparable with whole pixels, which carry alpha
// in the top byte.
constexpr uint32_t kDarkGrey = 0x404040;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGap = 0xD4D0C8;
constexpr uint32_t kBlack = 0x000000;

uint32_t alphaOf(uint32_t argb) {
  return argb >> 24;
}
uint32_t rgbOf(uint32_t argb) {
  return argb & 0xFFFFFF;
}

// Made on the first call and then kept, so the palette tests read one image. IsTheSameEveryTime
// compares it with a fresh one.
const Image& palette() {
  static const Image image = pictures::palettePicture();
  return image;
}

// Expects the palette pixel at (x, y) to be the opaque colour rgb.
void expectPalettePixel(int x, int y, uint32_t rgb, const std::string& what) {
  SCOPED_TRACE(what + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
  // at() is read only once the point is known to lie inside. A failed ASSERT leaves just this
  // helper, so a caller's loop goes on to its next pixel.
  ASSERT_TRUE(palette().contains(x, y));
  EXPECT_EQ(palette().at(x, y), opaqueRgb(rgb));
}

// ---- Palette picture ----

TEST(PalettePicture, HasItsSizeAndOnlyOpaquePixels) {
  // The left edge column and twelve cells give 1 + 12 * 14 = 169. The top edge row, two top rows
  // and 18 grid rows give 1 + 2 * 14 + 18 * 14 = 281.
  EXPECT_EQ(palette().width, 169);
  EXPECT_EQ(palette().height, 281);
  ASSERT_EQ(palette().pixels.size(), size_t(169) * 281);
  EXPECT_TRUE(std::all_of(palette().pixels.begin(), palette().pixels.end(),
                          [](uint32_t p) { return alphaOf(p) == 0xFF; }));
}

// The grid's 216 colours and the top section's 20 share six pure hues, such as #FF0000, which
// leaves 230. The frames and gaps add #404040 and #D4D0C8; their grey and white are already top
// section colours. That makes 232.
TEST(PalettePicture, HoldsExactly232Colours) {
  const std::set<uint32_t> colours(palette().pixels.begin(), palette().pixels.end());
  EXPECT_EQ(colours.size(), 232u);
}

TEST(PalettePicture, EdgesRowsAndCloseButtonArea) {
  struct Sample {
    const char* name;
    int x, y;
    uint32_t rgb;
  };
  // The close area covers columns 140 to 168 and rows 0 to 27. Row 28 is the gap row of the second
  // top row, 1 + 14 + 13, and runs on beneath that area.
  const Sample samples[] = {
      {"left column, top", 0, 0, kDarkGrey},
      {"left column, beside the top section", 0, 15, kDarkGrey},
      {"left column, row 28", 0, 28, kDarkGrey},
      {"left column, beside the grid", 0, 150, kDarkGrey},
      {"left column, bottom", 0, 280, kDarkGrey},
      {"top row, first", 1, 0, kDarkGrey},
      {"top row, last dark", 139, 0, kDarkGrey},
      {"top row, first white", 140, 0, kWhite},
      {"top row, last", 168, 0, kWhite},
      {"close area, over the last top cell's gap column", 140, 14, kWhite},
      {"close area, inside", 155, 13, kWhite},
      {"close area, bottom right", 168, 27, kWhite},
      {"close area, bottom left", 140, 27, kWhite},
      {"row 28, first", 1, 28, kGap},
      {"row 28, middle", 77, 28, kGap},
      {"row 28, below the close area", 140, 28, kGap},
      {"row 28, last", 168, 28, kGap},
      {"last column, top of the grid", 168, 29, kGap},
      {"last column, middle", 168, 160, kGap},
      {"last row, first", 1, 280, kGap},
      {"last row, middle", 90, 280, kGap},
      {"last row and column", 168, 280, kGap},
  };
  for (const Sample& s : samples) expectPalettePixel(s.x, s.y, s.rgb, s.name);
}

// A cell's frame rings and gap, the same for every block whatever its colour.
struct CellPixel {
  const char* name;
  int dx, dy;
  uint32_t rgb;  // kSquare for the cell's own colour
};
// One above the largest 24-bit colour, so the marker can't be mistaken for a real one, black
// included.
constexpr uint32_t kSquare = 0x1000000;
// Offsets from a cell's top-left pixel: the outer ring spans 0 to 12, the inner ring 1 to 11, the
// square 2 to 10, and 13 is the gap before the next cell. The corners fix which side wins where
// two ring colours meet: left over bottom, right over top.
constexpr CellPixel kCellPixels[] = {
    {"outer top-left", 0, 0, kGrey},
    {"outer top row end", 11, 0, kGrey},
    {"outer top-right (right column wins)", 12, 0, kWhite},
    {"outer left column bottom (left column wins)", 0, 12, kGrey},
    {"outer bottom row start", 1, 12, kWhite},
    {"outer right column middle", 12, 6, kWhite},
    {"outer bottom-right", 12, 12, kWhite},
    {"inner top-left", 1, 1, kDarkGrey},
    {"inner top row end", 10, 1, kDarkGrey},
    {"inner top-right (right column wins)", 11, 1, kGap},
    {"inner left column bottom", 1, 11, kDarkGrey},
    {"inner bottom row start", 2, 11, kGap},
    {"inner bottom-right", 11, 11, kGap},
    {"square top-left", 2, 2, kSquare},
    {"square centre", 6, 6, kSquare},
    {"square bottom-right", 10, 10, kSquare},
    {"gap column top", 13, 0, kGap},
    {"gap row left", 0, 13, kGap},
    {"gap corner", 13, 13, kGap},
};

TEST(PalettePicture, CellFramesAndGaps) {
  struct Cell {
    const char* name;
    int x0, y0;
    uint32_t rgb;
  };
  // Grid r17 c11 starts at (1 + 14 * 11, 29 + 14 * 17) = (155, 267), so its gap corner is the
  // picture's last pixel, (168, 280).
  const Cell cells[] = {
      {"top section r0 c0", 1, 1, 0x000000}, {"top section r1 c4", 57, 15, 0x00FF00},
      {"grid r0 c0", 1, 29, 0xFFF0D4},       {"grid r2 c6", 85, 57, 0xFF0000},
      {"grid r9 c11", 155, 155, 0x001950},   {"grid r17 c11", 155, 267, 0x505000},
  };
  for (const Cell& cell : cells) {
    SCOPED_TRACE(cell.name);
    for (const CellPixel& p : kCellPixels) {
      // The gap column of the last top cell lies under the close area.
      if (cell.x0 + p.dx == 140 && cell.y0 < 28) continue;
      expectPalettePixel(cell.x0 + p.dx, cell.y0 + p.dy, p.rgb == kSquare ? cell.rgb : p.rgb,
                         p.name);
    }
  }
}

TEST(PalettePicture, TopSectionColours) {
  const uint32_t colours[2][10] = {
      {0x000000, 0x800080, 0x000080, 0x008080, 0x008000, 0x808000, 0x800000, 0xC0C0C0, 0xC0DCC0,
       0xA6CAF0},
      {0x808080, 0xFF00FF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFFFFFF, 0xFFFBF0,
       0xA0A0A4},
  };
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 10; ++c)
      for (int offset : {2, 6, 10}) {
        // The three offsets walk down the square's diagonal from corner to corner. For r1 c6,
        // offset 2 reads (87, 17), which must be #FF0000.
        expectPalettePixel(1 + 14 * c + offset, 1 + 14 * r + offset, colours[r][c],
                           "top cell r" + std::to_string(r) + " c" + std::to_string(c));
      }
}

// The colour square of main grid cell (row, column), sampled at its centre.
uint32_t gridColour(int row, int column) {
  return rgbOf(palette().at(1 + 14 * column + 6, 29 + 14 * row + 6));
}

TEST(PalettePicture, PureHuesInColumnSix) {
  // The hue falls by 20 degrees a row and wraps past red: #FFAA00 is 40, #FF5500 20, #FF0000 0,
  // #FF0055 340, and so on down to #FFFF00 at 60.
  const uint32_t pure[18] = {0xFFAA00, 0xFF5500, 0xFF0000, 0xFF0055, 0xFF00AA, 0xFF00FF,
                             0xAA00FF, 0x5500FF, 0x0000FF, 0x0055FF, 0x00AAFF, 0x00FFFF,
                             0x00FFAA, 0x00FF55, 0x00FF00, 0x55FF00, 0xAAFF00, 0xFFFF00};
  for (int r = 0; r < 18; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(gridColour(r, 6), pure[r]);
  }
}

TEST(PalettePicture, RowTwoFromLightToDark) {
  // Up to column 5 red stays at 255 while green and blue fall in steps of 35, from 212 to 37. From
  // column 7 on red itself falls by 35 a column, from 220 to 80.
  const uint32_t row2[12] = {0xFFD4D4, 0xFFB1B1, 0xFF8E8E, 0xFF6B6B, 0xFF4848, 0xFF2525,
                             0xFF0000, 0xDC0000, 0xB90000, 0x960000, 0x730000, 0x500000};
  for (int c = 0; c < 12; ++c) {
    SCOPED_TRACE("column " + std::to_string(c));
    EXPECT_EQ(gridColour(2, c), row2[c]);
  }
}

TEST(PalettePicture, LighterAndDarkerShadesOfEveryComponentLevel) {
  struct Case {
    const char* name;
    int row, column;
    uint32_t rgb;
  };
  // Row 2 has pure levels of 00 and FF only; these rows add 55 and AA. The darker shades aren't a
  // plain scaling of the pure hue: #FFAA00 has red 80 in column 11, where 170 * 80 / 255 would
  // give a green of 53, but 0x32, which is 50, is expected.
  const Case cases[] = {
      {"#FFAA00 lightest", 0, 0, 0xFFF0D4},  {"#FFAA00 column 5", 0, 5, 0xFFAA25},
      {"#FFAA00 column 7", 0, 7, 0xDC9200},  {"#FFAA00 darkest", 0, 11, 0x503200},
      {"#5500FF column 3", 7, 3, 0x8F6BFF},  {"#5500FF column 9", 7, 9, 0x310096},
      {"#00FF55 column 1", 13, 1, 0xB1FFC7}, {"#00FF55 column 10", 13, 10, 0x007325},
      {"#AAFF00 column 4", 16, 4, 0xB8FF48}, {"#AAFF00 column 8", 16, 8, 0x7AB900},
      {"#0055FF column 2", 9, 2, 0x8EABFF},  {"#0055FF darkest", 9, 11, 0x001950},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gridColour(c.row, c.column), c.rgb);
  }
}

// The red cell shows the byte order, with red in the lowest byte of the value. The grey reads the
// same in either order.
TEST(PalettePicture, FramePixelGivesItsColourValue) {
  // The outer ring's top-left pixel of the first grid cell.
  EXPECT_EQ(colorValueOfPixel(palette().at(1, 29)), 8421504);
  // The cell shown as #FF0000 gives 255.
  EXPECT_EQ(colorValueOfPixel(palette().at(1 + 14 * 6 + 6, 29 + 14 * 2 + 6)), 255);
}

TEST(PalettePicture, IsTheSameEveryTime) {
  EXPECT_EQ(pictures::palettePicture(), palette());
}

// ---- Eyedropper pointer ----

TEST(EyedropperPointer, IsBlackAndWhiteWithTransparency) {
  const MousePointer pointer = pictures::eyedropperPointer();
  ASSERT_EQ(pointer.image.width, 32);
  ASSERT_EQ(pointer.image.height, 32);
  std::set<uint32_t> opaque;
  for (uint32_t p : pointer.image.pixels) {
    if (alphaOf(p) == 0) continue;
    EXPECT_EQ(alphaOf(p), 0xFFu);
    opaque.insert(p);
  }
  // Equality asks for both colours to occur and for no third one, such as a blended edge.
  EXPECT_EQ(opaque, (std::set<uint32_t>{opaqueRgb(kBlack), opaqueRgb(kWhite)}));
  EXPECT_EQ(pointer.image.at(0, 0), 0u) << "corners are transparent";
}

TEST(EyedropperPointer, HotSpotIsTheBlackTipAtTheLowerLeft) {
  const MousePointer pointer = pictures::eyedropperPointer();
  EXPECT_EQ(pointer.hotX, 0);
  EXPECT_EQ(pointer.hotY, 30);
  EXPECT_EQ(pointer.image.at(0, 30), opaqueRgb(kBlack));
  // Nothing lies further down or left than the tip.
  for (int x = 0; x < 32; ++x) EXPECT_EQ(alphaOf(pointer.image.at(x, 31)), 0u) << "x " << x;
}

TEST(EyedropperPointer, LiesDiagonallyWithTheBulbUpperRight) {
  const Image image = pictures::eyedropperPointer().image;
  // Counts the pixels with ink in a 10 by 10 square. A start of 0 or 22 puts the square in a
  // corner of the 32 by 32 image; a start above 22 would reach past the edge.
  auto inkIn = [&](int left, int top) {
    int count = 0;
    for (int y = top; y < top + 10; ++y)
      for (int x = left; x < left + 10; ++x) count += alphaOf(image.at(x, y)) != 0;
    return count;
  };
  EXPECT_GT(inkIn(22, 0), 50) << "the bulb fills the upper right";
  EXPECT_GT(inkIn(0, 22), 10) << "the tube reaches the lower left";
  EXPECT_EQ(inkIn(0, 0), 0) << "upper left is empty";
  EXPECT_EQ(inkIn(22, 22), 0) << "lower right is empty";
}

TEST(EyedropperPointer, WhiteFillingIsOutlinedInBlack) {
  const Image image = pictures::eyedropperPointer().image;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (image.at(x, y) != opaqueRgb(kWhite)) continue;
      // The diagonal neighbours don't count. A side neighbour may be white or black, so a path of
      // sideways steps from white has to cross black before it meets transparency.
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        ASSERT_TRUE(image.contains(x + dx, y + dy))
            << "white at the edge (" << x << ", " << y << ")";
        EXPECT_NE(alphaOf(image.at(x + dx, y + dy)), 0u)
            << "white (" << x << ", " << y << ") touches transparency";
      }
    }
}

// ---- Button pictures ----

struct ButtonCase {
  const char* name;
  pictures::ButtonPicture which;
};
// The colour palette button is left out because its picture has other colours and a test of its
// own. The size of this table is also the number of distinct pictures expected.
constexpr ButtonCase kBlackButtons[] = {
    {"bold", pictures::ButtonPicture::Bold},
    {"italic", pictures::ButtonPicture::Italic},
    {"underline", pictures::ButtonPicture::Underline},
    {"strike-through", pictures::ButtonPicture::StrikeThru},
    {"bullets", pictures::ButtonPicture::Bullets},
    {"align left", pictures::ButtonPicture::AlignLeft},
    {"align centre", pictures::ButtonPicture::AlignCenter},
    {"align right", pictures::ButtonPicture::AlignRight},
};

void expectTransparentCorners(const Image& image) {
  for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}})
    EXPECT_EQ(image.at(x, y), 0u) << "corner (" << x << ", " << y << ")";
}

TEST(ButtonPictures, BlackInkOnTransparency) {
  std::set<std::vector<uint32_t>> distinct;
  for (const ButtonCase& button : kBlackButtons) {
    SCOPED_TRACE(button.name);
    const Image image = pictures::buttonPicture(button.which);
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    expectTransparentCorners(image);
    int ink = 0;
    for (uint32_t p : image.pixels) {
      // Only the value 0 counts as empty, so a half transparent pixel, or one with colour but no
      // alpha, fails the check below.
      if (p == 0) continue;
      EXPECT_EQ(p, opaqueRgb(kBlack));
      ++ink;
    }
    EXPECT_GT(ink, 20);
    distinct.insert(image.pixels);
  }
  EXPECT_EQ(distinct.size(), std::size(kBlackButtons)) << "every button has its own picture";
}

// The hue of an opaque colour in degrees, 0 to 360.
double hueOf(uint32_t rgb) {
  const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  // A grey has no hue, and the division below would be by zero. The result -1 lies outside the
  // normal range.
  if (hi == lo) return -1;
  // In units of 60 degrees, counted from the strongest component. Magenta gives (0 - 255) / 255 =
  // -1, so -60 degrees, which the last line turns into 300.
  double h = hi == r   ? (g - b) / (hi - lo)
             : hi == g ? 2 + (b - r) / (hi - lo)
                       : 4 + (r - g) / (hi - lo);
  return std::fmod(h * 60 + 360, 360);
}

int brightnessOf(uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
}

TEST(ButtonPictures, ColourPaletteHasALightOrangeGroundAndTenDots) {
  const Image image = pictures::buttonPicture(pictures::ButtonPicture::ColorPalette);
  ASSERT_EQ(image.width, 16);
  ASSERT_EQ(image.height, 16);
  expectTransparentCorners(image);
  std::map<uint32_t, int> counts;
  for (uint32_t p : image.pixels) {
    if (p == 0) continue;
    EXPECT_EQ(alphaOf(p), 0xFFu);
    ++counts[rgbOf(p)];
  }
  // This also makes sure that the map isn't empty before the largest entry is read.
  ASSERT_EQ(counts.size(), 11u) << "the ground and ten dot colours";
  const auto ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                        return a.second < b.second;
                      })->first;
  EXPECT_GE(hueOf(ground), 20);
  EXPECT_LE(hueOf(ground), 45);
  EXPECT_GE(brightnessOf(ground), 3 * 180) << "the ground is light";

  // Each of the five dot hues appears in two shades, one darker than the other.
  const std::pair<const char*, double> hues[] = {
      {"red", 0}, {"yellow", 60}, {"green", 120}, {"cyan", 180}, {"blue", 240}};
  for (auto [name, hue] : hues) {
    SCOPED_TRACE(name);
    std::vector<int> shades;
    for (auto [rgb, count] : counts) {
      // The ground may have a hue of up to 45, within 20 degrees of yellow, and would then count
      // as a third yellow shade.
      if (rgb == ground) continue;
      // The remainder takes the short way round the circle: a hue of 350 is 10 from red, not 350.
      // The five hues lie 60 apart, so with a limit of 20 no dot falls under two of them.
      const double distance = std::fabs(std::remainder(hueOf(rgb) - hue, 360));
      if (distance < 20) shades.push_back(brightnessOf(rgb));
    }
    ASSERT_EQ(shades.size(), 2u);
    EXPECT_NE(shades[0], shades[1]);
  }
}

TEST(ButtonPictures, UnknownPictureIsAnError) {
  try {
    pictures::buttonPicture(pictures::ButtonPicture(99));
    // FAIL returns from the test instead of throwing, so the handler below doesn't catch it.
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kInvalidCall);
    EXPECT_NE(std::string(e.what()).find("button picture 99"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace corvane

/*
 * Checks the toolbox pictures and the DIB code that stores them: header fields, pixel content, the
 * bitmap file wrapper, row padding and the refusal of damaged input. The same pixels are reached
 * by two routes, toolboxBitmap followed by decodeDib for the stored bytes and toolboxPicture for
 * the drawing, and a parameterised test requires both to agree. The sizes depend on each other: 16
 * pixels of 3 bytes make a 48-byte row, 15 rows make 720 bytes, and the 40-byte header brings the
 * DIB to 760.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "library_test_support.h"
#include "pictures/dib.h"
#include "pictures/toolbox_bitmaps.h"

namespace corvane::pictures {
namespace {

using library::test::read16;
using library::test::read32;

class ToolboxBitmap : public ::testing::TestWithParam<int> {};

TEST_P(ToolboxBitmap, IsA760ByteDibWithTheDescribedHeader) {
  const std::vector<uint8_t> dib = toolboxBitmap(GetParam());
  ASSERT_EQ(dib.size(), 760u);
  EXPECT_EQ(read32(dib, 0), 40u) << "information header size";
  EXPECT_EQ(int32_t(read32(dib, 4)), 16) << "width";
  EXPECT_EQ(int32_t(read32(dib, 8)), 15) << "height, positive: bottom-up";
  EXPECT_EQ(read16(dib, 12), 1) << "planes";
  EXPECT_EQ(read16(dib, 14), 24) << "bits per pixel";
  EXPECT_EQ(read32(dib, 16), 0u) << "no compression";
  EXPECT_EQ(read32(dib, 20), 720u) << "image size";
  for (size_t at : {24u, 28u, 32u, 36u}) EXPECT_EQ(read32(dib, at), 0u) << "field at " << at;
}

TEST_P(ToolboxBitmap, DecodesTo16By15PixelsOfTheDrawing) {
  const Image image = decodeDib(toolboxBitmap(GetParam()));
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.height, 15);
  EXPECT_EQ(image, toolboxPicture(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Resources, ToolboxBitmap,
                         ::testing::Values(kHTMLTextBoxBitmap, kVelloraBitmap));

// Masks off the top byte, so a pixel can be compared with a plain 0xRRGGBB number whatever is
// stored above the colour.
uint32_t rgb(const Image& image, int x, int y) {
  return image.at(x, y) & 0xFFFFFF;
}

TEST(ToolboxPictures, TopRowsAreGreyAndCream) {
  const Image box = decodeDib(toolboxBitmap(kHTMLTextBoxBitmap));
  const Image editor = decodeDib(toolboxBitmap(kVelloraBitmap));
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(rgb(box, x, 0), 0x808080u) << x;
    EXPECT_EQ(rgb(editor, x, 0), 0xFFE2B1u) << x;
  }
}

TEST(ToolboxPictures, TextBoxShowsBorderFieldScrollBarAndLetters) {
  const Image box = toolboxPicture(kHTMLTextBoxBitmap);
  for (int y = 0; y < 15; ++y) EXPECT_EQ(rgb(box, 0, y), 0x808080u) << "left edge " << y;
  EXPECT_EQ(rgb(box, 5, 1), 0x000000u) << "black inner edge";
  EXPECT_EQ(rgb(box, 2, 2), 0xFFFFFFu) << "white field";
  EXPECT_EQ(rgb(box, 14, 8), 0xC0C0C0u) << "scroll bar";
  // Counts black pixels in columns 2 to 10 and rows 3 to 13, 99 in all. The test asks only for
  // more than 30, so the exact letter shapes stay free.
  int black = 0;
  for (int y = 3; y < 14; ++y)
    for (int x = 2; x < 11; ++x) black += rgb(box, x, y) == 0;
  EXPECT_GT(black, 30) << "letters in the field";
}

TEST(ToolboxPictures, EditorGradientRunsFromCreamToViolet) {
  const Image editor = toolboxPicture(kVelloraBitmap);
  const uint32_t bottom = rgb(editor, 0, 14);
  EXPECT_LT((bottom >> 16) & 0xFF, 0xFFu) << "less red at the bottom";
  EXPECT_GT(bottom & 0xFF, 0xB1u) << "more blue at the bottom";
  EXPECT_EQ(rgb(editor, 1, 2), 0x000000u) << "ink of the H";
}

TEST(ToolboxPictures, SixteenBySixteenForTheAboutPage) {
  const Image square = toolboxPicture16(kVelloraBitmap);
  EXPECT_EQ(square.width, 16);
  EXPECT_EQ(square.height, 16);
  // The drawing has 15 rows, so the sixteenth has no source row of its own; at column 3 it must
  // equal the row above.
  EXPECT_EQ(square.at(3, 15), square.at(3, 14));
  EXPECT_THROW(toolboxPicture(1), Error);
}

TEST(BitmapFile, WrapsTheDibForViewers) {
  const std::vector<uint8_t> dib = toolboxBitmap(kVelloraBitmap);
  const std::vector<uint8_t> file = bitmapFile(dib);
  // 14 bytes of file header plus the 760-byte DIB; the pixel offset of 54 below is 14 plus the
  // 40-byte information header.
  ASSERT_EQ(file.size(), 774u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(read32(file, 2), 774u);
  EXPECT_EQ(read32(file, 10), 54u) << "pixels right after the headers";
  EXPECT_TRUE(std::equal(dib.begin(), dib.end(), file.begin() + 14));
}

TEST(Dib, PadsRowsOfOddWidths) {
  Image image(3, 2, opaqueRgb(0x102030));
  image.set(0, 0, opaqueRgb(0xFF0000));
  const std::vector<uint8_t> dib = encodeDib(image);
  // A row of 3 pixels takes 9 bytes and is padded to 12, so two rows take 24.
  EXPECT_EQ(dib.size(), 40u + 2 * 12);
  EXPECT_EQ(read32(dib, 20), 24u);
  // The top row is stored last; its first pixel in blue, green, red order.
  EXPECT_EQ(dib[40 + 12], 0x00);
  EXPECT_EQ(dib[40 + 12 + 2], 0xFF);
  EXPECT_EQ(decodeDib(dib), image);
}

TEST(Dib, RefusesWhatItCannotRead) {
  const std::vector<uint8_t> good = toolboxBitmap(kHTMLTextBoxBitmap);
  // One byte of a good DIB is overwritten at the offset, then the data is cut to the size. The
  // truncated case writes the 40 that is already there, so only its length is wrong.
  struct Case {
    const char* name;
    size_t offset;
    uint8_t value;
    size_t size;
  };
  const std::vector<Case> cases = {
      {"wrong header size", 0, 12, good.size()},
      {"eight bits per pixel", 14, 8, good.size()},
      {"compressed", 16, 1, good.size()},
      {"zero width", 4, 0, good.size()},
      {"truncated", 0, 40, 500},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.offset] = c.value;
    bad.resize(c.size);
    try {
      decodeDib(bad);
      ADD_FAILURE() << c.name << " was decoded";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), 380) << c.name;
    }
  }
}

}  // namespace
}  // namespace corvane::pictures

// The palette's mouse pointer: an eyedropper lying diagonally, its bulb at the upper right and
// its glass tip at the lower left, where the hot spot is.

#include <array>
#include <string_view>

#include "editor/pictures.h"

namespace corvane::pictures {
namespace {

// Width and height of the pointer, separate from the 16 of the button pictures: each file keeps
// its own constant in an unnamed namespace.
constexpr int kSize = 32;

// One character per pixel: '#' black outline, 'o' white filling, '.' transparent.
constexpr std::array<std::string_view, kSize> kEyedropper{
    ".......................########.",  //
    "......................#ooooooo#.",  //
    ".....................#ooooooooo#",  //
    "....................#oooooooooo#",  //
    "....................#oooooooooo#",  //
    "...................#ooooooooooo#",  //
    "...................#oooooooooo#.",  //
    "...................#oooooooooo#.",  //
    "...................#ooooooooo#..",  //
    "...................#oooooooo#...",  //
    "..................#ooooooo##....",  //
    ".................#ooo#####......",  //
    "................#ooo#...........",  //
    "...............#ooo#............",  //
    "...........####ooo#.............",  //
    "..........#oooooo#..............",  //
    "..........#ooooo#...............",  //
    "..........#ooooo#...............",  //
    "..........#ooooo#...............",  //
    ".........#oooooo#...............",  //
    "........#ooo####................",  //
    ".......#ooo#....................",  //
    "......#ooo#.....................",  //
    ".....#ooo#......................",  //
    "....#ooo#.......................",  //
    "...#ooo#........................",  //
    "...#oo#.........................",  //
    "..#o##..........................",  //
    ".#o#............................",  //
    "#o#.............................",  //
    "##..............................",  //
    "................................",  //
};

// A missing row counts as a short one, because the array fills it with an empty view.
constexpr bool hasFullRows() {
  for (std::string_view row : kEyedropper)
    if (row.size() != kSize) return false;
  return true;
}
// Stops the build on a row of the wrong width; the unchecked indexing in eyedropperPointer relies
// on this.
static_assert(hasFullRows());

// The outline's black is itself 0, so outline and filling go through opaqueRgb, while '.' and any
// other character give the transparent 0.
uint32_t pixelOf(char c) {
  if (c == '#') return opaqueRgb(0x000000);
  if (c == 'o') return opaqueRgb(0xFFFFFF);
  return 0;
}

}  // namespace

MousePointer eyedropperPointer() {
  MousePointer pointer;
  pointer.image = Image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) pointer.image.set(x, y, pixelOf(kEyedropper[y][x]));
  // The hot spot is the tip's lowest pixel, in column 0 of row 30, the last row with ink; row 31
  // is blank. It has to move with the tip if the drawing is changed.
  pointer.hotX = 0;
  pointer.hotY = 30;
  return pointer;
}

}  // namespace corvane::pictures

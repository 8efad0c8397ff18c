#include <string>
#include <vector>

#include "editor/pictures.h"
#include "editor_fixture.h"

namespace corvane::testing {
namespace {

// Twips of the middle of a palette picture pixel (15 twips to a pixel).
float twips(int pixel) {
  return float(pixel * 15 + 7);
}

// The colour square of the #FF0000 cell (top section, second row, column 6) and a pixel of the
// same cell's sunken frame, #808080.
constexpr int kRedX = 1 + 14 * 6 + 5, kRedY = 1 + 14 + 5;
constexpr int kFrameX = 1 + 14 * 6 + 3, kFrameY = 1 + 14;
constexpr int32_t kRed = 255;
constexpr int32_t kGrey808080 = 8421504;
// #0000FF, the second row's third cell.
constexpr int kBlueX = 1 + 14 * 2 + 5, kBlueY = 1 + 14 + 5;
constexpr int32_t kBlue = 0xFF0000;

class PaletteTest : public EditorTest {
 protected:
  void openPalette() { commandButton("color").click(); }
  void release(int16_t button, int x, int y) { pal().mouseUp(button, 0, twips(x), twips(y)); }
};

TEST_F(PaletteTest, StartsHiddenWithItsPictureAndPointer) {
  EXPECT_FALSE(pal().Visible());
  EXPECT_EQ(pal().picture(), pictures::palettePicture());
  EXPECT_EQ(pal().mousePointer().hotY, pictures::eyedropperPointer().hotY);
  EXPECT_EQ(pal().mousePointer().image, pictures::eyedropperPointer().image);
  auto& ccl = commandButton("ccl");
  EXPECT_EQ(ccl.Caption(), "X");
  EXPECT_EQ(ccl.captionFont().name, "MS Sans Serif");
  EXPECT_EQ(ccl.captionFont().size, 18);
  EXPECT_TRUE(ccl.captionFont().bold);
  EXPECT_EQ(ccl.ToolTipText(), "");
  EXPECT_EQ(ccl.place(), (Place{2100, 0, 435, 420}));
}

// Right edges meet and the palette hangs from the button's bottom edge.
TEST_F(PaletteTest, ColourButtonShowsAndPlacesThePalette) {
  openPalette();
  EXPECT_TRUE(pal().Visible());
  EXPECT_EQ(pal().place(), (Place{3795, 375, 2580, 4260}));
  EXPECT_EQ(events.names().back(), "OnColorClick");
  EXPECT_TRUE(surface().isAboveSiblings("pal"));
}

TEST_F(PaletteTest, TwoClicksRaiseTheEventTwiceAndKeepThePaletteOpen) {
  openPalette();
  openPalette();
  EXPECT_EQ(events.count("OnColorClick"), 2);
  EXPECT_TRUE(pal().Visible());
}

// Toolbar 375 + palette 4260 = 4635 twips must fit the inner height.
struct OversizeCase {
  const char* name;
  float innerHeight;
  bool oversize;
};

class PaletteOversizeTest : public PaletteTest,
                            public ::testing::WithParamInterface<OversizeCase> {};

TEST_P(PaletteOversizeTest, ReportsAPaletteThatReachesBelowTheControl) {
  surface().resize(6705, GetParam().innerHeight);
  events.clear();
  openPalette();
  std::vector<std::string> expected{"OnColorClick"};
  if (GetParam().oversize) expected.push_back("OnColorPaletteOversize");
  EXPECT_EQ(events.names(), expected);
  EXPECT_TRUE(pal().Visible());
  EXPECT_EQ(pal().place(), (Place{3795, 375, 2580, 4260}));
}

INSTANTIATE_TEST_SUITE_P(Heights, PaletteOversizeTest,
                         ::testing::Values(OversizeCase{"ExactFit", 4635, false},
                                           OversizeCase{"DesignHeight", 5835, false},
                                           OversizeCase{"FifteenTwipsShort", 4620, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The host's handler of OnColorClick runs before the oversize test and can change its outcome.
TEST_F(PaletteTest, OversizeTestRunsAfterTheClickHandler) {
  events.onEvent = [&](const std::string& name, auto) {
    if (name == "OnColorClick") surface().resize(6705, 4620);
  };
  openPalette();
  EXPECT_EQ(events.count("OnColorPaletteOversize"), 1);
}

TEST_F(PaletteTest, PreviewChangesOnlyTheCloseButton) {
  editor->SetPlainText("abc");
  editor->SelectText(0, 3);
  openPalette();
  const int32_t colorButtonBefore = commandButton("color").BackColor();
  events.clear();
  pal().mouseMove(0, 0, twips(kRedX), twips(kRedY));
  EXPECT_EQ(commandButton("ccl").BackColor(), kRed);
  pal().mouseMove(kLeftButton, 0, twips(kBlueX), twips(kBlueY));
  EXPECT_EQ(commandButton("ccl").BackColor(), kBlue);
  EXPECT_EQ(commandButton("color").BackColor(), colorButtonBefore);
  EXPECT_EQ(box().SelColor(), Variant(int32_t{0}));
  EXPECT_TRUE(pal().Visible());
  EXPECT_TRUE(events.heard.empty());
}

struct PickCase {
  const char* name;
  int16_t button;
  int x, y;
  int32_t color;
};

class PalettePickTest : public PaletteTest, public ::testing::WithParamInterface<PickCase> {};

// The host's handler of OnColorChange still finds the old colour in the selection, and a value
// it writes into its argument does not change the colour picked.
TEST_P(PalettePickTest, ReleasePicksTheColourUnderThePointer) {
  const PickCase& c = GetParam();
  editor->SetPlainText("abc");
  editor->SelectText(0, 3);
  openPalette();
  Variant colorInHandler;
  events.onEvent = [&](const std::string& name, auto args) {
    if (name != "OnColorChange") return;
    colorInHandler = box().SelColor();
    *args[0] = Variant(int32_t{12345});
  };
  release(c.button, c.x, c.y);
  EXPECT_EQ(events.last("OnColorChange").args.at(0), Variant(c.color));
  EXPECT_EQ(colorInHandler, Variant(int32_t{0}));
  EXPECT_EQ(box().SelColor(), Variant(c.color));
  EXPECT_EQ(commandButton("color").BackColor(), c.color);
  EXPECT_FALSE(pal().Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Picks, PalettePickTest,
    ::testing::Values(PickCase{"RedCellLeftButton", kLeftButton, kRedX, kRedY, kRed},
                      PickCase{"RightButtonPicksToo", kRightButton, kRedX, kRedY, kRed},
                      PickCase{"CellFramePicksTheFrameColour", kLeftButton, kFrameX, kFrameY,
                               kGrey808080}),
    [](const auto& info) { return std::string(info.param.name); });

// A pointer pressed over the palette and dragged beyond its picture has no colour under it:
// the move keeps the last preview and the release picks nothing.
TEST_F(PaletteTest, PointsBeyondThePictureAreIgnored) {
  editor->SetPlainText("abc");
  editor->SelectText(0, 3);
  openPalette();
  pal().mouseMove(0, 0, twips(kRedX), twips(kRedY));
  events.clear();
  for (const auto& [x, y] : {std::pair{-30.0f, 100.0f}, std::pair{100.0f, 99999.0f}}) {
    pal().mouseMove(kLeftButton, 0, x, y);
    pal().mouseUp(kLeftButton, 0, x, y);
  }
  EXPECT_EQ(commandButton("ccl").BackColor(), kRed);
  EXPECT_TRUE(pal().Visible());
  EXPECT_TRUE(events.heard.empty());
  EXPECT_EQ(box().SelColor(), Variant(int32_t{0}));
}

TEST_F(PaletteTest, CloseButtonHidesAndKeepsTheLastPreview) {
  editor->SetPlainText("abc");
  editor->SelectText(0, 3);
  openPalette();
  pal().mouseMove(0, 0, twips(kBlueX), twips(kBlueY));
  const int32_t colorButtonBefore = commandButton("color").BackColor();
  events.clear();
  commandButton("ccl").click();
  EXPECT_FALSE(pal().Visible());
  EXPECT_EQ(events.names(), std::vector<std::string>{"OnColorCancelClick"});
  EXPECT_EQ(box().SelColor(), Variant(int32_t{0}));
  EXPECT_EQ(box().SelLength(), 3);
  EXPECT_EQ(commandButton("color").BackColor(), colorButtonBefore);
  openPalette();
  EXPECT_EQ(commandButton("ccl").BackColor(), kBlue);
}

// The colour button shows the last colour picked.
TEST_F(PaletteTest, ColourButtonShowsTheLastPick) {
  openPalette();
  release(kLeftButton, kRedX, kRedY);
  openPalette();
  release(kLeftButton, kBlueX, kBlueY);
  EXPECT_EQ(commandButton("color").BackColor(), kBlue);
  EXPECT_EQ(events.count("OnColorChange"), 2);
}

}  // namespace
}  // namespace corvane::testing

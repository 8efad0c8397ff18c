/*
 * Checks the headless picture box: reading pixel colours by position, keeping its picture and
 * pointer, and passing mouse actions to handlers. The fixture places a box in the container and
 * gives it a small picture whose pixels differ, so a wrong column, row or byte order shows up as a
 * wrong colour. Mouse actions are refused while the box is hidden, but reading a pixel still works
 * then.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controls_fixture.h"

namespace corvane::headless::test {
namespace {

// A 3 x 2 picture: red, green, blue on top; grey, white, transparent black below.
Image samplePicture() {
  Image picture(3, 2);
  picture.set(0, 0, opaqueRgb(0xFF0000));
  picture.set(1, 0, opaqueRgb(0x00FF00));
  picture.set(2, 0, opaqueRgb(0x0000FF));
  picture.set(0, 1, opaqueRgb(0x808080));
  picture.set(1, 1, opaqueRgb(0xFFFFFF));
  // The alpha of zero makes this pixel transparent, yet Point must report its colour, 0, and not
  // the -1 that means outside the picture.
  picture.set(2, 1, 0x00000000);
  return picture;
}

class PictureBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    box = &dynamic_cast<HeadlessPictureBox&>(
        container.addPictureBox(childSpec("pal", {1440, 1080, 2580, 4260})));
    box->setPicture(samplePicture());
  }
  HeadlessPictureBox* box = nullptr;
};

// A point in twips and the colour value expected there, with red in the low byte, or -1 for a
// point outside the picture.
struct PointCase {
  const char* name;
  float x, y;
  int32_t color;
};

class PictureBoxPoint : public PictureBoxTest, public testing::WithParamInterface<PointCase> {};

TEST_P(PictureBoxPoint, GivesTheColourValueOfThePixelUnderThePoint) {
  EXPECT_EQ(box->Point(GetParam().x, GetParam().y), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Points, PictureBoxPoint,
                         testing::Values(PointCase{"RedIsTheLowByte", 0, 0, 255},
                                         PointCase{"LastTwipOfTheFirstPixel", 14.9f, 14.9f, 255},
                                         PointCase{"SecondPixel", 15, 0, 0x00FF00},
                                         PointCase{"BlueIsTheHighByte", 44, 0, 0xFF0000},
                                         PointCase{"Grey", 0, 15, 8421504},
                                         PointCase{"White", 29, 29, 0xFFFFFF},
                                         PointCase{"TransparentGivesItsColour", 30, 15, 0},
                                         PointCase{"RightOfThePicture", 45, 0, -1},
                                         PointCase{"BelowThePicture", 0, 30, -1},
                                         PointCase{"LeftOfThePicture", -0.5f, 0, -1},
                                         PointCase{"AboveThePicture", 0, -15, -1},
                                         PointCase{"NotANumber", NAN, 0, -1},
                                         PointCase{"Infinite", INFINITY, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureBoxTest, PointWorksWhileHidden) {
  box->setVisible(false);
  EXPECT_EQ(box->Point(0, 0), 255);
}

TEST_F(PictureBoxTest, PointWithoutAPictureIsOutside) {
  // An empty image has no pixels, so even the origin counts as outside.
  box->setPicture(Image());
  EXPECT_EQ(box->Point(0, 0), -1);
}

TEST_F(PictureBoxTest, KeepsPictureAndMousePointer) {
  EXPECT_EQ(box->picture(), samplePicture());
  MousePointer pointer{Image(32, 32, opaqueRgb(0)), 0, 30};
  box->setMousePointer(pointer);
  EXPECT_EQ(box->mousePointer().image, pointer.image);
  EXPECT_EQ(box->mousePointer().hotY, 30);
}

TEST_F(PictureBoxTest, MouseDriversReportButtonShiftAndPlace) {
  auto record = [this](std::string what) {
    // The inner handler runs after record has returned, so it must hold its own copy of what; a
    // reference would dangle.
    return [this, what](int16_t button, int16_t shift, float x, float y) {
      log.push_back(what + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
                    std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
  };
  box->onMouseDown = record("down");
  box->onMouseMove = record("move");
  box->onMouseUp = record("up");
  box->mouseMove(0, 0, 30, 45);
  box->mouseDown(kLeftButton, 1, 30, 45);
  // The coordinates reach the handler as they are, neither clamped to the box nor refused, so a
  // handler has to cope with negative and very large values.
  box->mouseMove(kLeftButton, 1, 3000, -15);  // dragged beyond the box
  box->mouseUp(kRightButton, 0, 15, 15);
  EXPECT_EQ(log, (std::vector<std::string>{"move 0 0 30,45", "down 1 1 30,45", "move 1 1 3000,-15",
                                           "up 2 0 15,15"}));
}

TEST_F(PictureBoxTest, MouseDriversWithoutHandlersDoNothing) {
  box->mouseMove(0, 0, 1, 1);
  box->mouseUp(kLeftButton, 0, 1, 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(PictureBoxTest, TheMouseCannotActOnAHiddenBox) {
  box->onMouseUp = [this](int16_t, int16_t, float, float) { log.push_back("up"); };
  box->setVisible(false);
  // Hidden means an error for the caller, not a silently dropped event; the empty log shows the
  // handler did not run first.
  EXPECT_EQ(errorNumberOf([&] { box->mouseUp(kLeftButton, 0, 0, 0); }), err::kInvalidCall);
  EXPECT_EQ(errorNumberOf([&] { box->mouseMove(0, 0, 0, 0); }), err::kInvalidCall);
  EXPECT_TRUE(log.empty());
}

TEST_F(PictureBoxTest, AReleaseHandlerMayHideTheBox) {
  box->onMouseUp = [this](int16_t, int16_t, float x, float y) {
    // The pixel is read before the box hides itself, and 255 is the red one at the origin. The
    // driver must tolerate its box becoming hidden during the call.
    log.push_back(std::to_string(box->Point(x, y)));
    box->setVisible(false);
  };
  box->mouseUp(kLeftButton, 0, 0, 0);
  EXPECT_FALSE(box->Visible());
  EXPECT_EQ(log, (std::vector<std::string>{"255"}));
}

TEST_F(PictureBoxTest, ChildrenInsideFollowItsVisibility) {
  auto& close = dynamic_cast<HeadlessCommandButton&>(
      container.addCommandButton(childSpec("ccl", {2100, 0, 435, 420}), box));
  close.onClick = logs("close");
  box->setVisible(false);
  // The button keeps its own flag while its parent is hidden, which is why it can be clicked again
  // once the box returns, without being made visible itself.
  EXPECT_TRUE(close.Visible());
  EXPECT_FALSE(close.shown());
  EXPECT_EQ(errorNumberOf([&] { close.click(); }), err::kInvalidCall);
  box->setVisible(true);
  close.click();
  EXPECT_EQ(log, (std::vector<std::string>{"close"}));
}

}  // namespace
}  // namespace corvane::headless::test

#include <stdexcept>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace corvane::testing {
namespace {

struct ResizeCase {
  const char* name;
  float width, height;
  Place toolbar, box;
  bool toolbarOversize;
};

class ResizeTest : public EditorTest, public ::testing::WithParamInterface<ResizeCase> {};

// The toolbar goes across the top, the box fills the rest below it, OnResize reports the inner
// size as Singles, and a width narrower than the toolbar's 6375-twip row reports the toolbar as
// oversize.
TEST_P(ResizeTest, LaysOutTheChildrenAndReportsTheSize) {
  const ResizeCase& c = GetParam();
  events.clear();
  surface().resize(c.width, c.height);
  EXPECT_EQ(child<Control>("toolbar").place(), c.toolbar);
  EXPECT_EQ(box().place(), c.box);
  std::vector<std::string> expected{"OnResize"};
  if (c.toolbarOversize) expected.push_back("OnToolbarOversize");
  EXPECT_EQ(events.names(), expected);
  const HeardEvent& resize = events.last("OnResize");
  ASSERT_EQ(resize.args.size(), 2u);
  EXPECT_EQ(resize.args[0], Variant(c.width));
  EXPECT_EQ(resize.args[1], Variant(c.height));
}

const Place kDesignBox{240, 960, 5775, 4095};

INSTANTIATE_TEST_SUITE_P(
    Sizes, ResizeTest,
    ::testing::Values(
        ResizeCase{"DesignSize", 6705, 5835, {0, 0, 6705, 375}, {0, 375, 6705, 5460}, false},
        ResizeCase{"Smaller", 4000, 3000, {0, 0, 4000, 375}, {0, 375, 4000, 2625}, true},
        ResizeCase{
            "ExactlyTheToolbarRow", 6375, 1000, {0, 0, 6375, 375}, {0, 375, 6375, 625}, false},
        // The box rejects the negative height and stays where it was; the handling goes on.
        ResizeCase{"LowerThanTheToolbar", 4000, 200, {0, 0, 4000, 375}, kDesignBox, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, ChildrenStandAtTheirDesignPlacesUntilTheFirstResize) {
  EXPECT_EQ(child<Control>("toolbar").place(), (Place{120, 240, 6375, 375}));
  EXPECT_EQ(box().place(), (Place{240, 960, 5775, 4095}));
  EXPECT_EQ(surface().ScaleWidth(), 6705);
  EXPECT_EQ(surface().ScaleHeight(), 5835);
  EXPECT_EQ(surface().className(), "Vellora");
}

// A hidden toolbar keeps its strip: the box does not move up.
TEST_F(EditorTest, HiddenToolbarKeepsItsStrip) {
  editor->HideToolbar();
  EXPECT_FALSE(child<Control>("toolbar").Visible());
  surface().resize(4000, 3000);
  EXPECT_EQ(box().place(), (Place{0, 375, 4000, 2625}));
  editor->ShowToolbar();
  EXPECT_TRUE(child<Control>("toolbar").Visible());
  EXPECT_EQ(child<Control>("toolbar").place(), (Place{0, 0, 4000, 375}));
}

TEST_F(EditorTest, ToolbarVisibilityRaisesNoEventAndKeepsTheOpenPalette) {
  commandButton("color").click();
  events.clear();
  editor->HideToolbar();
  editor->ShowToolbar();
  EXPECT_TRUE(events.heard.empty());
  EXPECT_TRUE(pal().Visible());
}

// The sizes are copies: a handler's writes change neither the layout nor the next report.
TEST_F(EditorTest, ResizeArgumentsAreCopies) {
  events.onEvent = [](const std::string& name, auto args) {
    if (name != "OnResize") return;
    *args[0] = Variant(int32_t{1});
    *args[1] = Variant("tall");
  };
  surface().resize(5000, 4000);
  surface().resize(5000, 4000);
  EXPECT_EQ(events.last("OnResize").args,
            (std::vector<Variant>{Variant(5000.0f), Variant(4000.0f)}));
  EXPECT_EQ(box().place(), (Place{0, 375, 5000, 3625}));
}

// No error leaves the resize handling, not even one from the host's own handler.
TEST_F(EditorTest, FailureInOneResizeStepDoesNotStopTheNext) {
  events.onEvent = [](const std::string& name, auto) {
    if (name == "OnResize") throw Error(err::kInvalidCall, "host handler");
  };
  EXPECT_NO_THROW(surface().resize(4000, 3000));
  EXPECT_EQ(events.count("OnToolbarOversize"), 1);
}

// The oversize check reads the width after OnResize, whose handler may resize the control.
TEST_F(EditorTest, ToolbarOversizeSeesTheWidthAfterTheResizeHandler) {
  bool resized = false;
  events.onEvent = [&](const std::string& name, auto) {
    if (name != "OnResize" || resized) return;
    resized = true;
    surface().resize(3000, 3000);
  };
  surface().resize(6705, 5835);
  // The nested resize reports its own oversize; the outer check sees the narrower width too.
  EXPECT_EQ(events.count("OnToolbarOversize"), 2);
}

}  // namespace
}  // namespace corvane::testing

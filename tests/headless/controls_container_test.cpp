/*
 * Checks the container that holds headless controls: placing and showing children, resizing the
 * surface, finding children by name and ordering them within a parent. Each test adds children
 * through the container and then looks them up or changes them, and handlers write to the
 * fixture's log so that calls and their order can be compared. Refused calls are followed by a
 * look at the old state, since a failed call must leave places, sizes, colours and the list of
 * children as they were.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controls_fixture.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane::headless::test {
namespace {

// --- places, visibility, tool tips

TEST_F(ControlsTest, AChildStartsAsItsSpecSays) {
  // The last field of the spec is the starting visibility, so this child begins hidden.
  Control& button =
      container.addCommandButton(ChildSpec{"color", {6000, 0, 375, 375}, "Color de fuente", false});
  EXPECT_EQ(button.name(), "color");
  EXPECT_EQ(button.place(), (Place{6000, 0, 375, 375}));
  EXPECT_EQ(button.Left(), 6000);
  EXPECT_EQ(button.Width(), 375);
  EXPECT_EQ(button.ToolTipText(), "Color de fuente");
  EXPECT_FALSE(button.Visible());
  button.setToolTipText("Font colour");
  button.setVisible(true);
  EXPECT_EQ(button.ToolTipText(), "Font colour");
  EXPECT_TRUE(button.Visible());
}

// One call of Move on a frame that starts at {10, 20, 6375, 375}. An error of 0 stands for a call
// that raises nothing.
struct MoveCase {
  const char* name;
  float left, top;
  std::optional<float> width, height;
  Place expected;  // the place after the move; the start place when the move fails
  int error = 0;
};

class ControlMove : public ControlsTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(ControlMove, PlacesTheControlOrChangesNothing) {
  const MoveCase& c = GetParam();
  Control& frame = container.addFrame(childSpec("toolbar", {10, 20, 6375, 375}));
  // The arguments are checked as a whole before anything is stored: with a height of -0.5 the
  // valid left, top and width of 5 must not reach the frame either.
  EXPECT_EQ(errorNumberOf([&] { frame.Move(c.left, c.top, c.width, c.height); }), c.error);
  EXPECT_EQ(frame.place(), c.expected);
}

// An absent width or height keeps the present one, while 0 is a real size and is stored. Negative
// positions are allowed, negative sizes are not. NaN needs a case of its own because it compares
// false with everything, so a plain test for "less than zero" would let it through.
INSTANTIATE_TEST_SUITE_P(
    Moves, ControlMove,
    testing::Values(
        MoveCase{"Everything", 1, 2, 3.5f, 4, {1, 2, 3.5f, 4}},
        MoveCase{"KeepsTheHeight", 0, 0, 9000, std::nullopt, {0, 0, 9000, 375}},
        MoveCase{"KeepsBoth", 3795, 375, std::nullopt, std::nullopt, {3795, 375, 6375, 375}},
        MoveCase{"NegativePlaceIsFine", -100, -5, 0, 0, {-100, -5, 0, 0}},
        MoveCase{"NegativeWidth", 0, 0, -1, 5, {10, 20, 6375, 375}, err::kInvalidPropertyValue},
        MoveCase{"NegativeHeight", 5, 5, 5, -0.5f, {10, 20, 6375, 375}, err::kInvalidPropertyValue},
        MoveCase{"NotANumber", NAN, 0, 5, 5, {10, 20, 6375, 375}, err::kInvalidPropertyValue},
        MoveCase{
            "InfiniteWidth", 0, 0, INFINITY, 5, {10, 20, 6375, 375}, err::kInvalidPropertyValue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, ANegativeSizeInTheSpecIsRefused) {
  EXPECT_EQ(errorNumberOf([&] {
              container.addFrame(childSpec("bad", {0, 0, -1, 1}));
            }),
            err::kInvalidPropertyValue);
  // The size is checked before the child is registered, so a refused child leaves no name behind.
  EXPECT_TRUE(container.childNames().empty());
}

TEST_F(ControlsTest, AControlIsShownOnlyWhenEveryParentIsVisible) {
  Frame& outer = container.addFrame(childSpec("outer"));
  Frame& inner = container.addFrame(childSpec("inner"), &outer);
  auto& button =
      dynamic_cast<HeadlessCheckButton&>(container.addCheckButton(childSpec("b"), 0, &inner));
  EXPECT_TRUE(button.shown());
  outer.setVisible(false);
  // Visible gives the control's own flag, which hiding a parent does not touch. The shown state
  // also depends on the parents, here two levels up, so code that asks whether the user can reach
  // a control has to use shown.
  EXPECT_TRUE(button.Visible());
  EXPECT_FALSE(button.shown());
  EXPECT_EQ(button.parent(), &inner);
}

// --- the surface

TEST_F(ControlsTest, TheSurfaceStartsAtItsDesignSize) {
  EXPECT_EQ(container.className(), "Test");
  EXPECT_EQ(container.ScaleWidth(), 6375);
  EXPECT_EQ(container.ScaleHeight(), 4635);
  EXPECT_EQ(container.BackColor(), HeadlessContainer::kButtonFace);
}

TEST_F(ControlsTest, ResizeSetsTheInnerSizeBeforeNotifying) {
  // The handler reads the size from the container, not from arguments, so the log would hold the
  // old 6375x4635 if the notification ran before the new size was stored.
  container.onResize = [this] {
    log.push_back(std::to_string(int(container.ScaleWidth())) + "x" +
                  std::to_string(int(container.ScaleHeight())));
  };
  container.resize(9000, 3000);
  // Resizing to the same size notifies again; the container does not filter out repeats.
  container.resize(9000, 3000);
  EXPECT_EQ(log, (std::vector<std::string>{"9000x3000", "9000x3000"}));
}

TEST_F(ControlsTest, ABadSizeIsRefusedWithoutResize) {
  container.onResize = logs("resize");
  EXPECT_EQ(errorNumberOf([&] { container.resize(-15, 100); }), err::kInvalidPropertyValue);
  // A valid width next to a bad height must not be stored on its own, which the width check below
  // confirms.
  EXPECT_EQ(errorNumberOf([&] { container.resize(100, NAN); }), err::kInvalidPropertyValue);
  EXPECT_EQ(container.ScaleWidth(), 6375);
  EXPECT_TRUE(log.empty());
}

TEST_F(ControlsTest, InitializeRunsTheHandler) {
  container.onInitialize = logs("initialize");
  container.initialize();
  EXPECT_EQ(log, (std::vector<std::string>{"initialize"}));
}

TEST_F(ControlsTest, BackColorTakesColourValues) {
  container.setBackColor(255);
  EXPECT_EQ(container.BackColor(), 255);
  // Colour values have 24 bits, so 0xFFFFFF is the largest and this is the first one above it.
  EXPECT_EQ(errorNumberOf([&] { container.setBackColor(0x1000000); }), err::kInvalidPropertyValue);
  EXPECT_EQ(container.BackColor(), 255);
}

TEST_F(ControlsTest, PropertyPagesAreKept) {
  container.setPropertyPages({"about"});
  EXPECT_EQ(container.propertyPages(), (std::vector<std::string>{"about"}));
}

// --- children by name

TEST_F(ControlsTest, ChildrenAreFoundByNameAndKind) {
  Frame& toolbar = container.addFrame(childSpec("toolbar"));
  CheckButton& bold = container.addCheckButton(childSpec("negrita"), 2, &toolbar);
  EXPECT_EQ(&container.child<HeadlessCheckButton>("negrita"), &bold);
  EXPECT_EQ(&container.child<Control>("toolbar"), &toolbar);
  // A name that exists with another type is treated like a missing name: findChild gives null for
  // both, and child raises an error where findChild would give null.
  EXPECT_EQ(container.findChild<HeadlessComboBox>("negrita"), nullptr);
  EXPECT_EQ(container.findChild<Control>("missing"), nullptr);
  EXPECT_EQ(errorNumberOf([&] { container.child<HeadlessComboBox>("negrita"); }),
            err::kInvalidCall);
  // Names come in the order of adding, and children that lie inside a frame are listed along with
  // the top-level ones.
  EXPECT_EQ(container.childNames(), (std::vector<std::string>{"toolbar", "negrita"}));
}

TEST_F(ControlsTest, NamesAreUnique) {
  container.addFrame(childSpec("toolbar"));
  // The name must be unique across kinds too: a button cannot reuse the name of a frame.
  EXPECT_EQ(errorNumberOf([&] { container.addCommandButton(childSpec("toolbar")); }),
            err::kInvalidCall);
  EXPECT_EQ(container.childNames().size(), 1u);
}

TEST_F(ControlsTest, ChildrenLieOnlyInFramesAndPictureBoxesOfTheSameContainer) {
  CheckButton& button = container.addCheckButton(childSpec("b"), 0);
  EXPECT_EQ(errorNumberOf([&] { container.addCheckButton(childSpec("c"), 0, &button); }),
            err::kInvalidCall);
  HeadlessContainer other("Other", 100, 100);
  // A frame is a valid kind of parent, so the refusal below is due to its belonging to another
  // container.
  Frame& foreign = other.addFrame(childSpec("f"));
  EXPECT_EQ(errorNumberOf([&] { container.addFrame(childSpec("g"), &foreign); }),
            err::kInvalidCall);
  EXPECT_EQ(container.childNames(), (std::vector<std::string>{"b"}));
}

TEST_F(ControlsTest, PictureBoxesLieAboveTheirSiblings) {
  container.addFrame(childSpec("toolbar"));
  container.addPictureBox(childSpec("pal"));
  container.addRichTextBox(childSpec("rtf"));
  container.addCommandButton(childSpec("late"));
  // The order runs from bottom to top. The picture box was added second yet comes last, and even a
  // button added after it goes below it.
  EXPECT_EQ(container.stackingOrder(), (std::vector<std::string>{"toolbar", "rtf", "late", "pal"}));
  EXPECT_TRUE(container.isAboveSiblings("pal"));
  EXPECT_FALSE(container.isAboveSiblings("rtf"));
}

TEST_F(ControlsTest, StackingIsPerParent) {
  PictureBox& pal = container.addPictureBox(childSpec("pal"));
  container.addCommandButton(childSpec("ccl"), &pal);
  container.addCommandButton(childSpec("other"));
  EXPECT_EQ(container.stackingOrder(&pal), (std::vector<std::string>{"ccl"}));
  // The button is the sole child of the picture box, so it has no sibling above it. The stacking
  // of the outer level plays no part.
  EXPECT_TRUE(container.isAboveSiblings("ccl"));
  EXPECT_EQ(container.stackingOrder(), (std::vector<std::string>{"other", "pal"}));
}

TEST_F(ControlsTest, TheRichTextBoxIsAHeadlessBoxAtItsPlace) {
  RichTextBox& box = container.addRichTextBox(childSpec("rtf", {0, 375, 6375, 4260}));
  EXPECT_EQ(&container.child<HeadlessRichTextBox>("rtf"), &box);
  // The rich text box shares the container's names but is not a Control, so a search for Control
  // misses it. Code that walks the children as controls must handle it separately.
  EXPECT_EQ(container.findChild<Control>("rtf"), nullptr);
  EXPECT_EQ(box.place(), (Place{0, 375, 6375, 4260}));
  box.setText("hello");
  EXPECT_EQ(container.child<RichTextBox>("rtf").Text(), "hello");
  // The size rule for controls holds for this box as well, although it is added as a different
  // type.
  EXPECT_EQ(errorNumberOf([&] {
              container.addRichTextBox(childSpec("bad", {0, 0, 1, -1}));
            }),
            err::kInvalidPropertyValue);
}

}  // namespace
}  // namespace corvane::headless::test

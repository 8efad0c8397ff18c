/*
 * Checks how the headless check, option and command buttons react to clicks and property writes:
 * the value that results, whether onClick runs, and the error number a refusal raises. Buttons
 * come from the fixture's container and are cast to their headless class where a test needs
 * click() or other members of that class. Handlers mostly append to the fixture's log, so its
 * entries show which notifications ran and in what order. The option button tests add a frame, so
 * that two independent groups exist side by side.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace corvane::headless::test {
namespace {

// --- check button

struct CheckClickCase {
  const char* name;
  int16_t before;
  int16_t after;
};

class CheckButtonClick : public ControlsTest, public testing::WithParamInterface<CheckClickCase> {};

TEST_P(CheckButtonClick, FollowsThePlatformRuleThenNotifies) {
  // A dynamic_cast to a reference throws std::bad_cast if the container made another class, so the
  // test fails here instead of going on with a wrong object.
  auto& button = dynamic_cast<HeadlessCheckButton&>(
      container.addCheckButton(childSpec("negrita"), GetParam().before));
  // No check button can hold -1, so a handler that never ran shows up as a mismatch below.
  int16_t seen = -1;
  button.onClick = [&] { seen = button.Value(); };
  button.click();
  EXPECT_EQ(button.Value(), GetParam().after);
  EXPECT_EQ(seen, GetParam().after) << "the handler must see the value after the click";
}

// Grey is not part of a cycle: a click takes 2 to 1, and the next one would take 1 to 0, so
// clicking never leads back to 2.
INSTANTIATE_TEST_SUITE_P(Values, CheckButtonClick,
                         testing::Values(CheckClickCase{"ClearBecomesSet", 0, 1},
                                         CheckClickCase{"SetBecomesClear", 1, 0},
                                         CheckClickCase{"GreyBecomesSet", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, CheckButtonWritesNotifyOnlyWhenTheValueChanges) {
  CheckButton& button = container.addCheckButton(childSpec("cursiva"), 0);
  button.onClick = logs("click");
  // This write equals the initial value and stays silent. The writes 0 to 2 and 2 to 1 below are
  // real changes, which makes two log entries.
  button.setValue(0);
  EXPECT_TRUE(log.empty());
  button.setValue(2);
  button.setValue(1);
  EXPECT_EQ(button.Value(), 1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ControlsTest, CheckButtonRefusesValuesOtherThanZeroToTwo) {
  CheckButton& button = container.addCheckButton(childSpec("tachado"), 1);
  button.onClick = logs("click");
  EXPECT_EQ(errorNumberOf([&] { button.setValue(3); }), err::kInvalidPropertyValue);
  EXPECT_EQ(errorNumberOf([&] { button.setValue(-1); }), err::kInvalidPropertyValue);
  EXPECT_EQ(button.Value(), 1);
  EXPECT_TRUE(log.empty());
  // A bad initial value fails the creation itself, and the container must not keep a half-made
  // child under that name.
  EXPECT_EQ(errorNumberOf([&] { container.addCheckButton(childSpec("bad"), 5); }),
            err::kInvalidPropertyValue);
  EXPECT_EQ(container.findChild<Control>("bad"), nullptr);
}

TEST_F(ControlsTest, ButtonsKeepTheirPictures) {
  const Image picture(16, 16, opaqueRgb(0x123456));
  auto& check = dynamic_cast<HeadlessCheckButton&>(container.addCheckButton(childSpec("a"), 0));
  auto& option =
      dynamic_cast<HeadlessOptionButton&>(container.addOptionButton(childSpec("b"), false));
  auto& command = dynamic_cast<HeadlessCommandButton&>(container.addCommandButton(childSpec("c")));
  check.setPicture(picture);
  option.setPicture(picture);
  command.setPicture(picture);
  EXPECT_EQ(check.picture(), picture);
  EXPECT_EQ(option.picture(), picture);
  EXPECT_EQ(command.picture(), picture);
}

// --- option buttons

class OptionGroups : public ControlsTest {
 protected:
  // Left and outside both start chosen, which is possible only because their parents differ. A
  // choice that leaked out of the toolbar would clear the last entry of values().
  void SetUp() override {
    toolbar = &container.addFrame(childSpec("toolbar", {0, 0, 6375, 375}));
    left = &option("izquierda", true, toolbar);
    centre = &option("centrada", false, toolbar);
    right = &option("derecha", false, toolbar);
    outside = &option("outside", true, nullptr);
  }
  HeadlessOptionButton& option(const std::string& name, bool chosen, Control* parent) {
    auto& button = dynamic_cast<HeadlessOptionButton&>(
        container.addOptionButton(childSpec(name), chosen, parent));
    // The handler is attached after the button exists, so the log cannot show a notification
    // raised during creation.
    button.onClick = logs(name);
    return button;
  }
  std::vector<bool> values() const {
    return {left->Value(), centre->Value(), right->Value(), outside->Value()};
  }

  Frame* toolbar = nullptr;
  HeadlessOptionButton* left = nullptr;
  HeadlessOptionButton* centre = nullptr;
  HeadlessOptionButton* right = nullptr;
  HeadlessOptionButton* outside = nullptr;
};

// Left loses the choice without a log entry of its own: only the clicked button notifies.
TEST_F(OptionGroups, AClickChoosesOneOfItsParentsGroupOnly) {
  centre->click();
  EXPECT_EQ(values(), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(log, (std::vector<std::string>{"centrada"}));
}

// A click notifies even though the value stays true, unlike a check button write that changes
// nothing.
TEST_F(OptionGroups, ClickingTheChosenButtonNotifiesAgain) {
  left->click();
  left->click();
  EXPECT_EQ(log, (std::vector<std::string>{"izquierda", "izquierda"}));
  EXPECT_TRUE(left->Value());
}

TEST_F(OptionGroups, TheHandlerSeesTheGroupAfterTheChoice) {
  // Replaces the logging handler from option(), so the log holds just what this one saw. Left must
  // already be cleared when it runs.
  right->onClick = [&] { log.push_back(left->Value() ? "left still set" : "left cleared"); };
  right->click();
  EXPECT_EQ(log, (std::vector<std::string>{"left cleared"}));
}

TEST_F(OptionGroups, WritingTrueChoosesAndNotifiesWritingFalseOnlyClears) {
  right->setValue(true);
  EXPECT_EQ(values(), (std::vector<bool>{false, false, true, true}));
  // Clearing the chosen button picks no substitute, so the toolbar group is left with no choice,
  // and the log keeps its single entry from the write of true.
  right->setValue(false);
  EXPECT_EQ(values(), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(log, (std::vector<std::string>{"derecha"}));
}

TEST_F(OptionGroups, ANewChosenButtonTakesTheChoiceOver) {
  HeadlessOptionButton& extra = option("extra", true, toolbar);
  EXPECT_TRUE(extra.Value());
  EXPECT_FALSE(left->Value());
  EXPECT_TRUE(outside->Value());
  // The new button had no handler while it was created, so the empty log speaks for left: losing
  // the choice raised no click.
  EXPECT_TRUE(log.empty());
}

TEST_F(OptionGroups, TheUserCannotClickInsideAHiddenFrame) {
  // Only the frame is hidden, not the button, so click() has to take the parent's visibility into
  // account.
  toolbar->setVisible(false);
  EXPECT_EQ(errorNumberOf([&] { centre->click(); }), err::kInvalidCall);
  EXPECT_TRUE(left->Value());
  EXPECT_TRUE(log.empty());
  // A program write still works while hidden.
  centre->setValue(true);
  EXPECT_TRUE(centre->Value());
}

// --- command button

TEST_F(ControlsTest, CommandButtonClickNotifies) {
  auto& button =
      dynamic_cast<HeadlessCommandButton&>(container.addCommandButton(childSpec("color")));
  button.onClick = logs("color");
  button.click();
  button.click();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ControlsTest, CommandButtonShowsTheButtonFaceUntilAColourIsSet) {
  CommandButton& button = container.addCommandButton(childSpec("color"));
  EXPECT_EQ(button.BackColor(), HeadlessCommandButton::kButtonFace);
  button.setBackColor(255);
  EXPECT_EQ(button.BackColor(), 255);
  // The highest colour accepted; one more, 0x1000000, is refused in the next test.
  button.setBackColor(0xFFFFFF);
  EXPECT_EQ(button.BackColor(), 0xFFFFFF);
}

TEST_F(ControlsTest, CommandButtonRefusesValuesThatAreNoColour) {
  CommandButton& button = container.addCommandButton(childSpec("ccl"));
  button.setBackColor(0x808080);
  // One below the range, one above it and the largest int32_t. The colour set before must survive
  // all three refusals.
  for (int32_t bad : {-1, 0x1000000, 0x7FFFFFFF}) {
    EXPECT_EQ(errorNumberOf([&] { button.setBackColor(bad); }), err::kInvalidPropertyValue) << bad;
  }
  EXPECT_EQ(button.BackColor(), 0x808080);
}

TEST_F(ControlsTest, CommandButtonKeepsCaptionAndCaptionFont) {
  auto& button = dynamic_cast<HeadlessCommandButton&>(container.addCommandButton(childSpec("ccl")));
  EXPECT_EQ(button.captionFont().name, "MS Sans Serif");
  button.setCaption("X");
  button.setCaptionFont(CaptionFont{"MS Sans Serif", 18, true});
  EXPECT_EQ(button.Caption(), "X");
  EXPECT_EQ(button.captionFont().size, 18);
  EXPECT_TRUE(button.captionFont().bold);
  // A size of 0 is refused before it is stored, so the size still reads 18 afterwards.
  EXPECT_EQ(errorNumberOf([&] {
              button.setCaptionFont(CaptionFont{"Arial", 0, false});
            }),
            err::kInvalidPropertyValue);
  EXPECT_EQ(button.captionFont().size, 18);
}

TEST_F(ControlsTest, AHiddenCommandButtonCannotBeClicked) {
  auto& button = dynamic_cast<HeadlessCommandButton&>(container.addCommandButton(childSpec("ccl")));
  button.onClick = logs("click");
  button.setVisible(false);
  EXPECT_EQ(errorNumberOf([&] { button.click(); }), err::kInvalidCall);
  EXPECT_TRUE(log.empty());
}

TEST_F(ControlsTest, AHandlerMayReplaceItselfWhileItRuns) {
  auto& button =
      dynamic_cast<HeadlessCommandButton&>(container.addCommandButton(childSpec("once")));
  // The handler overwrites the member it was called through, so click() has to keep the running
  // callable alive until it returns. The new handler first runs on the second click.
  button.onClick = [&] {
    log.push_back("first");
    button.onClick = logs("second");
  };
  button.click();
  button.click();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ControlsTest, AnErrorInAHandlerReachesTheDriver) {
  auto& button = dynamic_cast<HeadlessCheckButton&>(container.addCheckButton(childSpec("b"), 0));
  button.onClick = [] { throw Error(err::kInvalidPropertyValue, "the box refused"); };
  EXPECT_EQ(errorNumberOf([&] { button.click(); }), err::kInvalidPropertyValue);
  // The value changes before the handler runs and is not rolled back when the handler throws, so 0
  // has become 1 although click() failed.
  EXPECT_EQ(button.Value(), 1);
}

}  // namespace
}  // namespace corvane::headless::test

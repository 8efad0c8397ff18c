/*
 * Checks how a headless combo box keeps its chosen index and its text in step, and when it calls
 * the click handler. The fixture fills a fresh box with three entries and logs the index that the
 * handler reads back, so a log line proves both that a click came and that the choice was stored
 * before it. Program writes and user choices are driven separately, because an unknown text clears
 * the choice in the first case and raises an error in the second.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace corvane::headless::test {
namespace {

class ComboBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    // The container hands back the general interface. Casting a reference, not a pointer, makes a
    // wrong type throw here instead of leaving null for the tests.
    box = &dynamic_cast<HeadlessComboBox&>(container.addComboBox(childSpec("tamanos")));
    for (const char* item : {"1 (8 pts)", "2 (10 pts)", "3 (12 pts)"}) box->AddItem(item);
    box->onClick = [this] { log.push_back("click " + std::to_string(box->ListIndex())); };
  }
  HeadlessComboBox* box = nullptr;
};

TEST_F(ComboBoxTest, StartsWithNothingChosen) {
  EXPECT_EQ(box->ListCount(), 3);
  EXPECT_EQ(box->ListIndex(), -1);
  EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(box->List(0), "1 (8 pts)");
  EXPECT_EQ(box->List(2), "3 (12 pts)");
}

TEST_F(ComboBoxTest, WritingTheListIndexChoosesAndNotifiesEveryTime) {
  box->setListIndex(1);
  box->setListIndex(1);
  box->setListIndex(-1);
  EXPECT_EQ(log, (std::vector<std::string>{"click 1", "click 1", "click -1"}));
  EXPECT_EQ(box->Text(), "");
}

TEST_F(ComboBoxTest, AListIndexOutsideTheListFailsAndKeepsTheChoice) {
  box->setListIndex(2);
  log.clear();
  // With three entries the valid indexes run from -1 to 2, so -2 and 3 are the nearest values
  // outside on each side.
  for (int32_t bad : {-2, 3, 1000}) {
    EXPECT_EQ(errorNumberOf([&] { box->setListIndex(bad); }), err::kInvalidPropertyValue) << bad;
  }
  EXPECT_EQ(box->ListIndex(), 2);
  EXPECT_TRUE(log.empty());
}

TEST_F(ComboBoxTest, AnEntryOutsideTheListIsABadIndex) {
  // Here -1 is an error, although ListIndex accepts it as "nothing chosen".
  EXPECT_EQ(errorNumberOf([&] { (void)box->List(-1); }), err::kInvalidPropertyIndex);
  EXPECT_EQ(errorNumberOf([&] { (void)box->List(3); }), err::kInvalidPropertyIndex);
}

TEST_F(ComboBoxTest, WritingTheTextOfAnEntryChoosesItAndNotifies) {
  box->setText("2 (10 pts)");
  EXPECT_EQ(box->ListIndex(), 1);
  EXPECT_EQ(box->Text(), "2 (10 pts)");
  EXPECT_EQ(log, (std::vector<std::string>{"click 1"}));
}

TEST_F(ComboBoxTest, TextMatchesIgnoringLetterCaseWhenNoEntryIsExact) {
  box->AddItem("Arial");
  box->AddItem("arial");
  // The entries sit at 3 and 4. An exact match wins over an earlier one that differs in case, so
  // this gives 4; "ARIAL" matches neither exactly and takes the first, 3.
  box->setText("arial");
  EXPECT_EQ(box->ListIndex(), 4);
  box->setText("ARIAL");
  EXPECT_EQ(box->ListIndex(), 3);
  EXPECT_EQ(box->Text(), "Arial");
}

TEST_F(ComboBoxTest, ATextNoEntryHasChoosesNothingWithoutAClick) {
  box->setListIndex(0);
  log.clear();
  box->setText("4 (14 pts)");
  EXPECT_EQ(box->ListIndex(), -1);
  EXPECT_EQ(box->Text(), "");
  EXPECT_TRUE(log.empty());
}

TEST_F(ComboBoxTest, TheUserChoosesByIndexOrText) {
  box->choose(2);
  box->choose(std::string("1 (8 pts)"));
  EXPECT_EQ(log, (std::vector<std::string>{"click 2", "click 0"}));
  EXPECT_EQ(errorNumberOf([&] { box->choose(-1); }), err::kInvalidPropertyValue);
  EXPECT_EQ(errorNumberOf([&] { box->choose(std::string("none")); }), err::kInvalidPropertyValue);
  EXPECT_EQ(box->ListIndex(), 0);
}

TEST_F(ComboBoxTest, TheUserCannotChooseInAHiddenBox) {
  box->setVisible(false);
  EXPECT_EQ(errorNumberOf([&] { box->choose(1); }), err::kInvalidCall);
  EXPECT_EQ(box->ListIndex(), -1);
}

TEST_F(ComboBoxTest, AHandlerCanReadTheChoice) {
  box->onClick = [this] { log.push_back(box->List(box->ListIndex()) + "|" + box->Text()); };
  box->choose(1);
  EXPECT_EQ(log, (std::vector<std::string>{"2 (10 pts)|2 (10 pts)"}));
}

}  // namespace
}  // namespace corvane::headless::test

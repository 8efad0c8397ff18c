#include <string>
#include <vector>

#include "editor_fixture.h"

namespace corvane::testing {
namespace {

// The host's handler stores another code in KeyCode: the box processes that one.
TEST_F(EditorTest, KeyPressHandlerReplacesTheTypedKey) {
  events.onEvent = [](const std::string& name, auto args) {
    if (name == "OnEditBoxKeyPress" && args[0]->equalsNumber('a')) *args[0] = Variant(int16_t{'B'});
  };
  box().typeText("xay");
  EXPECT_EQ(editor->GetPlainText(), Variant("xBy"));
  EXPECT_EQ(events.last("OnEditBoxKeyPress").args.at(0), Variant(int16_t{'y'}));
}

TEST_F(EditorTest, KeyPressHandlerCanSwallowTheKey) {
  events.onEvent = [](const std::string& name, auto args) {
    if (name == "OnEditBoxKeyPress") *args[0] = Variant(int16_t{0});
  };
  box().typeText("abc");
  EXPECT_EQ(editor->GetPlainText(), Variant(""));
}

// A key code that is no 16-bit number is an error, not a silent change of the key.
TEST_F(EditorTest, KeyPressHandlerStoringTextFails) {
  events.onEvent = [](const std::string& name, auto args) {
    if (name == "OnEditBoxKeyPress") *args[0] = Variant("not a key");
  };
  EXPECT_RUNTIME_ERROR(box().type(U'a'), err::kTypeMismatch);
  EXPECT_EQ(editor->GetPlainText(), Variant(""));
}

// The selection is read when the notification arrives.
TEST_F(EditorTest, SelectionChangeReportsTheBoxsSelection) {
  editor->SetPlainText("abcdef");
  events.clear();
  box().select(1, 4);
  EXPECT_EQ(events.last("OnEditBoxSelectChange").args,
            (std::vector<Variant>{Variant(int32_t{1}), Variant(int32_t{4})}));
}

TEST_F(EditorTest, BoxNotificationsAreRelayedOneEventEach) {
  events.clear();
  box().click();
  box().mouseDown(kLeftButton, 0, 30, 45);
  box().mouseMove(kLeftButton, 0, 60, 75);
  box().mouseUp(kRightButton, 1, 90, 105);
  EXPECT_EQ(events.names(), (std::vector<std::string>{"OnEditBoxClick", "OnEditBoxMouseDown",
                                                      "OnEditBoxMouseMove", "OnEditBoxMouseUp"}));
  EXPECT_EQ(events.last("OnEditBoxMouseUp").args,
            (std::vector<Variant>{Variant(90.0f), Variant(105.0f)}));
}

TEST_F(EditorTest, TextChangeIsRelayed) {
  events.clear();
  box().typeText("a");
  EXPECT_EQ(events.count("OnEditBoxChange"), 1);
}

}  // namespace
}  // namespace corvane::testing

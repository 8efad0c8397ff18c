#include <functional>
#include <string>

#include "editor_fixture.h"

namespace corvane::testing {
namespace {

// One row of the toolbar's handler table: what the user does, the attribute of the selection
// that must read `expected` afterwards, whether the handler gives the focus back to the box,
// and the event it raises with its argument (Empty for an event without arguments).
struct HandlerCase {
  const char* name;
  std::function<void(EditorTest&)> act;
  std::function<Variant(RichTextBox&)> attribute;
  Variant expected;
  bool givesFocusBack;
  const char* event;
  Variant eventArgument;
};

class ToolbarHandlerTest : public EditorTest, public ::testing::WithParamInterface<HandlerCase> {
 public:
  void click(const char* name) {
    if (auto* check = surface().findChild<headless::HeadlessCheckButton>(name))
      check->click();
    else
      optionButton(name).click();
  }
};

Variant boolean(bool value) {
  return Variant::boolean(value);
}

std::function<void(EditorTest&)> clicking(const char* name) {
  return [name](EditorTest& test) { static_cast<ToolbarHandlerTest&>(test).click(name); };
}

const HandlerCase kHandlerCases[] = {
    // negrita starts grey; the click rule makes it set, and that value is written.
    {"BoldFromGrey",
     clicking("negrita"),
     [](RichTextBox& b) { return b.SelBold(); },
     boolean(true),
     true,
     "OnBoldClick",
     {}},
    {"Italic",
     clicking("cursiva"),
     [](RichTextBox& b) { return b.SelItalic(); },
     boolean(true),
     true,
     "OnItalicClick",
     {}},
    {"Underline",
     clicking("subrayado"),
     [](RichTextBox& b) { return b.SelUnderline(); },
     boolean(true),
     true,
     "OnUnderlineClick",
     {}},
    {"StrikeThru",
     clicking("tachado"),
     [](RichTextBox& b) { return b.SelStrikeThru(); },
     boolean(true),
     true,
     "OnStrikeThruClick",
     {}},
    {"BulletsKeepFocus",
     clicking("bolos"),
     [](RichTextBox& b) { return b.SelBullet(); },
     boolean(true),
     false,
     "OnBulletsClick",
     {}},
    // A grey value written by program is written unchanged and switches the attribute on.
    {"GreyValueSwitchesOn",
     [](EditorTest& t) { static_cast<ToolbarHandlerTest&>(t).checkButton("cursiva").setValue(2); },
     [](RichTextBox& b) { return b.SelItalic(); },
     boolean(true),
     true,
     "OnItalicClick",
     {}},
    {"CentreWritesTwoReportsOne", clicking("centrada"),
     [](RichTextBox& b) { return b.SelAlignment(); }, Variant(int32_t{kAlignCenter}), true,
     "OnAlignmentChange", Variant(int16_t{1})},
    {"RightWritesOneReportsTwo", clicking("derecha"),
     [](RichTextBox& b) { return b.SelAlignment(); }, Variant(int32_t{kAlignRight}), true,
     "OnAlignmentChange", Variant(int16_t{2})},
    {"LeftWritesZeroReportsZero",
     [](EditorTest& t) {
       auto& test = static_cast<ToolbarHandlerTest&>(t);
       test.click("derecha");
       test.click("izquierda");
     },
     [](RichTextBox& b) { return b.SelAlignment(); }, Variant(int32_t{kAlignLeft}), true,
     "OnAlignmentChange", Variant(int16_t{0})},
    {"FontName",
     [](EditorTest& t) { static_cast<ToolbarHandlerTest&>(t).comboBox("fuentes").choose("Arial"); },
     [](RichTextBox& b) { return b.SelFontName(); }, Variant("Arial"), true, "OnFontChange",
     Variant("Arial")},
    {"SizeFromIndexNotLabel",
     [](EditorTest& t) { static_cast<ToolbarHandlerTest&>(t).comboBox("tamanos").choose(6); },
     [](RichTextBox& b) { return b.SelFontSize(); }, Variant(22.0f), false, "OnFontSizeChange",
     Variant(int16_t{6})},
};

TEST_P(ToolbarHandlerTest, WritesTheValueRaisesTheEventAndHandlesTheFocus) {
  const HandlerCase& c = GetParam();
  editor->SetPlainText("abcdef");
  editor->SelectText(1, 3);
  const int focusBefore = focusCount();
  events.clear();

  c.act(*this);

  EXPECT_EQ(c.attribute(box()), c.expected);
  ASSERT_GE(events.count(c.event), 1);
  const HeardEvent& heard = events.last(c.event);
  if (c.eventArgument.isEmpty()) {
    EXPECT_TRUE(heard.args.empty());
  } else {
    ASSERT_EQ(heard.args.size(), 1u);
    EXPECT_EQ(heard.args[0], c.eventArgument);
  }
  EXPECT_EQ(focusCount() > focusBefore, c.givesFocusBack);
}

INSTANTIATE_TEST_SUITE_P(Handlers, ToolbarHandlerTest, ::testing::ValuesIn(kHandlerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, SecondBoldClickClearsTheSelectionsBold) {
  editor->SetPlainText("abc");
  editor->SelectText(0, 3);
  checkButton("negrita").click();
  checkButton("negrita").click();
  EXPECT_EQ(checkButton("negrita").Value(), 0);
  EXPECT_EQ(box().SelBold(), Variant::boolean(false));
}

// The size labels are display text only: 10 to 22 points in steps of 2.
TEST_F(EditorTest, SizeListAppliesTwoPointStepsFromTen) {
  editor->SetPlainText("abc");
  editor->SelectText(0, 3);
  for (int32_t index = 0; index < 7; ++index) {
    comboBox("tamanos").choose(index);
    EXPECT_EQ(box().SelFontSize(), Variant(float(10 + 2 * index))) << "index " << index;
  }
}

// The focus goes back to the box after OnFontChange, so the host's handler runs before it.
TEST_F(EditorTest, FontChoiceGivesTheFocusBackAfterTheEvent) {
  int focusInHandler = -1;
  events.onEvent = [&](const std::string& name, auto) {
    if (name == "OnFontChange") focusInHandler = focusCount();
  };
  const int focusBefore = focusCount();
  comboBox("fuentes").choose("Verdana");
  EXPECT_EQ(focusInHandler, focusBefore);
  EXPECT_GT(focusCount(), focusBefore);
}

// Check buttons give the focus back before their event.
TEST_F(EditorTest, CheckButtonGivesTheFocusBackBeforeTheEvent) {
  int focusInHandler = -1;
  events.onEvent = [&](const std::string& name, auto) {
    if (name == "OnItalicClick") focusInHandler = focusCount();
  };
  const int focusBefore = focusCount();
  checkButton("cursiva").click();
  EXPECT_GT(focusInHandler, focusBefore);
}

// The toolbar never follows the text: moving into bold text leaves the buttons as they were.
TEST_F(EditorTest, ToolbarDoesNotFollowTheSelection) {
  editor->SetPlainText("abc");
  editor->SelectText(0, 1);
  box().setSelBold(Variant::boolean(true));
  editor->SelectText(0, 1);
  EXPECT_EQ(checkButton("negrita").Value(), 2);
  EXPECT_EQ(checkButton("cursiva").Value(), 0);
}

// A rejected value ends the handler before its event.
TEST_F(EditorTest, RejectedFontSkipsTheEvent) {
  comboBox("fuentes").AddItem("Bad\x01Name");
  events.clear();
  EXPECT_RUNTIME_ERROR(comboBox("fuentes").choose("Bad\x01Name"), err::kInvalidPropertyValue);
  EXPECT_EQ(events.count("OnFontChange"), 0);
}

}  // namespace
}  // namespace corvane::testing

// The six events, relayed from the box's notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source_box_fixture.h"

namespace corvane::testing {
namespace {

// Records the events it hears as text, with the mouse coordinates.
class RecordingEvents : public HTMLTextBoxEvents {
 public:
  std::vector<std::string> heard;
  // Runs inside OnKeyPress, so a test can look at the control at the moment of the event. When
  // empty it is skipped.
  std::function<void()> onKeyPress;

  void OnChange() override { heard.push_back("OnChange"); }
  void OnKeyPress() override {
    heard.push_back("OnKeyPress");
    if (onKeyPress) onKeyPress();
  }
  void OnMouseMove(Variant& X, Variant& Y) override { heard.push_back(mouse("OnMouseMove", X, Y)); }
  void OnClick() override { heard.push_back("OnClick"); }
  void OnMouseDown(Variant& X, Variant& Y) override { heard.push_back(mouse("OnMouseDown", X, Y)); }
  void OnMouseUp(Variant& X, Variant& Y) override { heard.push_back(mouse("OnMouseUp", X, Y)); }

 private:
  // Turns a mouse event into one comparable string: 15 and 30.5 become "OnMouseDown 15 30.5". The
  // type checks use EXPECT because ASSERT can't be used in a function that returns a value.
  static std::string mouse(const char* name, const Variant& x, const Variant& y) {
    EXPECT_EQ(x.type(), VarType::Single);
    EXPECT_EQ(y.type(), VarType::Single);
    return std::string(name) + " " + x.toText() + " " + y.toText();
  }
};

class SourceBoxEventsTest : public SourceBoxTest {
 protected:
  // By the time this body runs, the base fixture's control and the events member are both
  // constructed.
  SourceBoxEventsTest() { control.connect(&events); }
  RecordingEvents events;
};

TEST_F(SourceBoxEventsTest, RelaysTheUsersActions) {
  box().type(U'a');
  box().mouseDown(kLeftButton, 0, 15, 30.5f);
  box().mouseMove(kLeftButton, 0, 45, 60);
  box().mouseUp(kLeftButton, 0, 45, 60);
  box().click();
  // Typing raises two events, the key press before the change it causes.
  EXPECT_EQ(events.heard,
            (std::vector<std::string>{"OnKeyPress", "OnChange", "OnMouseDown 15 30.5",
                                      "OnMouseMove 45 60", "OnMouseUp 45 60", "OnClick"}));
}

TEST_F(SourceBoxEventsTest, KeyPressIsRaisedAfterTheTypingRule) {
  int32_t insertionColor = -1;
  // Reads the insertion colour from within the event. Finding the tag colour there proves that the
  // typing rule ran first.
  events.onKeyPress = [&] { insertionColor = control.box().SelColor().toColor(); };
  box().type(U'<');
  EXPECT_EQ(insertionColor, kTagColor);
  EXPECT_EQ(stylePicture(), "T");
}

TEST_F(SourceBoxEventsTest, FormattingByAPassRaisesNoChange) {
  control.box().setText("<b>");
  // Drops whatever setting the text raised, so that what is heard next comes from the pass.
  events.heard.clear();
  control.PaintCode();
  EXPECT_TRUE(events.heard.empty());
}

TEST_F(SourceBoxEventsTest, ConstructorConnectsTheGivenEvents) {
  headless::HeadlessHost fresh;
  RecordingEvents other;
  HTMLTextBox created(fresh, &other);
  // Sets the text and paints it, yet one OnChange is expected: the text counts as a change, the
  // formatting does not.
  created.SetHTMLCode("x");
  EXPECT_EQ(other.heard, std::vector<std::string>{"OnChange"});
}

TEST_F(SourceBoxEventsTest, DisconnectedEventsHearNothing) {
  control.disconnect(&events);
  box().type(U'a');
  EXPECT_TRUE(events.heard.empty());
}

TEST_F(SourceBoxEventsTest, GenericHandlerHearsEventsByMemberId) {
  struct Heard {
    int32_t id;
    std::string name;
    std::vector<Variant> args;
  };
  std::vector<Heard> heard;
  // The arguments arrive as pointers to Variants, so the handler stores copies that are still
  // valid after the event.
  control.connectGeneric([&](int32_t id, std::string_view name, std::span<Variant* const> args) {
    Heard h{id, std::string(name), {}};
    for (Variant* arg : args) h.args.push_back(*arg);
    heard.push_back(h);
  });
  box().type(U'a');
  box().mouseMove(0, 0, 1, 2);
  box().click();
  box().mouseDown(kLeftButton, 0, 3, 4);
  box().mouseUp(kLeftButton, 0, 5, 6);
  ASSERT_EQ(heard.size(), 6u);
  // The ids belong to the events, not to the order of arrival: typing gives 2 and then 1.
  const std::pair<int32_t, const char*> expected[] = {{2, "OnKeyPress"},  {1, "OnChange"},
                                                      {3, "OnMouseMove"}, {4, "OnClick"},
                                                      {5, "OnMouseDown"}, {6, "OnMouseUp"}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(heard[i].id, expected[i].first);
    EXPECT_EQ(heard[i].name, expected[i].second);
  }
  // Entry 0 is the key press, which has no arguments. Entry 5 is the mouse release, with X before
  // Y as Single values.
  EXPECT_TRUE(heard[0].args.empty());
  EXPECT_EQ(heard[5].args, (std::vector<Variant>{Variant(5.0f), Variant(6.0f)}));
}

}  // namespace
}  // namespace corvane::testing

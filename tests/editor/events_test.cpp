/*
 * Checks the table of event names and the two ways of hearing events: the recorder's virtual
 * functions and a generic handler that gets an id, a name and the arguments. The main test works
 * the controls and state commands with both attached, then compares the two records entry by
 * entry. The last one disconnects the recorder and expects silence.
 */
#include <set>
#include <string>
#include <vector>

#include "core/gcc_false_positives.h"
#include "editor_fixture.h"

namespace corvane::testing {
namespace {

TEST(VelloraEventNames, NameEveryMemberIdOnce) {
  std::set<std::string_view> names;
  for (int32_t id = 1; id <= VelloraEvents::kEventCount; ++id) {
    EXPECT_FALSE(VelloraEvents::name(id).empty()) << id;
    // The set drops repeated names, so a name used for two ids would leave fewer than 27. The ids
    // just outside the range, 0 and 28, have an empty name.
    names.insert(VelloraEvents::name(id));
  }
  EXPECT_EQ(names.size(), 27u);
  EXPECT_EQ(VelloraEvents::name(VelloraEvents::kOnColorClick), "OnColorClick");
  EXPECT_EQ(VelloraEvents::name(VelloraEvents::kOnEditBoxKeyPress), "OnEditBoxKeyPress");
  EXPECT_EQ(VelloraEvents::name(VelloraEvents::kOnOpenStateEnd), "OnOpenStateEnd");
  EXPECT_EQ(VelloraEvents::name(0), "");
  EXPECT_EQ(VelloraEvents::name(28), "");
}

// Every event reaches a generic handler under the id and name of the virtual function that
// heard it, with the same arguments.
TEST_F(EditorTest, GenericHandlersHearEveryEventUnderItsMemberId) {
  std::vector<std::string> generic;
  editor->connectGeneric([&](int32_t id, std::string_view name, std::span<Variant* const> args) {
    EXPECT_EQ(VelloraEvents::name(id), name);
    std::string entry(name);
    CORVANE_GCC_RESTRICT_FALSE_POSITIVE_BEGIN
    for (const Variant* arg : args) entry += " " + arg->toText();
    CORVANE_GCC_RESTRICT_FALSE_POSITIVE_END
    generic.push_back(entry);
  });
  // The recorder has listened since the editor's creation, the generic handler only from here on.
  // Without clearing, the records could differ from the start.
  events.clear();
  editor->SetPlainText("abc");
  // 4000 is narrower than the toolbar's 6375 twips, so this raises the oversize event as well.
  surface().resize(4000, 5835);
  commandButton("color").click();
  pal().mouseUp(kLeftButton, 0, 100, 100);
  commandButton("color").click();
  commandButton("ccl").click();
  for (const char* name : {"negrita", "cursiva", "subrayado", "tachado", "bolos"})
    checkButton(name).click();
  optionButton("centrada").click();
  comboBox("fuentes").choose(0);
  comboBox("tamanos").choose(1);
  box().click();
  box().typeText("x");
  editor->SaveState();
  editor->OpenState();
  editor->GetHTMLCode();

  std::vector<std::string> virtuals;
  for (const HeardEvent& event : events.heard) {
    std::string entry = event.name;
    CORVANE_GCC_RESTRICT_FALSE_POSITIVE_BEGIN
    for (const Variant& arg : event.args) entry += " " + arg.toText();
    CORVANE_GCC_RESTRICT_FALSE_POSITIVE_END
    virtuals.push_back(entry);
  }
  EXPECT_EQ(generic, virtuals);
  const auto names = events.names();
  const std::set<std::string> distinct(names.begin(), names.end());
  // Two empty records would also be equal, so this makes sure that the steps above raised a wide
  // range of events.
  EXPECT_GE(distinct.size(), 20u);
}

TEST_F(EditorTest, DisconnectedEventsHearNothing) {
  editor->disconnect(&events);
  events.clear();
  checkButton("cursiva").click();
  EXPECT_TRUE(events.heard.empty());
}

}  // namespace
}  // namespace corvane::testing

// The editor hears its box only while someone hears the editor. A listener that connects
// later, a generic handler alone, or one that connects during an export's yield hears the box's
// notifications from then on, as one connected from the start does.
#include <string>
#include <utility>
#include <vector>

#include "editor_fixture.h"

namespace corvane::testing {
namespace {

using Heard = std::vector<std::pair<std::string, std::vector<Variant>>>;

// The events from index `first` on, names and arguments, but for the times of day.
Heard withoutTimes(const std::vector<HeardEvent>& heard, size_t first = 0) {
  Heard out;
  for (size_t i = first; i < heard.size(); ++i) {
    const bool time = heard[i].name == "RTF2HTMLStart" || heard[i].name == "RTF2HTMLEnd";
    out.emplace_back(heard[i].name, time ? std::vector<Variant>{} : heard[i].args);
  }
  return out;
}

// The index just after the first event named `name`.
size_t after(const std::vector<HeardEvent>& heard, const std::string& name) {
  for (size_t i = 0; i < heard.size(); ++i) {
    if (heard[i].name == name) return i + 1;
  }
  return heard.size();
}

TEST_F(EditorTest, AListenerConnectedLaterHearsTheBox) {
  editor->SetPlainText("abcdef");
  editor->disconnect(&events);
  events.clear();
  box().select(1, 2);
  box().typeText("x");
  EXPECT_TRUE(events.heard.empty());

  EventRecorder late;
  editor->connect(&late);
  box().select(2, 3);
  box().typeText("y");
  EXPECT_EQ(late.last("OnEditBoxSelectChange").args,
            (std::vector<Variant>{Variant(int32_t{3}), Variant(int32_t{0})}));
  EXPECT_EQ(late.count("OnEditBoxKeyPress"), 1);
  EXPECT_EQ(late.count("OnEditBoxChange"), 1);
  EXPECT_TRUE(events.heard.empty());

  editor->disconnect(&late);
  late.clear();
  box().select(0, 1);
  EXPECT_TRUE(late.heard.empty());
  editor->disconnect(&late);  // twice changes nothing
}

TEST_F(EditorTest, AGenericHandlerAloneHearsTheBox) {
  editor->SetPlainText("abcdef");
  editor->disconnect(&events);
  std::vector<int32_t> ids;
  editor->connectGeneric([&ids](int32_t id, std::string_view, auto) { ids.push_back(id); });
  box().select(1, 2);
  box().click();
  EXPECT_EQ(ids, (std::vector<int32_t>{VelloraEvents::kOnEditBoxSelectChange,
                                       VelloraEvents::kOnEditBoxClick}));
}

// Connected at the export's first yield, a listener hears the rest of the walk exactly as one
// connected all along does: each position's two selection changes and its progress, in order.
TEST_F(EditorTest, AListenerConnectedDuringAnExportHearsTheRestOfTheWalk) {
  editor->SetPlainText("ab\ncd");
  box().select(0, 0);
  events.clear();
  const Variant heardAll = editor->GetHTMLCode();
  const Heard all = withoutTimes(events.heard, after(events.heard, "RTF2HTMLProgress"));
  ASSERT_GT(all.size(), 10u);

  box().select(0, 0);
  editor->disconnect(&events);
  EventRecorder late;
  bool connected = false;
  host.setYieldHook([&] {
    if (!connected) editor->connect(&late);
    connected = true;
  });
  const Variant heardLate = editor->GetHTMLCode();
  host.setYieldHook(nullptr);
  EXPECT_EQ(heardLate, heardAll);
  EXPECT_EQ(withoutTimes(late.heard), all);
}

}  // namespace
}  // namespace corvane::testing

// An export whose progress nobody hears raises no progress event and gives the same HTML; one
// that becomes heard during the walk reports every position from then on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/html_export.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "recording_events.h"

namespace corvane::testing {
namespace {

// Records the events, and tells the export its progress is heard only while `heard` is set.
class SwitchedEvents : public RecordingEvents {
 public:
  bool heard = false;
  bool progressIsHeard() const override { return heard; }
};

class UnheardProgress : public ::testing::Test {
 protected:
  void SetUp() override { box.setText("Tom & Ana\nsecond line"); }

  Variant exportWith(ExportEvents& events) {
    ExportContext context{box, host, events, [] { return false; }};
    return GetHTMLCode(context);
  }

  headless::HeadlessHost host;
  headless::HeadlessRichTextBox box;
};

TEST_F(UnheardProgress, RaisesNoProgressAndGivesTheSameHtml) {
  RecordingEvents heard;
  const Variant expected = exportWith(heard);
  SwitchedEvents unheard;
  EXPECT_EQ(exportWith(unheard), expected);
  EXPECT_EQ(unheard.summary(), (std::vector<std::string>{"Start", "End"}));
}

TEST_F(UnheardProgress, ProgressHeardFromAYieldOnReportsEveryLaterPosition) {
  SwitchedEvents events;
  int yields = 0;
  host.setYieldHook([&] {
    if (++yields == 3) events.heard = true;  // after position 2
  });
  exportWith(events);
  const int32_t length = box.TextLength();
  std::vector<std::string> expected{"Start"};
  for (int32_t p = 3; p <= length; ++p)
    expected.push_back("Progress " + std::to_string(length) + " " + std::to_string(p));
  expected.push_back("End");
  EXPECT_EQ(events.summary(), expected);
}

}  // namespace
}  // namespace corvane::testing

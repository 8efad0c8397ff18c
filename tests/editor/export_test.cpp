#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace corvane::testing {
namespace {

std::vector<std::string> exportEvents(const EventRecorder& events) {
  std::vector<std::string> names;
  for (const auto& name : events.names())
    if (name.rfind("RTF2HTML", 0) == 0 || name == "OnDiskAccess") names.push_back(name);
  return names;
}

TEST_F(EditorTest, ExportRaisesStartProgressAndEndAsTheEditorsEvents) {
  editor->SetPlainText("abc");
  events.clear();
  const Variant html = editor->GetHTMLCode();
  ASSERT_TRUE(html.isString());
  EXPECT_NE(html.stringValue().find("abc"), std::string::npos);
  const auto names = exportEvents(events);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names.front(), "RTF2HTMLStart");
  EXPECT_EQ(names.back(), "RTF2HTMLEnd");
  // Positions 0 to the length are walked.
  EXPECT_EQ(events.count("RTF2HTMLProgress"), 4);
  EXPECT_EQ(events.last("RTF2HTMLProgress").args.at(0), Variant(int32_t{3}));
}

// The progress event passes the export's own position on: a handler that moves it to the end
// ends the walk.
TEST_F(EditorTest, ProgressHandlerMovesTheExportsPosition) {
  editor->SetPlainText("abcdef");
  events.onEvent = [](const std::string& name, auto args) {
    if (name == "RTF2HTMLProgress") *args[1] = *args[0];
  };
  events.clear();
  EXPECT_TRUE(editor->GetHTMLCode().isString());
  EXPECT_EQ(events.count("RTF2HTMLProgress"), 1);
}

// A handler that cancels stops the running export; the flag stays set until the host clears
// it, so the next export stops at once as well.
TEST_F(EditorTest, CancelFromAnExportHandlerStopsTheExport) {
  editor->SetPlainText("some longer text to walk");
  const Variant first = editor->GetHTMLCode();
  ASSERT_TRUE(first.isString());
  events.onEvent = [&](const std::string& name, auto) {
    if (name == "RTF2HTMLProgress") editor->CancelConversion();
  };
  events.clear();
  EXPECT_TRUE(editor->GetHTMLCode().isEmpty());
  EXPECT_EQ(events.count("RTF2HTMLProgress"), 1);
  EXPECT_EQ(editor->CancelC, -1);
  events.onEvent = nullptr;
  EXPECT_TRUE(editor->GetHTMLCode().isEmpty());
  editor->CancelC = 0;
  EXPECT_EQ(editor->GetHTMLCode(), first);
}

// Only exactly true (-1) cancels.
TEST_F(EditorTest, OtherNonzeroCancelValuesDoNotCancel) {
  editor->SetPlainText("abc");
  editor->CancelC = 1;
  EXPECT_TRUE(editor->GetHTMLCode().isString());
}

// The export file goes to the default "C:\vellora.temp", on the test's drive C.
TEST_F(EditorTest, ExportToDiskReportsEachSlice) {
  editor->SetPlainText("abcdef");
  events.clear();
  const Variant html = editor->GetHTMLCode(Variant::boolean(true), Variant::missing(),
                                           Variant::missing(), Variant(int16_t{2}));
  ASSERT_TRUE(html.isString());
  EXPECT_GE(events.count("OnDiskAccess"), 1);
  EXPECT_TRUE(std::filesystem::exists(driveC.file("vellora.temp")));
}

}  // namespace
}  // namespace corvane::testing

/*
 * Checks saving, loading and printing: the state file on the test's drive C, rich text files in a
 * temporary folder, and print devices that write text files. Round trips start from a text whose
 * first word alone is bold, so both the words and their formatting can be compared afterwards. The
 * failure tests check the error number and, where it applies, that the old content survives or
 * that no file number stays in use.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace corvane::testing {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
  // The size is compared first, because for a shorter text the subtraction would wrap round and
  // compare would throw.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Writes bold "Hello" and plain " world".
void writeFormattedText(Vellora& editor) {
  editor.SetPlainText("Hello world");
  // Bold applies to the selection, so this limits it to positions 0 to 4.
  editor.SelectText(0, 5);
  editor.box().setSelBold(Variant::boolean(true));
}

// The state file lies on drive C, shared by every editor.
TEST_F(EditorTest, StateSavedByOneEditorLoadsInAnother) {
  writeFormattedText(*editor);
  editor->SaveState();
  EXPECT_TRUE(std::filesystem::exists(driveC.file("vellora.state")));

  // Declared before the second editor so that it outlives it. The two editors share the host but
  // not their content, so the text can reach the second one only through the state file.
  EventRecorder otherEvents;
  Vellora other(host, &otherEvents);
  otherEvents.clear();
  std::string textAtStart;
  // Reads the text from inside the start event; finding it still empty proves that the event comes
  // before the load.
  otherEvents.onEvent = [&](const std::string& name, auto) {
    if (name == "OnOpenStateStart") textAtStart = other.GetPlainText().toText();
  };
  other.OpenState();
  EXPECT_EQ(textAtStart, "");
  EXPECT_EQ(other.GetPlainText(), Variant("Hello world"));
  other.SelectText(0, 5);
  EXPECT_EQ(other.box().SelBold(), Variant::boolean(true));
  // Positions 6 to 10 hold "world". Checking them too rules out a load that makes everything bold.
  other.SelectText(6, 5);
  EXPECT_EQ(other.box().SelBold(), Variant::boolean(false));
  std::vector<std::string> stateEvents;
  // Other events may come with the load, so only the two state events are compared for order.
  for (const auto& name : otherEvents.names())
    if (name.rfind("OnOpenState", 0) == 0) stateEvents.push_back(name);
  EXPECT_EQ(stateEvents, (std::vector<std::string>{"OnOpenStateStart", "OnOpenStateEnd"}));
  EXPECT_EQ(otherEvents.last("OnOpenStateStart").args.at(0).type(), VarType::Date);
}

TEST_F(EditorTest, SaveStateThenEmptyingAndOpeningBringsTheContentBack) {
  writeFormattedText(*editor);
  editor->SaveState();
  // Emptied first, so that the text found afterwards must come from the file.
  editor->SetPlainText("");
  editor->OpenState();
  EXPECT_EQ(editor->GetPlainText(), Variant("Hello world"));
  editor->SelectText(0, 5);
  EXPECT_EQ(box().SelBold(), Variant::boolean(true));
}

// The load fails after OnOpenStateStart; OnOpenStateEnd is not raised and the content stays.
TEST_F(EditorTest, OpenStateWithoutAStateFileFailsBetweenTheEvents) {
  editor->SetPlainText("kept");
  events.clear();
  EXPECT_RUNTIME_ERROR(editor->OpenState(), err::kFileNotFound);
  EXPECT_EQ(events.count("OnOpenStateStart"), 1);
  EXPECT_EQ(events.count("OnOpenStateEnd"), 0);
  EXPECT_EQ(editor->GetPlainText(), Variant("kept"));
}

TEST_F(EditorTest, RtfFilesRoundTrip) {
  writeFormattedText(*editor);
  const std::string path = temp.file("doc.rtf");
  editor->SaveRTF(path);
  // The file has to begin as rich text; plain text would lose the bold checked below.
  EXPECT_EQ(readFile(path).rfind("{\\rtf", 0), 0u);
  editor->SetPlainText("other");
  editor->OpenRTF(path);
  EXPECT_EQ(editor->GetPlainText(), Variant("Hello world"));
  editor->SelectText(0, 5);
  EXPECT_EQ(box().SelBold(), Variant::boolean(true));
}

TEST_F(EditorTest, OpenRtfOfAMissingFileFailsAndKeepsTheContent) {
  editor->SetPlainText("kept");
  EXPECT_RUNTIME_ERROR(editor->OpenRTF(temp.file("missing.rtf")), err::kFileNotFound);
  EXPECT_EQ(editor->GetPlainText(), Variant("kept"));
}

// The selection as rich text and CR LF replace whatever the file held.
TEST_F(EditorTest, SaveSelectedRtfReplacesTheFileAndEndsWithCrLf) {
  const std::string path = temp.file("selected.txt");
  // The old content is long and made of one letter, so any of it left behind the new text would
  // show up in the search for "z" below.
  writeFile(path, std::string(5000, 'z'));
  writeFormattedText(*editor);
  editor->SelectText(0, 5);
  editor->SaveSelectedRTF(path);
  const std::string content = readFile(path);
  // The selection has not changed since the save, so the box still gives the same rich text.
  EXPECT_EQ(content, box().SelRTF() + "\r\n");
  EXPECT_EQ(content.rfind("{\\rtf", 0), 0u);
  EXPECT_TRUE(endsWith(content, "\r\n"));
  EXPECT_EQ(content.find('z'), std::string::npos);
  EXPECT_FALSE(host.files().isOpen(1));
}

TEST_F(EditorTest, SaveSelectedRtfToABadPathFailsAndLeavesNoFileOpen) {
  EXPECT_RUNTIME_ERROR(editor->SaveSelectedRTF(temp.file("no/such/folder/x.txt")),
                       err::kPathNotFound);
  // With no file open the first free number is 1; a number kept by the failed save would push it
  // up.
  EXPECT_EQ(host.files().freeFile(), 1);
}

TEST_F(EditorTest, PrintSelectedGoesToTheNamedOrDefaultDevice) {
  const std::string first = temp.file("first.txt");
  const std::string second = temp.file("second.txt");
  // The first device added serves as the default: the call without a handle prints here, and the
  // second device is reached only by its handle.
  host.printers().add(first, headless::PrintDevices::Format::Text);
  const int32_t secondHandle = host.printers().add(second, headless::PrintDevices::Format::Text);
  editor->SetPlainText("abcdef");
  // Start 1 and length 2 select "bc"; start 3 below selects "de". The different texts show which
  // device got which job.
  editor->SelectText(1, 2);
  editor->PrintSelected();
  EXPECT_NE(readFile(first).find("bc"), std::string::npos);
  editor->SelectText(3, 2);
  editor->PrintSelected(secondHandle);
  EXPECT_NE(readFile(second).find("de"), std::string::npos);
  // No device has this handle, which fails with the same error as having no printer at all.
  EXPECT_RUNTIME_ERROR(editor->PrintSelected(999), err::kInvalidCall);
}

TEST_F(EditorTest, PrintSelectedWithoutAnyPrinterFails) {
  editor->SetPlainText("abc");
  // The fixture makes a new host for each test, so devices added elsewhere do not exist here.
  EXPECT_RUNTIME_ERROR(editor->PrintSelected(), err::kInvalidCall);
}

}  // namespace
}  // namespace corvane::testing

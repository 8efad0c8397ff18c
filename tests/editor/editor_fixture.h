#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "editor/vellora.h"
#include "event_recorder.h"
#include "platform/headless/headless_controls.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "support/temp_drive.h"
#include "support/temp_folder.h"

namespace corvane::testing {

using corvane::test::TempDrive;
using corvane::test::TempFolder;

// A file's bytes; unlike the shared helper it throws when the file cannot be read, so that a
// missing file fails the test with its name.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view content);

// The headless box, counting the calls of SetFocus: the headless platform has no way for the
// focus to leave the box, so a count is how a test sees that a handler gave it back.
class FocusCountingBox : public headless::HeadlessRichTextBox {
 public:
  using HeadlessRichTextBox::HeadlessRichTextBox;
  void SetFocus() override {
    ++focusCalls;
    HeadlessRichTextBox::SetFocus();
  }
  int focusCalls = 0;
};

// A headless container whose rich text box is a FocusCountingBox (one per container).
class FocusCountingContainer : public headless::HeadlessContainer {
 public:
  FocusCountingContainer(std::string className, float width, float height,
                         headless::PrintDevices* printers)
      : HeadlessContainer(std::move(className), width, height, printers), box_(printers) {}
  RichTextBox& addRichTextBox(const ChildSpec& childSpec) override {
    box_.Move(childSpec.place.left, childSpec.place.top, childSpec.place.width,
              childSpec.place.height);
    return box_;
  }
  FocusCountingBox& box() { return box_; }

 private:
  FocusCountingBox box_;
};

// The headless host, making FocusCountingContainers.
class FocusCountingHost : public headless::HeadlessHost {
 public:
  std::unique_ptr<Container> createContainer(const std::string& className, float width,
                                             float height) override {
    return std::make_unique<FocusCountingContainer>(className, width, height, &printers());
  }
};

// A headless editor whose events an EventRecorder hears from its creation on. Drive C maps to a
// folder of the test's own, so the fixed "C:\..." paths never reach the user's files.
class EditorTest : public ::testing::Test {
 public:
  EditorTest();
  ~EditorTest() override;

  headless::HeadlessContainer& surface() {
    return dynamic_cast<headless::HeadlessContainer&>(editor->container());
  }
  template <class T>
  T& child(std::string_view name) {
    return surface().child<T>(name);
  }
  headless::HeadlessCheckButton& checkButton(std::string_view name) {
    return child<headless::HeadlessCheckButton>(name);
  }
  headless::HeadlessOptionButton& optionButton(std::string_view name) {
    return child<headless::HeadlessOptionButton>(name);
  }
  headless::HeadlessComboBox& comboBox(std::string_view name) {
    return child<headless::HeadlessComboBox>(name);
  }
  headless::HeadlessCommandButton& commandButton(std::string_view name) {
    return child<headless::HeadlessCommandButton>(name);
  }
  headless::HeadlessPictureBox& pal() { return child<headless::HeadlessPictureBox>("pal"); }
  FocusCountingBox& box() { return dynamic_cast<FocusCountingBox&>(editor->box()); }
  int focusCount() { return box().focusCalls; }

  TempFolder temp;
  TempDrive driveC;
  FocusCountingHost host;
  EventRecorder events;
  std::unique_ptr<Vellora> editor;
};

// Expects a call to fail with a corvane::Error of this runtime error number.
#define EXPECT_RUNTIME_ERROR(statement, errorNumber)          \
  do {                                                        \
    try {                                                     \
      statement;                                              \
      ADD_FAILURE() << #statement " did not fail";            \
    } catch (const ::corvane::Error& error) {                 \
      EXPECT_EQ(error.number(), errorNumber) << error.what(); \
    }                                                         \
  } while (false)

}  // namespace corvane::testing

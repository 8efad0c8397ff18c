#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/html_export.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "recording_events.h"
#include "support/temp_folder.h"

namespace corvane::testing {

using corvane::test::readFile;
using corvane::test::TempFolder;

inline void writeFile(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// A headless host and box, the recording events and the cancel flag an export works with.
class ExportTest : public ::testing::Test {
 public:
  using Setter = void (RichTextBox::*)(const Variant&);

 protected:
  // Replaces the content with plain, left-aligned text in one face and size. An empty text
  // leaves that format as the insertion format of the empty box.
  void setContent(std::string_view text, std::string_view face = "Arial", float size = 10) {
    box.setFont(BoxFont{std::string(face), size});
    box.setText(text);
    box.setSelStart(0);
    box.setSelLength(box.TextLength());
    box.setSelFontName(Variant(face));
    box.setSelFontSize(Variant(size));
    box.setSelStart(0);
    box.setSelLength(0);
  }

  // Sets one attribute on the characters start to start + length - 1.
  void format(int32_t start, int32_t length, Setter setter, const Variant& value) {
    box.setSelStart(start);
    box.setSelLength(length);
    (box.*setter)(value);
  }
  void bold(int32_t start, int32_t length) {
    format(start, length, &RichTextBox::setSelBold, Variant::boolean(true));
  }

  Variant run(const ExportOptions& options = {}) { return GetHTMLCode(context, options); }
  Variant runOn(RichTextBox& other, const ExportOptions& options = {}) {
    ExportContext otherContext{other, host, events, [this] { return cancel; }};
    return GetHTMLCode(otherContext, options);
  }
  // The HTML of a complete export.
  std::string html(const ExportOptions& options = {}) {
    const Variant result = run(options);
    EXPECT_TRUE(result.isString()) << "the export returned no text";
    return result.isString() ? result.stringValue() : std::string();
  }

  headless::HeadlessHost host;
  headless::HeadlessRichTextBox box;
  RecordingEvents events;
  bool cancel = false;
  ExportContext context{box, host, events, [this] { return cancel; }};
};

// Options that write slices to a file.
inline ExportOptions toDisk(const std::string& path, int16_t diskInterval, bool append = false) {
  ExportOptions options;
  options.WriteToDisk = Variant::boolean(true);
  options.Filename = Variant(path);
  options.DiskInterval = Variant(diskInterval);
  options.OutputAppend = Variant::boolean(append);
  return options;
}

}  // namespace corvane::testing

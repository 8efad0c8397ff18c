// Two exports to one export file: each writes its slices to a file of its own, which takes the
// export file's place when that export ends, so the file always holds one export's slices.
#include <gtest/gtest.h>

#include <filesystem>

#include "export_fixture.h"

namespace corvane::testing {
namespace {

constexpr const char* kEightCharacters = "abcdefgh";
constexpr const char* kEightCharacterSlices = "on\r\n><\r\non\r\n";

class SharedExportFile : public ExportTest {
 protected:
  // The export file an export of another box writes on its own, for comparison.
  std::string soloSlices(const std::string& text, int16_t interval) {
    headless::HeadlessRichTextBox other;
    other.setFont(BoxFont{"Arial", 10});
    other.setText(text);
    const std::string solo = folder.file("solo.temp");
    runOn(other, toDisk(solo, interval));
    return readFile(solo);
  }

  TempFolder folder;
  std::string path = folder.file("shared.temp");
};

TEST_F(SharedExportFile, AnExportStartedDuringAnotherKeepsItsSlicesApartAndTheLaterEndWins) {
  setContent(kEightCharacters);
  headless::HeadlessRichTextBox inner;
  inner.setFont(BoxFont{"Arial", 10});
  inner.setText("xyz");
  std::string seenAfterInner;
  bool started = false;
  events.onProgress = [&](Variant&, Variant& actual) {
    if (started || actual.toLong() != 4) return;
    started = true;
    runOn(inner, toDisk(path, 0));
    seenAfterInner = readFile(path);
  };

  run(toDisk(path, 2));

  EXPECT_EQ(seenAfterInner, soloSlices("xyz", 0)) << "the inner export's file, unmixed";
  EXPECT_EQ(readFile(path), kEightCharacterSlices) << "the outer export ended last";
}

TEST_F(SharedExportFile, AppendingExportsEachAppendToWhatTheFileHeldWhenTheyBegan) {
  writeFile(path, "earlier\r\n");
  setContent(kEightCharacters);
  headless::HeadlessRichTextBox inner;
  inner.setFont(BoxFont{"Arial", 10});
  inner.setText("xyz");
  bool started = false;
  events.onProgress = [&](Variant&, Variant& actual) {
    if (started || actual.toLong() != 4) return;
    started = true;
    runOn(inner, toDisk(path, 0, /*append=*/true));
  };

  run(toDisk(path, 2, /*append=*/true));

  EXPECT_EQ(readFile(path), std::string("earlier\r\n") + kEightCharacterSlices);
}

TEST_F(SharedExportFile, NoTemporaryFileIsLeftBesideTheExportFile) {
  setContent(kEightCharacters);
  run(toDisk(path, 2));
  run(toDisk(path, 2, /*append=*/true));
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().filename(), "shared.temp");
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

}  // namespace
}  // namespace corvane::testing

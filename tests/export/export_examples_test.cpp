// The worked examples of the export, exactly, and the empty box.
#include <gtest/gtest.h>

#include "export_fixture.h"

namespace corvane::testing {
namespace {

using ::testing::ElementsAre;

// Compares whole outputs and whole event lists for small contents whose results can be followed by
// hand. Each test fills and formats the box, runs the export through the shared fixture, and
// checks the text, the order of the events, or both. A text of n characters is walked over n + 1
// positions, the last of which reads the empty end and adds the line break when special codes are
// on.
class ExportExamples : public ExportTest {};

// The last position is included: progressFor(9, 9) gives ten entries, 0 to 9, for a text of nine
// characters.
std::vector<std::string> progressFor(int32_t total, int32_t lastPosition) {
  std::vector<std::string> out;
  for (int32_t p = 0; p <= lastPosition; ++p)
    out.push_back("Progress " + std::to_string(total) + " " + std::to_string(p));
  return out;
}

TEST_F(ExportExamples, BoldWordsAroundAnAmpersand) {
  setContent("Tom & Ana");
  bold(0, 3);
  bold(6, 3);

  EXPECT_EQ(html(), "<p><b></font><font size=\"0\" face=\"Arial\">Tom</b> &amp; <b>Ana<br></p>");

  std::vector<std::string> expected{"Start"};
  for (const auto& p : progressFor(9, 9)) expected.push_back(p);
  expected.push_back("End");
  EXPECT_EQ(events.summary(), expected);
}

TEST_F(ExportExamples, CentredParagraphWithFaceAndSizeChanges) {
  setContent("\xC3\x89 3<4", "Arial", 12);  // "É 3<4"
  // Ranges count characters, not bytes: the accented letter takes two bytes but is position 0, so
  // "<" is position 3 and "4" is position 4.
  format(0, 5, &RichTextBox::setSelAlignment, Variant(int32_t{kAlignCenter}));
  format(3, 2, &RichTextBox::setSelFontName, Variant("Times New Roman"));
  format(4, 1, &RichTextBox::setSelFontSize, Variant(16.0f));

  EXPECT_EQ(html(),
            "<p></font><font size=\"1\" face=\"Arial\"></p><p align=\"center\">&Eacute; 3"
            "</font><font face=\"Times New Roman\">&lt;</font><font size=\"3\">4<br></p>");
}

TEST_F(ExportExamples, SlicesAfterEveryThirdPosition) {
  TempFolder folder;
  setContent("abcdefgh");

  const Variant result = run(toDisk(folder.file("out.temp"), 2));

  ASSERT_TRUE(result.isString());
  EXPECT_THAT(events.summary(),
              ElementsAre("Start", "Progress 8 0", "Progress 8 1", "Disk 4", "Progress 8 2",
                          "Progress 8 3", "Progress 8 4", "Disk 7", "Progress 8 5", "Progress 8 6",
                          "Progress 8 7", "Disk 10", "Progress 8 8", "End"));
}

TEST_F(ExportExamples, DefaultIntervalSlicesAfterPosition50) {
  TempFolder folder;
  setContent(std::string(60, 'x'));
  ExportOptions options;
  options.WriteToDisk = Variant::boolean(true);
  // The interval is left out so that its default of 50 applies, while the file name is given to
  // keep the slice inside the temporary folder.
  options.Filename = Variant(folder.file("out.temp"));

  run(options);

  std::vector<std::string> disk;
  size_t progressBefore = 0;
  for (const auto& entry : events.summary()) {
    if (entry.starts_with("Disk")) disk.push_back(entry);
    if (entry.starts_with("Progress") && disk.empty()) ++progressBefore;
  }
  // The 61 positions, 0 to 60, leave room for one slice only, since a second would need 102.
  EXPECT_THAT(disk, ElementsAre("Disk 52"));
  EXPECT_EQ(progressBefore, 50u) << "the slice follows position 50, before its progress event";
}

TEST_F(ExportExamples, EmptyBoxGivesOnePosition) {
  setContent("");

  // Position 0 is the first position and the end at once, so the empty box still gets its font tag
  // and a line break.
  EXPECT_EQ(html(), "<p></font><font size=\"0\" face=\"Arial\"><br></p>");
  EXPECT_THAT(events.summary(), ElementsAre("Start", "Progress 0 0", "End"));
}

TEST_F(ExportExamples, EmptyBoxWithoutSpecialCodes) {
  setContent("");
  ExportOptions options;
  options.SpecialCodes = Variant::boolean(false);

  EXPECT_EQ(html(options), "<p></font><font size=\"0\" face=\"Arial\"></p>");
}

}  // namespace
}  // namespace corvane::testing

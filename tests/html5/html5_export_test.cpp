// The standards export through the editor: its events, the cancel flag, the selection given
// back, and the walk's reads of colours that change where nothing else does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/html5_box_reader.h"
#include "editor/vellora.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane {
namespace {

// Records the conversion events in order and can cancel the export from inside a handler, as a
// host program might. A null pointer leaves that cancel switched off.
class ExportRecorder : public VelloraEvents {
 public:
  std::vector<std::string> events;
  std::vector<std::pair<int32_t, int32_t>> progress;  // (Actual, Total)
  Vellora* cancelOnStart = nullptr;
  Vellora* cancelOnSecondProgress = nullptr;

  void RTF2HTMLStart(Variant&) override {
    events.push_back("start");
    if (cancelOnStart) cancelOnStart->CancelConversion();
  }
  void RTF2HTMLProgress(Variant& Total, Variant& Actual) override {
    events.push_back("progress");
    // The event passes the total first, but the pair holds the position first, so .first below is
    // how far the export has come.
    progress.emplace_back(Actual.toLong(), Total.toLong());
    // The size is tested after the new entry is added, so the cancel comes during the second call
    // and is not repeated at later ones.
    if (cancelOnSecondProgress && progress.size() == 2) cancelOnSecondProgress->CancelConversion();
  }
  void RTF2HTMLEnd(Variant&) override { events.push_back("end"); }
};

// The host and the recorder are declared before the editor because its constructor takes both:
// members are built in declaration order and destroyed in reverse, so the two outlive the editor.
class Html5ExportTest : public ::testing::Test {
 protected:
  Html5ExportTest() : editor_(host_, &events_) {}
  // Leaves a selection of three characters from position 2, which the tests expect to find again
  // after the export, and drops events recorded so far. The progress list is not cleared here.
  void fill(const std::string& text) {
    editor_.box().setText(text);
    editor_.box().setSelStart(2);
    editor_.box().setSelLength(3);
    events_.events.clear();
  }
  headless::HeadlessHost host_;
  ExportRecorder events_;
  Vellora editor_;
};

TEST_F(Html5ExportTest, RaisesStartProgressAndEndAndGivesTheSelectionBack) {
  fill(std::string(10000, 'x'));
  const Variant html = editor_.GetHTML5Code();
  ASSERT_TRUE(html.isString());
  EXPECT_NE(html.stringValue().find(std::string(10000, 'x')), std::string::npos);
  ASSERT_GE(events_.events.size(), 3u);
  EXPECT_EQ(events_.events.front(), "start");
  EXPECT_EQ(events_.events.back(), "end");
  // Progress comes in stretches of positions, the last one at the end of the content.
  ASSERT_GE(events_.progress.size(), 2u);
  // Fewer than 10 calls for 10000 characters shows that progress is not raised for each character.
  EXPECT_LT(events_.progress.size(), 10u);
  EXPECT_EQ(events_.progress.back(), std::make_pair(10000, 10000));
  for (size_t i = 1; i < events_.progress.size(); ++i)
    EXPECT_GT(events_.progress[i].first, events_.progress[i - 1].first);
  EXPECT_EQ(editor_.box().SelStart(), 2);
  EXPECT_EQ(editor_.box().SelLength(), 3);
}

// A cancelled export returns an empty Variant but still raises its end event and restores the
// selection. Cancelled at the start, it raises one progress event before it stops.
TEST_F(Html5ExportTest, CancelGivesEmptyAndStillEnds) {
  fill(std::string(10000, 'x'));
  events_.cancelOnStart = &editor_;
  EXPECT_TRUE(editor_.GetHTML5Code().isEmpty());
  EXPECT_EQ(events_.events, (std::vector<std::string>{"start", "progress", "end"}));
  EXPECT_EQ(editor_.box().SelStart(), 2);
  EXPECT_EQ(editor_.box().SelLength(), 3);

  // The same editor exports again, so the flag and the recorder are reset. The progress list
  // matters most: with the earlier entry left in, the first new call would already make the size 2
  // and cancel too soon.
  editor_.CancelC = 0;
  events_.cancelOnStart = nullptr;
  events_.events.clear();
  events_.progress.clear();
  events_.cancelOnSecondProgress = &editor_;
  EXPECT_TRUE(editor_.GetHTML5Code(true).isEmpty());
  // Exactly two entries means that no progress followed the cancel.
  EXPECT_EQ(events_.progress.size(), 2u);
  EXPECT_EQ(events_.events.back(), "end");
}

TEST_F(Html5ExportTest, FragmentHasNoPage) {
  fill("text");
  const std::string fragment = editor_.GetHTML5Code(true).stringValue();
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(fragment.rfind("<div", 0), 0u);
  const std::string page = editor_.GetHTML5Code(false).stringValue();
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
}

// A format written to the caret (the toolbar's Bold before typing) is still there after the
// export, which moves the selection away and back.
TEST(Html5BoxReader, TheCaretKeepsTheFormatWrittenToIt) {
  headless::HeadlessRichTextBox box;
  box.setText("ab");
  box.setSelStart(1);
  box.setSelLength(0);
  box.setSelBold(Variant::boolean(true));
  box.setSelColor(Variant(int32_t{0x00FF00}));
  ASSERT_TRUE(readHtml5Document(box).has_value());
  EXPECT_EQ(box.SelStart(), 1);
  // A format written to a caret belongs to no character yet, so the test types one and then
  // selects it to read the format back.
  box.typeText("x");
  box.setSelStart(1);
  box.setSelLength(1);
  EXPECT_EQ(box.SelText(), "x");
  EXPECT_EQ(box.SelBold().toBooleanValue(), -1);
  EXPECT_EQ(box.SelColor().toLong(), 0x00FF00);
}

// A colour that changes inside a stretch of otherwise equal characters is read per character.
TEST(Html5BoxReader, ColoursThatChangeAloneAreReadPerCharacter) {
  headless::HeadlessRichTextBox box;
  box.setText("abcd\nef");
  // One colour for each position, where index 4 is the line end between "abcd" and "ef".
  const int32_t colors[] = {0x0000FF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FF00, 0x123456, 0x123456};
  for (int32_t p = 0; p < 7; ++p) {
    box.setSelStart(p);
    box.setSelLength(1);
    box.setSelColor(Variant(colors[p]));
  }
  const std::optional<Html5Document> document = readHtml5Document(box);
  ASSERT_TRUE(document);
  ASSERT_EQ(document->paragraphs.size(), 2u);
  const auto& first = document->paragraphs[0].runs;
  // Four characters give three runs, because a and b share a colour and join; the line end is not
  // a run, and its colour is found in endFormat.
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].text, "ab");
  EXPECT_EQ(first[0].format.color, 0x0000FF);
  EXPECT_EQ(first[1].text, "c");
  EXPECT_EQ(first[1].format.color, 0x00FF00);
  EXPECT_EQ(first[2].text, "d");
  EXPECT_EQ(first[2].format.color, 0xFF0000);
  EXPECT_EQ(document->paragraphs[0].endFormat.color, 0x00FF00);  // the line end's own
  ASSERT_EQ(document->paragraphs[1].runs.size(), 1u);
  EXPECT_EQ(document->paragraphs[1].runs[0].text, "ef");
  EXPECT_EQ(document->paragraphs[1].runs[0].format.color, 0x123456);
}

}  // namespace
}  // namespace corvane

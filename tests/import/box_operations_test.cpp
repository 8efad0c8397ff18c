// The exact box operations of an import, logged by a recording box over the headless box.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "import/call_recording_box.h"
#include "import/import_fixture.h"

namespace corvane::import_test {
namespace {

using ::testing::ElementsAreArray;

// The thirteen operations that append one character, the two length reads included.
std::vector<std::string> appendCalls(const std::string& c, int32_t lengthBefore, bool bold,
                                     const std::string& fontName, int32_t size, int32_t alignment,
                                     int32_t color) {
  return {"TextLength",
          "setSelStart(" + std::to_string(lengthBefore) + ")",
          "setSelLength(0)",
          "setSelText(" + c + ")",
          "TextLength",
          "setSelStart(" + std::to_string(lengthBefore) + ")",
          "setSelLength(1)",
          std::string("setSelBold(Boolean:") + (bold ? "-1)" : "0)"),
          "setSelUnderline(Boolean:0)",
          "setSelItalic(Boolean:0)",
          "setSelStrikeThru(Boolean:0)",
          "setSelFontName(String:" + fontName + ")",
          "setSelFontSize(Long:" + std::to_string(size) + ")",
          "setSelAlignment(Long:" + std::to_string(alignment) + ")",
          "setSelColor(Long:" + std::to_string(color) + ")"};
}

// Reading the Font and emptying the box come first; every character then gets all eight
// attributes, unchanged ones and the initial size 0 and colour -1 included. The import never
// reads the whole Text (its length comes from TextLength) and never touches SelBullet.
TEST_F(ImportTest, ThirteenOperationsPerCharacterInOrder) {
  CallRecordingBox recording(box);
  SetHTMLCode(recording, "a<b><font size=3><p align=center>\u00E9</b><font color=#0000ff>c");

  std::vector<std::string> expected{"Font", "setText()"};
  for (auto calls : {appendCalls("a", 0, false, "Arial", 0, 0, -1),
                     appendCalls("\u00E9", 1, true, "Arial", 14, 2, -1),
                     appendCalls("c", 2, false, "Arial", 14, 2, 0xFF0000)})
    expected.insert(expected.end(), calls.begin(), calls.end());
  EXPECT_THAT(recording.calls, ElementsAreArray(expected));
}

// The attribute writes go to the last character as the box reports it: the "\n" of a "\r\n"
// appended in two steps does not lengthen the text, and its writes go to the line end.
TEST_F(ImportTest, AbsorbedLineEndWritesToTheLineEnd) {
  CallRecordingBox recording(box);
  SetHTMLCode(recording, "\r\n");
  const std::vector<std::string>& calls = recording.calls;
  ASSERT_EQ(calls.size(), 2u + 2 * 15);
  EXPECT_EQ(calls[2 + 15 + 1], "setSelStart(1)");  // appending the "\n" starts at the end
  EXPECT_EQ(calls[2 + 15 + 5], "setSelStart(0)");  // and writes to the one line end
  EXPECT_EQ(box.TextLength(), 1);
}

// A box that stores nothing for one character (as a box may do with a control code).
class DroppingBox : public CallRecordingBox {
 public:
  using CallRecordingBox::CallRecordingBox;
  void setSelText(std::string_view text) override {
    if (text != "\x01") CallRecordingBox::setSelText(text);
  }
};

// An insertion that leaves the box empty gives no position -1 (which no box takes): the writes
// go to the insertion point, and the import goes on.
TEST_F(ImportTest, InsertionThatStoresNothing) {
  DroppingBox dropping(box);
  SetHTMLCode(dropping, "\x01<b>a");
  EXPECT_EQ(box.Text(), "a");
  EXPECT_TRUE(formatAt(box, 0).bold);
  // The dropped write is not logged: TextLength, setSelStart(0), setSelLength(0), TextLength.
  EXPECT_EQ(dropping.calls[2 + 4], "setSelStart(0)");
}

}  // namespace
}  // namespace corvane::import_test

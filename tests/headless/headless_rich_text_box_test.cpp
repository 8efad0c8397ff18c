// Behaviour of the headless box beyond the shared contract: its choices where the contract
// leaves room, its user drivers, path mapping and printing.
#include "platform/headless/headless_rich_text_box.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/error.h"
#include "support/recording_listener.h"
#include "support/temp_drive.h"
#include "support/temp_folder.h"

namespace corvane::headless {
namespace {

using corvane::test::RecordingListener;
using corvane::test::TempFolder;

// The box keeps a pointer to printers and the listener is built on the box, so the order of these
// members matters: each is built after the one it uses and destroyed before it.
class HeadlessBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { box.setListener(&listener); }
  // Two separate writes, each of which can raise its own SelChange. Tests that compare events
  // clear the list after calling this, unless these events are what they check.
  void select(int32_t start, int32_t length) {
    box.setSelStart(start);
    box.setSelLength(length);
  }

  PrintDevices printers;
  HeadlessRichTextBox box{&printers};
  RecordingListener listener{box};
};

TEST_F(HeadlessBoxTest, FormattingWritesRaiseNoChange) {
  box.setText("abc");
  select(0, 3);
  listener.events.clear();
  box.setSelBold(Variant::boolean(true));
  box.setSelAlignment(Variant(int32_t{2}));
  EXPECT_TRUE(listener.events.empty());
}

TEST_F(HeadlessBoxTest, TextWriteAlwaysRaisesChange) {
  box.setText("same");
  listener.events.clear();
  // The text is equal to the old one, so an implementation that skips unchanged writes would fail
  // here.
  box.setText("same");
  EXPECT_EQ(listener.events, (std::vector<std::string>{"Change"}));
}

TEST_F(HeadlessBoxTest, ExportWalkRaisesTwoSelChangesPerPositionAndNoneAtTheEnd) {
  box.setText("ab");
  listener.events.clear();
  // Writing the start drops the old selection, and writing the length then extends it. At 0 the
  // caret is already in place, so the length alone raises an event; at 1 both do; at 2, the end of
  // the text, the length is cut to 0 and just the start raises one.
  for (int32_t p = 0; p <= 2; ++p) select(p, 1);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"SelChange 0 1", "SelChange 1 0",
                                                       "SelChange 1 1", "SelChange 2 0"}));
}

TEST_F(HeadlessBoxTest, AbsorbedLineFeedChangesNothingAndRaisesNothing) {
  // The return is stored as a line end at once. A line feed written next is taken as the second
  // half of that pair, so it must add nothing, even though it arrives in a separate call.
  box.setSelText("a\r");
  listener.events.clear();
  box.setSelText("\n");
  EXPECT_EQ(box.Text(), "a\n");
  EXPECT_TRUE(listener.events.empty());
  box.setSelText("\n");  // the pair is complete: this one is a new line end
  EXPECT_EQ(box.Text(), "a\n\n");
}

TEST_F(HeadlessBoxTest, InsertedTextDoesNotInheritProtection) {
  box.setText("ab");
  select(0, 2);
  box.setSelProtected(Variant::boolean(true));
  // The caret stands directly behind protected text, where new text would normally take over the
  // format of its neighbour.
  box.setSelStart(2);
  box.setSelText("c");
  select(2, 1);
  EXPECT_EQ(box.SelProtected(), Variant::boolean(false));
  box.setText("new");
  select(0, 3);
  EXPECT_EQ(box.SelProtected(), Variant::boolean(false));
}

TEST_F(HeadlessBoxTest, ProtectionWrittenToTheCaretProtectsTheNextCharacter) {
  box.setText("ab");
  box.setSelStart(1);
  // With an empty selection the format is held for the next typed character. It lands on the x at
  // position 1, which then refuses to be replaced.
  box.setSelProtected(Variant::boolean(true));
  box.type(U'x');
  select(1, 1);
  EXPECT_EQ(box.SelProtected(), Variant::boolean(true));
  EXPECT_THROW(box.setSelText("y"), Error);
}

TEST_F(HeadlessBoxTest, PendingFormatIsDroppedWhenTheCaretMoves) {
  box.setText("ab");
  box.setSelStart(1);
  box.setSelBold(Variant::boolean(true));
  // Moving the caret drops the bold that was waiting at position 1, so the c is typed plain.
  box.setSelStart(2);
  box.type(U'c');
  select(2, 1);
  EXPECT_EQ(box.SelBold(), Variant::boolean(false));
}

TEST_F(HeadlessBoxTest, ControlCodesTypeNothingButTabAndLineEnds) {
  box.type(U'a');
  box.type(U'\x01');
  box.type(U'\x1b');
  box.type(U'\t');
  // A typed line feed counts as a line end when no return comes before it; here a tab does.
  box.type(U'\n');
  EXPECT_EQ(box.Text(), "a\t\n");
}

TEST_F(HeadlessBoxTest, CharactersAboveTheBmpReachKeyPressAsReplacement) {
  box.type(U'\U0001F600');
  // The key is a 16-bit value and cannot hold this character, so the handler sees U+FFFD, which is
  // -3 as a signed number. The text still receives the full character, four bytes in UTF-8.
  EXPECT_EQ(listener.events.front(), "KeyPress " + std::to_string(int16_t(uint16_t(0xFFFD))));
  EXPECT_EQ(box.Text(), "\xF0\x9F\x98\x80");
}

TEST_F(HeadlessBoxTest, BackspaceRaisesKeyPress8AndAHandlerCanCancelIt) {
  box.setText("ab");
  box.setSelStart(2);
  // The key is passed by reference, and setting it to 0 tells the box to drop the keystroke.
  listener.onKeyPress = [](int16_t& key) {
    if (key == 8) key = 0;
  };
  box.backspace();
  EXPECT_EQ(box.Text(), "ab");
  listener.onKeyPress = nullptr;
  box.backspace();
  EXPECT_EQ(box.Text(), "a");
}

TEST_F(HeadlessBoxTest, MouseDriversPassTheCoordinates) {
  // Overrides just the press and release, so the move sent between them leaves no trace in seen.
  // The release adds its x alone, which is the 9 at the end.
  struct Mouse : RichTextBoxListener {
    std::vector<float> seen;
    void MouseDown(int16_t b, int16_t s, float& x, float& y) override {
      seen.insert(seen.end(), {float(b), float(s), x, y});
    }
    void MouseUp(int16_t, int16_t, float& x, float&) override { seen.push_back(x); }
  } mouse;
  box.setListener(&mouse);
  box.mouseDown(1, 2, 150.5f, 30);
  box.mouseMove(1, 0, 1, 1);
  box.mouseUp(1, 0, 9, 0);
  EXPECT_EQ(mouse.seen, (std::vector<float>{1, 2, 150.5f, 30, 9}));
}

TEST_F(HeadlessBoxTest, FindFoldsAccentedCapitals) {
  box.setText("Árbol ÉPICO");
  // Positions count characters, not bytes: the word before it and the space make 6 characters but
  // 7 bytes in UTF-8, because the accented capital takes two.
  EXPECT_EQ(box.Find("épico", Variant(int32_t{0}), Variant(int32_t{-1})), 6);
  EXPECT_EQ(box.Find("árbol", Variant::missing(), Variant::missing()), 0);
}

TEST_F(HeadlessBoxTest, DriveCPathsGoToTheMappedFolder) {
  // Has to stay alive for the whole test, as both the save and the load go through the folder it
  // provides.
  const corvane::test::TempDrive driveC;
  box.setText("state");
  box.SaveFile("C:\\vellora.state");
  EXPECT_TRUE(std::filesystem::exists(driveC.file("vellora.state")));
  HeadlessRichTextBox other;
  other.LoadFile("C:\\vellora.state");
  EXPECT_EQ(other.Text(), "state");
}

TEST_F(HeadlessBoxTest, SaveKeepsTheModeOfAnExistingFile) {
  TempFolder folder;
  const std::string path = folder.file("doc.rtf");
  std::ofstream(path) << "old";
  ::chmod(path.c_str(), 0640);
  box.setText("new");
  box.SaveFile(path);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask keeps the permission bits and removes the file type, which stat returns in the same
  // field.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(HeadlessBoxTest, LoadingANonRtfFileFailsOrLoadsButNeverCorruptsTheBox) {
  TempFolder folder;
  const std::string path = folder.file("bad.rtf");
  std::ofstream(path, std::ios::binary) << "{\\rtf1 {{{{ unbalanced";
  box.setText("before");
  // Both outcomes are accepted. If the load fails, the error must name the file and the old text
  // must remain; if it succeeds, the text is left open. The structure check after the block
  // applies either way.
  try {
    box.LoadFile(path);
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 380);
    EXPECT_NE(std::string(e.what()).find("bad.rtf"), std::string::npos) << e.what();
    EXPECT_EQ(box.Text(), "before");
  }
  EXPECT_NO_THROW(box.document().check());
}

TEST_F(HeadlessBoxTest, SelPrintWithoutSelectionPrintsEverythingAsRtf) {
  TempFolder folder;
  const int32_t device = printers.add(folder.file("out.rtf"), PrintDevices::Format::Rtf);
  box.setText("whole text");
  box.SelPrint(device);
  // A second box reads the printed file back, so the test compares the text and does not depend on
  // the exact RTF that was written.
  HeadlessRichTextBox other;
  other.LoadFile(folder.file("out.rtf"));
  EXPECT_EQ(other.Text(), "whole text");
}

TEST_F(HeadlessBoxTest, SelPrintWithoutDevicesFailsWith5) {
  // Built without a device list, unlike the fixture's box, so no device number can be valid.
  HeadlessRichTextBox noPrinters;
  try {
    noPrinters.SelPrint(1);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 5);
  }
}

TEST_F(HeadlessBoxTest, SetFontRejectsBadNamesAndSizes) {
  // An empty name, a line break in the name, a size too large and a size too small. The font after
  // the loop must still be the default one, so none of them was stored in part.
  for (const BoxFont& bad :
       {BoxFont{"", 10}, BoxFont{"A\nB", 10}, BoxFont{"Arial", 1639}, BoxFont{"Arial", 0.5f}}) {
    EXPECT_THROW(box.setFont(bad), Error) << bad.name;
  }
  EXPECT_EQ(box.Font().name, "Times New Roman");
}

TEST_F(HeadlessBoxTest, SetFontLeavesExistingTextAsItIs) {
  box.setText("abc");
  box.setFont(BoxFont{"Arial", 12});
  select(0, 3);
  // The new font is not applied to characters already in the box; they keep the one they were
  // written with.
  EXPECT_EQ(box.SelFontName(), Variant("Times New Roman"));
}

TEST_F(HeadlessBoxTest, SetFocusFailsWith5WhenTheHookSaysSo) {
  // The first call shows that focus works by default, so the later failure comes from the hook.
  box.SetFocus();
  EXPECT_TRUE(box.hasFocus());
  box.setFocusFails(true);
  try {
    box.SetFocus();
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 5);
  }
}

TEST_F(HeadlessBoxTest, ManyEditsKeepTheModelConsistent) {
  box.setText("The quick brown fox\njumps over\nthe lazy dog");
  select(4, 5);
  box.setSelBold(Variant::boolean(true));
  // Starts at "brown" and runs two characters past the line end at 19, so the alignment touches
  // two paragraphs and the replacement below joins and splits them again. It swaps 12 characters
  // for 3, since the return and line feed count as one.
  select(10, 12);
  box.setSelAlignment(Variant(int32_t{2}));
  box.setSelText("X\r\nY");
  select(0, 3);
  box.paste("A\rB");
  box.setSelStart(box.TextLength());
  box.backspace();
  // The caret is at the end of the text, so there is nothing to delete; the call must cope with
  // that.
  box.deleteForward();
  select(2, 6);
  box.deleteForward();
  EXPECT_NO_THROW(box.document().check());
  // Compares the length the box reports with the size of the stored text, which would drift apart
  // if an edit updated just one of them.
  EXPECT_EQ(box.TextLength(), static_cast<int32_t>(box.document().text().size()));
}

}  // namespace
}  // namespace corvane::headless

// The one-call reads beyond what the box contract holds them to: the default read's order of
// single reads, and the headless box's own export step with a listener, a pending format and a
// bad position. (The agreement with the single reads is part of the contract.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/rich_text_box.h"
#include "platform/headless/headless_rich_text_box.h"
#include "support/forwarding_box.h"
#include "support/recording_listener.h"

namespace corvane::headless {
namespace {

// Logs the names of the attribute reads it forwards.
class ReadLoggingBox : public test::ForwardingBox {
 public:
  using ForwardingBox::ForwardingBox;
  mutable std::vector<std::string> reads;

  std::string SelText() const override { return log("SelText"), inner().SelText(); }
  Variant SelBold() const override { return log("SelBold"), inner().SelBold(); }
  Variant SelItalic() const override { return log("SelItalic"), inner().SelItalic(); }
  Variant SelUnderline() const override { return log("SelUnderline"), inner().SelUnderline(); }
  Variant SelStrikeThru() const override { return log("SelStrikeThru"), inner().SelStrikeThru(); }
  Variant SelFontName() const override { return log("SelFontName"), inner().SelFontName(); }
  Variant SelFontSize() const override { return log("SelFontSize"), inner().SelFontSize(); }
  Variant SelColor() const override { return log("SelColor"), inner().SelColor(); }
  Variant SelProtected() const override { return log("SelProtected"), inner().SelProtected(); }
  Variant SelAlignment() const override { return log("SelAlignment"), inner().SelAlignment(); }
  Variant SelBullet() const override { return log("SelBullet"), inner().SelBullet(); }

 private:
  void log(const char* name) const { reads.emplace_back(name); }
};

const Variant kOn = Variant::boolean(true);

TEST(SelectionAttributesDefault, MakesTheNineReadsInTheExportsOrder) {
  HeadlessRichTextBox box;
  ReadLoggingBox forwarding{box};
  SelectionAttributes read;
  forwarding.readSelectionAttributes(read);
  EXPECT_EQ(
      forwarding.reads,
      (std::vector<std::string>{"SelText", "SelBold", "SelItalic", "SelUnderline", "SelStrikeThru",
                                "SelBullet", "SelFontName", "SelFontSize", "SelAlignment"}));
}

// A listener hears the step as the two writes: first the empty selection, then the character
// (the caret already at 0 does not move for the first).
TEST(SelectionAttributesStep, RaisesTheSelChangeOfEachWrite) {
  HeadlessRichTextBox box;
  box.setText("abc");
  test::RecordingListener listener(box);
  box.setListener(&listener);
  SelectionAttributes read;
  box.selectCharacterAndRead(0, read);
  box.selectCharacterAndRead(1, read);
  box.selectCharacterAndRead(3, read);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"SelChange 0 1", "SelChange 1 0",
                                                       "SelChange 1 1", "SelChange 3 0"}));
  EXPECT_EQ(read.text, "");
  box.setListener(nullptr);
}

// The pending format of the caret goes with any move, and stays when the step at the end of the
// text finds the caret where it leaves it.
TEST(SelectionAttributesStep, KeepsThePendingFormatOnlyWhereTheCaretStays) {
  HeadlessRichTextBox box;
  box.setText("abc");
  SelectionAttributes read;
  box.setSelStart(3);
  box.setSelBold(kOn);
  box.selectCharacterAndRead(3, read);
  EXPECT_EQ(read.bold, SelectionSwitch::kSet);
  box.setSelStart(1);
  box.setSelBold(kOn);
  box.selectCharacterAndRead(1, read);
  box.setSelLength(0);
  EXPECT_EQ(box.SelBold(), Variant::boolean(false));
}

TEST(SelectionAttributesStep, RejectsANegativePositionAndKeepsTheSelection) {
  HeadlessRichTextBox box;
  box.setText("abc");
  box.setSelStart(2);
  SelectionAttributes read;
  try {
    box.selectCharacterAndRead(-1, read);
    FAIL() << "a negative position was taken";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kInvalidPropertyValue);
  }
  EXPECT_EQ(box.SelStart(), 2);
  EXPECT_EQ(box.SelLength(), 0);
}

}  // namespace
}  // namespace corvane::headless

// The headless box's one-call read of a selection's attributes against the nine single reads it
// stands for: a box that forwards every call to the headless box inherits the default
// readSelectionAttributes, which makes those reads, and both must agree everywhere.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/rich_text_box.h"
#include "platform/headless/headless_rich_text_box.h"
#include "support/recording_listener.h"

namespace corvane::headless {
namespace {

// Forwards every call to another box and logs the names of the attribute reads; it keeps the
// default readSelectionAttributes.
class ForwardingBox : public RichTextBox {
 public:
  explicit ForwardingBox(RichTextBox& inner) : inner_(inner) {}

  mutable std::vector<std::string> reads;

  void setListener(RichTextBoxListener* l) override { inner_.setListener(l); }
  std::string Text() const override { return inner_.Text(); }
  void setText(std::string_view t) override { inner_.setText(t); }
  int32_t TextLength() const override { return inner_.TextLength(); }
  char32_t CharAt(int32_t p) const override { return inner_.CharAt(p); }
  int32_t SelStart() const override { return inner_.SelStart(); }
  void setSelStart(int32_t s) override { inner_.setSelStart(s); }
  int32_t SelLength() const override { return inner_.SelLength(); }
  void setSelLength(int32_t n) override { inner_.setSelLength(n); }
  std::string SelText() const override { return log("SelText"), inner_.SelText(); }
  void setSelText(std::string_view t) override { inner_.setSelText(t); }
  Variant SelBold() const override { return log("SelBold"), inner_.SelBold(); }
  void setSelBold(const Variant& v) override { inner_.setSelBold(v); }
  Variant SelItalic() const override { return log("SelItalic"), inner_.SelItalic(); }
  void setSelItalic(const Variant& v) override { inner_.setSelItalic(v); }
  Variant SelUnderline() const override { return log("SelUnderline"), inner_.SelUnderline(); }
  void setSelUnderline(const Variant& v) override { inner_.setSelUnderline(v); }
  Variant SelStrikeThru() const override { return log("SelStrikeThru"), inner_.SelStrikeThru(); }
  void setSelStrikeThru(const Variant& v) override { inner_.setSelStrikeThru(v); }
  Variant SelFontName() const override { return log("SelFontName"), inner_.SelFontName(); }
  void setSelFontName(const Variant& v) override { inner_.setSelFontName(v); }
  Variant SelFontSize() const override { return log("SelFontSize"), inner_.SelFontSize(); }
  void setSelFontSize(const Variant& v) override { inner_.setSelFontSize(v); }
  Variant SelColor() const override { return log("SelColor"), inner_.SelColor(); }
  void setSelColor(const Variant& v) override { inner_.setSelColor(v); }
  Variant SelProtected() const override { return log("SelProtected"), inner_.SelProtected(); }
  void setSelProtected(const Variant& v) override { inner_.setSelProtected(v); }
  Variant SelAlignment() const override { return log("SelAlignment"), inner_.SelAlignment(); }
  void setSelAlignment(const Variant& v) override { inner_.setSelAlignment(v); }
  Variant SelBullet() const override { return log("SelBullet"), inner_.SelBullet(); }
  void setSelBullet(const Variant& v) override { inner_.setSelBullet(v); }
  int32_t Find(std::string_view t, const Variant& s, const Variant& e) override {
    return inner_.Find(t, s, e);
  }
  void LoadFile(const std::string& path) override { inner_.LoadFile(path); }
  void SaveFile(const std::string& path) override { inner_.SaveFile(path); }
  std::string SelRTF() const override { return inner_.SelRTF(); }
  void SelPrint(int32_t device) override { inner_.SelPrint(device); }
  BoxFont Font() const override { return inner_.Font(); }
  void setFont(const BoxFont& font) override { inner_.setFont(font); }
  void Move(float l, float t, float w, float h) override { inner_.Move(l, t, w, h); }
  Place place() const override { return inner_.place(); }
  void SetFocus() override { inner_.SetFocus(); }

 private:
  void log(const char* name) const { reads.emplace_back(name); }
  RichTextBox& inner_;
};

std::string describe(const SelectionAttributes& a) {
  const auto sw = [](SelectionSwitch s) {
    return s == SelectionSwitch::kSet ? "set" : s == SelectionSwitch::kMixed ? "mixed" : "unset";
  };
  const auto kind = [](SelectionValue k) {
    return k == SelectionValue::kValue ? "" : k == SelectionValue::kMixed ? "mixed " : "other ";
  };
  std::ostringstream out;
  out << "text \"" << a.text << "\" b " << sw(a.bold) << " i " << sw(a.italic) << " u "
      << sw(a.underline) << " s " << sw(a.strikeThru) << " bullet " << sw(a.bullet) << " face "
      << kind(a.fontNameKind) << '"' << a.fontName << "\" size " << kind(a.fontSizeKind)
      << a.fontSize << " align " << kind(a.alignmentKind) << a.alignment;
  return out.str();
}

// A document made through the box, named for the failure messages.
struct DocumentCase {
  const char* name;
  std::function<void(RichTextBox&)> build;
};

void format(RichTextBox& box, int32_t start, int32_t length,
            void (RichTextBox::*set)(const Variant&), const Variant& value) {
  box.setSelStart(start);
  box.setSelLength(length);
  (box.*set)(value);
}

const Variant kOn = Variant::boolean(true);

const DocumentCase kDocuments[] = {
    {"Empty", [](RichTextBox&) {}},
    {"PlainLines", [](RichTextBox& box) { box.setText("ab\ncd\n"); }},
    {"OverlappingRuns",
     [](RichTextBox& box) {
       box.setText("Hello world\nsecond line\nthird");
       format(box, 0, 5, &RichTextBox::setSelBold, kOn);
       format(box, 3, 6, &RichTextBox::setSelItalic, kOn);
       format(box, 6, 8, &RichTextBox::setSelUnderline, kOn);
       format(box, 10, 4, &RichTextBox::setSelStrikeThru, kOn);
       format(box, 6, 5, &RichTextBox::setSelFontName, Variant("Arial"));
       format(box, 2, 3, &RichTextBox::setSelFontSize, Variant(9.05f));
       format(box, 13, 3, &RichTextBox::setSelFontSize, Variant(14.0f));
     }},
    {"AlignmentsAndBullets",
     [](RichTextBox& box) {
       box.setText("left\ncentre\nright\nbullet\n\nlast");
       format(box, 5, 1, &RichTextBox::setSelAlignment, Variant(int32_t{kAlignCenter}));
       format(box, 12, 1, &RichTextBox::setSelAlignment, Variant(int32_t{kAlignRight}));
       format(box, 18, 1, &RichTextBox::setSelBullet, kOn);
       format(box, 25, 1, &RichTextBox::setSelBullet, kOn);
     }},
    {"ProtectedText",
     [](RichTextBox& box) {
       box.setText("free locked free");
       format(box, 5, 6, &RichTextBox::setSelProtected, kOn);
       format(box, 7, 2, &RichTextBox::setSelBold, kOn);
     }},
    {"NonAsciiText",
     [](RichTextBox& box) {
       box.setText(
           "a\xC3\xB1"
           "b\xE2\x82\xAC\xF0\x9F\x98\x80\nz");
       format(box, 1, 2, &RichTextBox::setSelFontName, Variant("Courier New"));
     }},
};

class SelectionAttributesTest : public ::testing::TestWithParam<DocumentCase> {
 protected:
  void SetUp() override { GetParam().build(box); }

  // Both reads of the selection [start, start + length), which the box clips.
  void expectSameReads(int32_t start, int32_t length) {
    box.setSelStart(start);
    box.setSelLength(length);
    SelectionAttributes fast, single;
    box.readSelectionAttributes(fast);
    forwarding.readSelectionAttributes(single);
    EXPECT_EQ(fast, single) << "selection " << start << "+" << length
                            << "\n  box:    " << describe(fast)
                            << "\n  single: " << describe(single);
  }

  HeadlessRichTextBox box;
  ForwardingBox forwarding{box};
};

TEST_P(SelectionAttributesTest, AgreesWithTheSingleReadsForEverySelection) {
  const int32_t length = box.TextLength();
  // Single characters (line ends included), the empty selections (the one at the end too),
  // selections across runs and paragraphs, and the whole text.
  for (int32_t start = 0; start <= length; ++start)
    for (const int32_t count : {0, 1, 2, 3, 7, length - start}) expectSameReads(start, count);
}

TEST_P(SelectionAttributesTest, AgreesOnThePendingInsertionFormat) {
  const int32_t caret = box.TextLength() / 2;
  box.setSelStart(caret);
  box.setSelBold(kOn);
  box.setSelFontSize(Variant(20.0f));
  box.setSelFontName(Variant("Verdana"));
  expectSameReads(caret, 0);
}

TEST_P(SelectionAttributesTest, ReusedResultsKeepNothingOfTheLastSelection) {
  // One result filled at every position in turn, as the export reuses its own.
  SelectionAttributes reused;
  const int32_t length = box.TextLength();
  for (int32_t start = length; start >= 0; --start) {
    box.setSelStart(start);
    box.setSelLength(start % 3);
    box.readSelectionAttributes(reused);
    SelectionAttributes fresh;
    forwarding.readSelectionAttributes(fresh);
    EXPECT_EQ(reused, fresh) << "selection " << start << "+" << start % 3;
  }
}

// The export's step, one character at a time with one result reused throughout, from the
// character before as the export moves and also from elsewhere: the box's one call against the
// two writes and the nine reads, on the selection as well as on what is read.
TEST_P(SelectionAttributesTest, TheExportStepAgreesWithTheWritesAndTheSingleReads) {
  SelectionAttributes stepped;
  const int32_t length = box.TextLength();
  std::vector<int32_t> positions;
  for (int32_t p = 0; p <= length + 1; ++p) positions.push_back(p);
  for (int32_t p = length; p >= 0; p -= 2) positions.push_back(p);
  for (const int32_t position : positions) {
    box.selectCharacterAndRead(position, stepped);
    const int32_t start = box.SelStart(), selected = box.SelLength();
    SelectionAttributes single;
    forwarding.selectCharacterAndRead(position, single);
    EXPECT_EQ(start, box.SelStart()) << "position " << position;
    EXPECT_EQ(selected, box.SelLength()) << "position " << position;
    EXPECT_EQ(stepped, single) << "position " << position << "\n  box:    " << describe(stepped)
                               << "\n  single: " << describe(single);
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, SelectionAttributesTest, ::testing::ValuesIn(kDocuments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelectionAttributesDefault, MakesTheNineReadsInTheExportsOrder) {
  HeadlessRichTextBox box;
  ForwardingBox forwarding{box};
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

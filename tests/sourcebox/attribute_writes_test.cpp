// What the tag painter writes to the box, seen through a recording box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_container.h"
#include "platform/headless/headless_host.h"
#include "recording_box.h"
#include "sourcebox/tag_painter.h"

namespace corvane::testing {
namespace {

// Runs a TagPainter over a RecordingBox and checks the log in box.writes, where an entry holds the
// attribute, the value and the selection at the time of the write. One style application is six
// writes in the order listed here, which expectApplication compares with the fixture's style
// fields. PaintCode applies a style character by character and yields after each one, while
// KeyPress applies a style to the current selection. The painter reads the fixture's fields when
// it applies a style, so a test may change them in the middle of a pass.
const std::vector<std::string> kStyleOrder = {"SelColor",     "SelBold",     "SelItalic",
                                              "SelUnderline", "SelFontName", "SelFontSize"};

// A tag painter over a recording box on the headless platform, with two styles of its own.
class AttributeWritesTest : public ::testing::Test {
 protected:
  // Static, because the initializer of box calls it while the fixture is still being built.
  static RichTextBox& addBox(headless::HeadlessContainer& container) {
    ChildSpec childSpec;
    childSpec.name = "rtf";
    return container.addRichTextBox(childSpec);
  }

  // The values one application of a style writes, in order.
  static std::vector<Variant> styleValues(int32_t color, int16_t bold, int16_t italic,
                                          int16_t underline, const std::string& font,
                                          int16_t size) {
    // booleanValue keeps the stored number, so a field holding 1 is expected to come out as 1 and
    // not as -1.
    return {Variant(color),
            Variant::booleanValue(bold),
            Variant::booleanValue(italic),
            Variant::booleanValue(underline),
            Variant(font),
            Variant(size)};
  }
  // Built from the fields at the time of the call, so a test that changes a field first gets the
  // new values.
  std::vector<Variant> tagValues() const {
    return styleValues(tagColor, tagBold, tagItalic, tagUnderline, tagFont, tagSize);
  }
  std::vector<Variant> textValues() const {
    return styleValues(textColor, textBold, textItalic, textUnderline, textFont, textSize);
  }

  // Checks that the writes from `first` on are one style application of `values` to the one
  // character at `position`.
  void expectApplication(size_t first, int32_t position, int32_t length,
                         const std::vector<Variant>& values) {
    // Stops before the loop can index past the log. A failed ASSERT leaves this helper but not the
    // test that called it.
    ASSERT_LE(first + 6, box.writes.size());
    for (size_t k = 0; k < 6; ++k) {
      const AttributeWrite& write = box.writes[first + k];
      EXPECT_EQ(write.attribute, kStyleOrder[k]) << "write " << first + k;
      EXPECT_EQ(write.value, values[k]) << "write " << first + k << " " << write.attribute;
      EXPECT_EQ(write.selStart, position) << "write " << first + k;
      EXPECT_EQ(write.selLength, length) << "write " << first + k;
    }
  }

  // Members are initialized in declaration order, so the style fields, host, container and box
  // must stay above painter, which is built from them.
  int32_t tagColor = 255, textColor = 0x00AA00;
  int16_t tagBold = -1, tagItalic = 0, tagUnderline = 1;  // 1: stored values go out unchanged
  int16_t textBold = 0, textItalic = -1, textUnderline = 0;
  std::string tagFont = "Courier New", textFont = "Arial";
  int16_t tagSize = 11, textSize = 9;

  headless::HeadlessHost host;
  headless::HeadlessContainer container{"Test", 4800, 3600};
  RecordingBox box{addBox(container)};
  TagPainter painter{box,
                     host,
                     {tagColor, tagBold, tagItalic, tagUnderline, tagFont, tagSize},
                     {textColor, textBold, textItalic, textUnderline, textFont, textSize}};
};

TEST_F(AttributeWritesTest, EveryCharacterGetsSixWritesInOrder) {
  box.setText("a<b\n>c");
  painter.PaintCode();
  ASSERT_EQ(box.writes.size(), 6u * 6u);
  // The opening bracket takes the tag style and the closing one the text style, so the tag part is
  // "<b" and the line end, positions 1 to 3.
  const bool tag[] = {false, true, true, true, false, false};
  for (int32_t i = 0; i < 6; ++i)
    expectApplication(6 * i, i, 1, tag[i] ? tagValues() : textValues());
}

TEST_F(AttributeWritesTest, EmptyTextWritesNothing) {
  painter.PaintCode();
  EXPECT_TRUE(box.writes.empty());
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 0);
}

TEST_F(AttributeWritesTest, YieldsOncePerCharacterAfterItsWrites) {
  box.setText("<p>");
  std::vector<size_t> writesAtYield;
  // The log size at each yield shows the order: 6, 12, 18 means a character's six writes are
  // complete before the host gets control.
  host.setYieldHook([&] { writesAtYield.push_back(box.writes.size()); });
  painter.PaintCode();
  // The hook refers to a local vector, so it is removed once the pass is over.
  host.setYieldHook(nullptr);
  EXPECT_EQ(writesAtYield, (std::vector<size_t>{6, 12, 18}));
}

TEST_F(AttributeWritesTest, ValuesAreReadAtEachApplication) {
  box.setText("<<");
  // The first yield comes after the first character, so the new font can show up from the second
  // one on.
  host.setYieldHook([&] { tagFont = "Verdana"; });
  painter.PaintCode();
  host.setYieldHook(nullptr);
  ASSERT_EQ(box.writes.size(), 12u);
  // The font name is the fifth write of an application, so it is entry 4 for the first character
  // and 6 + 4 = 10 for the second.
  EXPECT_EQ(box.writes[4].value, Variant("Courier New"));
  EXPECT_EQ(box.writes[10].value, Variant("Verdana"));
}

struct KeyCase {
  const char* name;
  int16_t key;
  int expectedStyle;  // 0 none, 1 tag, 2 text
};

// AttributeWritesTest already derives from Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TypingRuleWritesTest : public AttributeWritesTest,
                             public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TypingRuleWritesTest, WritesOnlyForTagBrackets) {
  box.setText("abc");
  // A selection of two characters shows that the style goes to what is selected, as one
  // application and not one per character.
  box.setSelStart(1);
  box.setSelLength(2);
  // A local copy, so that the test can check that KeyPress leaves the key as it was.
  int16_t key = GetParam().key;
  painter.KeyPress(key);
  EXPECT_EQ(key, GetParam().key);
  switch (GetParam().expectedStyle) {
    case 0:
      EXPECT_TRUE(box.writes.empty());
      break;
    case 1:
      ASSERT_EQ(box.writes.size(), 6u);
      expectApplication(0, 1, 2, tagValues());  // the selection of that moment
      break;
    case 2:
      ASSERT_EQ(box.writes.size(), 6u);
      expectApplication(0, 1, 2, textValues());
      break;
  }
  // Even the opening bracket leaves the flag alone here; a pass is what sets it.
  EXPECT_FALSE(painter.inTag());
}

// 60 and 62 are the codes of < and >. OpenPlus256 has 60 in its low byte, so it fails if the key
// is cut to eight bits before the comparison.
INSTANTIATE_TEST_SUITE_P(Keys, TypingRuleWritesTest,
                         ::testing::Values(KeyCase{"Open", 60, 1}, KeyCase{"Close", 62, 2},
                                           KeyCase{"Letter", 'a', 0}, KeyCase{"Slash", '/', 0},
                                           KeyCase{"Return", 13, 0}, KeyCase{"Zero", 0, 0},
                                           KeyCase{"OpenPlus256", 60 + 256, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttributeWritesTest, TypingRuleLeavesTheInTagFlagAlone) {
  // The tag is left open so that the pass ends with the flag set, which gives the closing key
  // something it could wrongly clear.
  box.setText("a<b");
  painter.PaintCode();
  ASSERT_TRUE(painter.inTag());
  int16_t close = '>';
  painter.KeyPress(close);
  EXPECT_TRUE(painter.inTag());
}

}  // namespace
}  // namespace corvane::testing

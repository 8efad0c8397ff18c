// Conversions between the document and StyledText, whole and for ranges.
#include <gtest/gtest.h>

#include "richtext/document.h"
#include "richtext/line_ends.h"

namespace corvane::richtext {
namespace {

CharFormat named(const char* name, bool bold = false) {
  CharFormat f;
  f.fontName = name;
  f.bold = bold;
  return f;
}

// The end format goes with the paragraph's line end. The last paragraph has no line end in the
// text, yet it carries an end format too.
StyledParagraph paragraph(Alignment alignment, std::vector<StyledRun> runs, CharFormat end) {
  StyledParagraph p;
  p.format.alignment = alignment;
  p.runs = std::move(runs);
  p.endFormat = std::move(end);
  return p;
}

// Each end format equals the format of its paragraph's last run. For the last paragraph this
// matters to the round trip, because reading back gives it the format of the last character.
StyledText sample() {
  StyledText text;
  text.paragraphs = {
      paragraph(Alignment::Center, {{U"Title", named("Arial", true)}}, named("Arial", true)),
      paragraph(Alignment::Left,
                {{U"plain ", named("Times New Roman")}, {U"bold", named("Times New Roman", true)}},
                named("Times New Roman", true)),
      paragraph(Alignment::Right, {{U"end", named("Verdana")}}, named("Verdana")),
  };
  return text;
}

TEST(DocumentStyled, WholeDocumentRoundTrips) {
  Document doc;
  doc.assign(sample());
  doc.check();
  EXPECT_EQ(doc.text(), U"Title\nplain bold\nend");
  EXPECT_EQ(doc.toStyled(), sample());
}

TEST(DocumentStyled, EmptyDocumentKeepsItsFormat) {
  StyledText empty;
  // A fresh StyledText already has one paragraph, so it can be indexed directly. With no
  // characters, the end format is the only place for the font.
  empty.paragraphs[0].endFormat = named("Courier New");
  empty.paragraphs[0].format.bullet = true;
  Document doc;
  doc.assign(empty);
  EXPECT_EQ(doc.length(), 0);
  EXPECT_EQ(doc.formatAt(0).fontName, "Courier New");
  EXPECT_TRUE(doc.paragraphFormat(0).bullet);
  EXPECT_EQ(doc.toStyled(), empty);
}

TEST(DocumentStyled, RangeTakesTheParagraphsItTouches) {
  Document doc;
  doc.assign(sample());
  // "Title" fills 0 to 4, its line end is at 5 and "plain " starts at 6. Ten characters from 3
  // reach position 12, the first letter of "bold", which is why the second paragraph has two runs.
  const StyledText part = doc.toStyled(3, 10);  // "le\nplain b"
  ASSERT_EQ(part.paragraphs.size(), 2u);
  EXPECT_EQ(part.paragraphs[0].format.alignment, Alignment::Center);
  ASSERT_EQ(part.paragraphs[0].runs.size(), 1u);
  EXPECT_EQ(part.paragraphs[0].runs[0].text, U"le");
  ASSERT_EQ(part.paragraphs[1].runs.size(), 2u);
  EXPECT_EQ(part.paragraphs[1].runs[1].text, U"b");
  EXPECT_TRUE(part.paragraphs[1].endFormat.bold);  // the last character's format
}

TEST(DocumentStyled, RangeEndingAfterALineEndHasAnEmptyLastParagraph) {
  Document doc;
  doc.assign(sample());
  // Six characters take "Title" and its line end. The paragraph after it is empty, so its end
  // format comes from that line end, the last character of the range.
  const StyledText part = doc.toStyled(0, 6);
  ASSERT_EQ(part.paragraphs.size(), 2u);
  EXPECT_TRUE(part.paragraphs[1].runs.empty());
  EXPECT_EQ(part.paragraphs[1].endFormat, named("Arial", true));
}

TEST(DocumentStyled, InsertingInTheMiddleKeepsTheTargetParagraphFormat) {
  Document doc;
  doc.insert(0, U"[]", named("Arial"));
  doc.setParagraphFormat(0, ParagraphFormat{Alignment::Right, false});
  // The brackets end up in different paragraphs. "[Title" takes the Center of the inserted first
  // paragraph instead of the target's Right, the middle one brings its own Left, and "end]" is
  // Right.
  doc.insertStyled(1, sample());
  doc.check();
  EXPECT_EQ(doc.text(), U"[Title\nplain bold\nend]");
  EXPECT_EQ(doc.paragraphFormat(0).alignment, Alignment::Center);
  EXPECT_EQ(doc.paragraphFormat(1).alignment, Alignment::Left);
  EXPECT_EQ(doc.paragraphFormat(2).alignment, Alignment::Right);
  EXPECT_EQ(doc.formatAt(0).fontName, "Arial");
  EXPECT_EQ(doc.formatAt(doc.length() - 1).fontName, "Arial");
}

TEST(DocumentStyled, LineEndsInsideRunsBecomeParagraphs) {
  StyledText text;
  // The run holds a "\r\n" pair and a lone "\r". Each becomes one "\n", so the result has three
  // paragraphs, not four.
  text.paragraphs[0].runs = {{U"a\r\nb\rc", named("Arial")}};
  Document doc;
  doc.assign(text);
  doc.check();
  EXPECT_EQ(doc.text(), U"a\nb\nc");
  EXPECT_EQ(doc.paragraphCount(), 3);
}

TEST(LineEnds, EachKindIsOneLineEnd) {
  EXPECT_EQ(toModelText("a\r\nb\rc\nd").text, U"a\nb\nc\nd");
  // Only a "\r" as the very last character sets the flag, since a "\n" at the start of following
  // text would complete the pair. After "\r\n" the pair is already whole, and in "\rx" the next
  // character is known.
  EXPECT_TRUE(toModelText("x\r").endsWithLoneCr);
  EXPECT_FALSE(toModelText("x\r\n").endsWithLoneCr);
  EXPECT_FALSE(toModelText("\rx").endsWithLoneCr);
}

}  // namespace
}  // namespace corvane::richtext

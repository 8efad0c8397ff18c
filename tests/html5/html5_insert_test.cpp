// A document written over the selection, as a formatted paste does.
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/html5_box_writer.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane {
namespace {

// Inserts a small two-paragraph document into a headless box with insertHtml5Document and reads
// the result back through the selection properties. The two paragraphs differ in weight, colour,
// alignment and bullet, so a format that lands on the wrong one is noticed. Reading a format means
// selecting its range first, which moves the caret.
Html5Document twoParagraphs() {
  Html5Format big;
  big.fontName = "Arial";
  big.size = 20;
  big.bold = true;
  Html5Format red = big;
  red.bold = false;
  red.color = 0x0000FF;
  Html5Document d;
  d.paragraphs.resize(2);
  d.paragraphs[0].alignment = 1;  // right: not taken by the paragraph the paste began in
  d.paragraphs[0].runs = {{big, "big"}};
  d.paragraphs[0].endFormat = big;
  d.paragraphs[1].alignment = 2;
  d.paragraphs[1].bullet = true;
  d.paragraphs[1].runs = {{red, "new"}};
  return d;
}

TEST(Html5Insert, TheSelectionIsReplacedWithFormattedParagraphs) {
  headless::HeadlessRichTextBox box;
  box.setText("Hello world");
  box.setSelStart(6);
  // Selects "world", characters 6 to 10, leaving "Hello " in front of the insertion.
  box.setSelLength(5);
  insertHtml5Document(box, twoParagraphs());
  EXPECT_EQ(box.Text(), "Hello big\nnew");
  // The caret ends up behind the inserted text: 6 + 3 + 1 for the newline + 3 = 13. It is checked
  // before the lambda below moves the selection.
  EXPECT_EQ(box.SelStart(), 13);
  EXPECT_EQ(box.SelLength(), 0);
  const auto at = [&box](int32_t start, int32_t length) {
    box.setSelStart(start);
    box.setSelLength(length);
  };
  at(0, 6);
  EXPECT_EQ(box.SelBold().toBooleanValue(), 0);
  EXPECT_EQ(box.SelAlignment().toLong(), 0);
  at(6, 3);
  EXPECT_EQ(box.SelBold().toBooleanValue(), -1);
  EXPECT_EQ(box.SelFontSize().toDouble(), 20);
  EXPECT_EQ(box.SelFontName().toText(), "Arial");
  at(10, 3);
  EXPECT_EQ(box.SelBold().toBooleanValue(), 0);
  EXPECT_EQ(box.SelColor().toLong(), 0x0000FF);
  EXPECT_EQ(box.SelAlignment().toLong(), 2);
  EXPECT_EQ(box.SelBullet().toBooleanValue(), -1);
}

// With nothing ahead of it in the paragraph, the first inserted paragraph brings its own
// alignment, 1. The old "x" joins the last inserted one.
TEST(Html5Insert, AtTheStartOfAParagraphItsFormatIsTaken) {
  headless::HeadlessRichTextBox box;
  box.setText("x");
  box.setSelStart(0);
  box.setSelLength(0);
  insertHtml5Document(box, twoParagraphs());
  EXPECT_EQ(box.Text(), "big\nnewx");
  box.setSelStart(0);
  box.setSelLength(1);
  EXPECT_EQ(box.SelAlignment().toLong(), 1);
}

TEST(Html5Insert, ProtectedTextFailsAndStays) {
  headless::HeadlessRichTextBox box;
  box.setText("locked");
  box.setSelStart(0);
  box.setSelLength(6);
  box.setSelProtected(Variant::boolean(true));
  // Selects only part of the protected text; the insertion must still fail with error 70 and
  // change nothing.
  box.setSelStart(1);
  box.setSelLength(2);
  try {
    insertHtml5Document(box, twoParagraphs());
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 70);
  }
  EXPECT_EQ(box.Text(), "locked");
}

}  // namespace
}  // namespace corvane

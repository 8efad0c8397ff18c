// Input made to be slow or to break things: long runs of brackets, huge tags.
#include "import/import_fixture.h"

namespace corvane::import_test {
namespace {

// A megabyte of "<" with no ">" anywhere: every "<" is dropped, and the search for a closing
// bracket is made once, not once per "<" (a rescan would take hours here).
TEST_F(ImportTest, MegabyteOfOpeningBrackets) {
  box.setText("old");
  SetHTMLCode(box, std::string(1 << 20, '<'));
  EXPECT_EQ(box.Text(), "");
}

// Brackets without a close between text: the text stays, the brackets go.
TEST_F(ImportTest, OpeningBracketsBetweenText) {
  std::string html;
  for (int i = 0; i < 2000; ++i) html += "<x";
  SetHTMLCode(box, html);
  EXPECT_EQ(box.Text(), std::string(2000, 'x'));
}

// One tag of a megabyte, its text full of "<": consumed whole, then the text after it.
TEST_F(ImportTest, MegabyteTag) {
  SetHTMLCode(box, "<" + std::string(1 << 20, '<') + ">a<b" + std::string(1 << 20, 'q') + ">b");
  EXPECT_EQ(box.Text(), "ab");
}

// Many tags in a row, each recognised.
TEST_F(ImportTest, ManyTagsAndNoText) {
  std::string html;
  for (int i = 0; i < 100000; ++i) html += "<b></b><font size=3><p align=center>";
  html += "x";
  SetHTMLCode(box, html);
  EXPECT_EQ(box.Text(), "x");
  EXPECT_EQ(formatAt(box, 0).alignment, kAlignCenter);
  EXPECT_EQ(formatAt(box, 0).fontSize, 14);
}

// A decoded "&gt;" after a megabyte of entities closes the tag as a written one would.
TEST_F(ImportTest, EntityBrackets) {
  std::string html;
  for (int i = 0; i < 100000; ++i) html += "&lt;";
  html += "b&gt;x";
  SetHTMLCode(box, html);
  EXPECT_EQ(box.Text(), "x");
}

}  // namespace
}  // namespace corvane::import_test

// The format table: each distinct format stored once, attribute writes as FormatEdits, and the
// remembered answers of edited() that the walks of the conversions rely on.
#include "richtext/format_table.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::richtext {
namespace {

CharFormat named(const char* font, float size = 12, int32_t color = 0) {
  CharFormat f;
  f.fontName = font;
  f.size = size;
  f.color = color;
  return f;
}

TEST(FormatTable, EqualFormatsShareOneIdAndReadBackAsWritten) {
  FormatTable table;
  CharFormat format = named("Arial", 9.75f, 0x102030);
  format.italic = true;
  format.protectedText = true;
  const FormatId id = table.intern(format);
  // Interning an equal format must find the stored entry, and at() must give back each field,
  // including the fractional size 9.75.
  EXPECT_EQ(table.intern(format), id);
  EXPECT_EQ(table.at(id), format);
  EXPECT_NE(table.intern(named("Arial", 10)), id);
  EXPECT_EQ(table.intern(CharFormat{}), 0u);  // the default format is id 0
}

TEST(FormatTable, ZeroAndNegativeZeroSizesAreOneFormat) {
  FormatTable table;
  // The two zeros compare equal but differ in their bits, so a lookup that hashed the raw bytes of
  // the size could give them separate ids.
  EXPECT_EQ(table.intern(named("Arial", 0.0f)), table.intern(named("Arial", -0.0f)));
}

TEST(FormatTable, ManyFormatsKeepDistinctIdsWhileTheIndexGrows) {
  FormatTable table;
  for (int32_t color = 0; color < 500; ++color) {
    const FormatId id = table.intern(named("Verdana", 12, color));
    ASSERT_EQ(table.at(id).color, color);
    ASSERT_EQ(table.intern(named("Verdana", 12, color)), id);
  }
  // 500 colours plus the default format, which holds id 0 from the start. The loop below looks
  // each one up again after all the growth, when entries stored early must still be found.
  EXPECT_EQ(table.size(), 501u);
  for (int32_t color = 0; color < 500; ++color)
    ASSERT_EQ(table.at(table.intern(named("Verdana", 12, color))).color, color);
}

TEST(FormatTable, EditedAppliesEachKindOfWrite) {
  FormatTable table;
  const FormatId plain = table.intern(named("Arial"));
  // A font write carries a font id, not a name, so the name has to be interned in the same table
  // first.
  const FormatId courier = table.edited(plain, FormatEdit::font(table.internFont("Courier New")));
  EXPECT_EQ(table.at(courier).fontName, "Courier New");
  EXPECT_EQ(table.at(table.edited(plain, FormatEdit::size(14.5f))).size, 14.5f);
  EXPECT_EQ(table.at(table.edited(plain, FormatEdit::color(0xFF))).color, 0xFF);
  const FormatId bold = table.edited(plain, FormatEdit::flagSet(FormatKey::kBold, true));
  EXPECT_TRUE(table.at(bold).bold);
  EXPECT_FALSE(table.at(bold).italic);
  // Taking bold off again gives a format equal to the first one, so the result must be its
  // existing id and not a new entry.
  EXPECT_EQ(table.edited(bold, FormatEdit::flagSet(FormatKey::kBold, false)), plain);
}

TEST(FormatTable, EditThatChangesNothingGivesTheSameId) {
  FormatTable table;
  const FormatId id = table.intern(named("Arial", 10, 5));
  EXPECT_EQ(table.edited(id, FormatEdit::font(table.internFont("Arial"))), id);
  EXPECT_EQ(table.edited(id, FormatEdit::size(10)), id);
  EXPECT_EQ(table.edited(id, FormatEdit::color(5)), id);
  EXPECT_EQ(table.edited(id, FormatEdit::flagSet(FormatKey::kUnderline, false)), id);
  // The default and the Arial format are the only entries; none of the four edits may add one.
  EXPECT_EQ(table.size(), 2u);
}

TEST(FormatTable, RememberedAnswersStayRightForEveryStartingFormat) {
  // The same write from many formats (the answers share the remembered slots) and back.
  FormatTable table;
  const FormatEdit strike = FormatEdit::flagSet(FormatKey::kStrikeThru, true);
  // The second round asks the same questions after 300 starting formats have gone through, so an
  // answer can come from a slot that another format has used since.
  for (int round = 0; round < 2; ++round) {
    for (int32_t color = 0; color < 300; ++color) {
      const FormatId from = table.intern(named("Arial", 12, color));
      const CharFormat& struck = table.at(table.edited(from, strike));
      ASSERT_TRUE(struck.strikeThru);
      // An answer remembered for a different starting format would still be struck through, but
      // its colour would be wrong.
      ASSERT_EQ(struck.color, color);
    }
  }
}

TEST(FormatTable, FontNamesAreInternedOnceAndCheckedOnce) {
  FormatTable table;
  const FontId arial = table.internFont("Arial");
  EXPECT_EQ(table.internFont("Verdana"), table.internFont("Verdana"));
  EXPECT_EQ(table.internFont("Arial"), arial);
  EXPECT_EQ(table.fontName(arial), "Arial");
  EXPECT_TRUE(table.fontNameIsValid(arial));
  EXPECT_FALSE(table.fontNameIsValid(table.internFont("Bad\tName")));
  // In UTF-8 this control character takes two bytes, and neither is below 0x20, so a check for low
  // bytes alone would let the name pass.
  EXPECT_FALSE(table.fontNameIsValid(table.internFont("Bad\xC2\x85Name")));  // C1 control
}

TEST(FormatTable, ClearForgetsFormatsFontsAndRememberedAnswers) {
  FormatTable table;
  const FormatId from = table.intern(named("Arial"));
  const FormatEdit edit = FormatEdit::color(7);
  table.edited(from, edit);
  table.clear();
  // The default format is back at id 0 after the clear, so the size is 1 and not 0.
  EXPECT_EQ(table.size(), 1u);
  const FormatId again = table.intern(named("Courier New"));
  // Courier New now has the id that Arial had, and the edit is the same, so the question matches
  // the one asked before the clear. An answer kept from then would not lead to a Courier New
  // format.
  EXPECT_EQ(again, from);  // the id is reused for another format
  EXPECT_EQ(table.at(table.edited(again, edit)).fontName, "Courier New");
}

}  // namespace
}  // namespace corvane::richtext

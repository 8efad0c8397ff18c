// Attribute writes through Document::applyEdit, as the box makes them: one-character writes
// collect in a pending format until another operation needs the runs; every read, edit and
// conversion must see them as if they had been applied at once.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "richtext/document.h"

namespace corvane::richtext {
namespace {

CharFormat colored(int32_t color) {
  CharFormat f;
  f.color = color;
  return f;
}

class DocumentFormatEdit : public ::testing::Test {
 protected:
  // All six characters share one format, so each test starts from a single run.
  void SetUp() override { doc.insert(0, U"abcdef", colored(1)); }
  Document doc;
};

TEST_F(DocumentFormatEdit, PendingWriteIsReadAtItsPositionAndBeyond) {
  EXPECT_TRUE(doc.applyEdit(2, 1, FormatEdit::color(9)));
  EXPECT_TRUE(doc.applyEdit(2, 1, FormatEdit::flagSet(FormatKey::kBold, true)));
  // The colour is compared with the write still pending, not with the stored run, which has colour
  // 1.
  EXPECT_FALSE(doc.applyEdit(2, 1, FormatEdit::color(9)));  // already so
  EXPECT_EQ(doc.formatAt(2).color, 9);
  EXPECT_TRUE(doc.formatAt(2).bold);
  EXPECT_EQ(doc.formatAt(1).color, 1);
  EXPECT_EQ(doc.formatRunEnd(0), 2);
  EXPECT_EQ(doc.formatRunEnd(2), 3);
  // The write at 2 cuts the single run into 0 to 2, 2 to 3 and 3 to 6.
  EXPECT_EQ(doc.formatRunCount(), 3);
  EXPECT_NO_THROW(doc.check());
}

TEST_F(DocumentFormatEdit, WriteBackToTheRunValueMergesAgain) {
  doc.applyEdit(3, 1, FormatEdit::color(9));
  // Colour 1 makes "d" equal to its neighbours again, so the three pieces must become one run
  // rather than stay split with equal formats.
  doc.applyEdit(3, 1, FormatEdit::color(1));
  EXPECT_EQ(doc.formatRunCount(), 1);
  EXPECT_NO_THROW(doc.check());
}

TEST_F(DocumentFormatEdit, InsertAndEraseAroundAPendingWriteKeepItOnItsCharacter) {
  doc.applyEdit(4, 1, FormatEdit::color(9));  // "e"
  // Two characters go in before the pending one, so "e" moves from 4 to 6 and its colour has to
  // move along.
  doc.insert(0, U"xy", colored(2));
  EXPECT_EQ(doc.formatAt(6).color, 9);
  EXPECT_EQ(doc.charAt(6), U'e');
  doc.applyEdit(6, 1, FormatEdit::size(20));
  // Now the size written at 6 is the latest write; removing three characters in front brings "e"
  // back to 3 with both attributes.
  doc.erase(0, 3);  // "xya"
  EXPECT_EQ(doc.charAt(3), U'e');
  EXPECT_EQ(doc.formatAt(3).color, 9);
  EXPECT_EQ(doc.formatAt(3).size, 20);
  EXPECT_NO_THROW(doc.check());
}

TEST_F(DocumentFormatEdit, ConversionsAndRangeReadsSeeThePendingWrite) {
  doc.applyEdit(5, 1, FormatEdit::flagSet(FormatKey::kItalic, true));
  const StyledText styled = doc.toStyled();
  ASSERT_EQ(styled.paragraphs.size(), 1u);
  ASSERT_EQ(styled.paragraphs[0].runs.size(), 2u);
  EXPECT_EQ(styled.paragraphs[0].runs[1].text, U"f");
  EXPECT_TRUE(styled.paragraphs[0].runs[1].format.italic);
  bool italic = true;
  // Only "f" is italic, so the whole range is mixed. The same holds for singleFormatIn over "ef",
  // while "f" alone has a single format.
  EXPECT_FALSE(doc.uniformFormat(
      0, 6, [](const CharFormat& f) { return f.italic; }, italic));
  FormatId id = 0;
  EXPECT_FALSE(doc.singleFormatIn(4, 2, id));
  EXPECT_TRUE(doc.singleFormatIn(5, 1, id));
  EXPECT_TRUE(doc.format(id).italic);
}

TEST_F(DocumentFormatEdit, ClearDropsThePendingWrite) {
  doc.applyEdit(1, 1, FormatEdit::color(9));
  doc.clear(colored(3));
  // The new text also has a character at position 1, where the dropped write was aimed; colour 9
  // there would mean that it outlived the clear.
  doc.insert(0, U"zz", colored(3));
  EXPECT_EQ(doc.formatAt(1).color, 3);
  EXPECT_NO_THROW(doc.check());
}

TEST(DocumentFormatEditRandom, MatchesAPlainModel) {
  // Walks of one-character writes (several attributes per character, as the tag painting and
  // the import make them) mixed with range writes, insertions, deletions and reads.
  std::mt19937 random(2024);
  Document doc;
  std::vector<int32_t> color;  // per position
  std::vector<bool> bold;
  int32_t walk = 0;
  for (int step = 0; step < 6000; ++step) {
    const auto length = static_cast<int32_t>(color.size());
    // Values 0 to 4 write one character, 5 and 6 insert, 7 erases, 8 writes a range and 9 reads.
    // On an empty document 0 to 4 fall through to the insertion, and 7 to 9 do nothing.
    const int op = static_cast<int>(random() % 10);
    const int32_t value = static_cast<int32_t>(random() % 3);
    if (op < 5 && length > 0) {
      // Stays put about one time in four and otherwise steps to the next character, so writes both
      // pile up on one character and move along. The modulo wraps at the end and brings walk back
      // into range after an erase.
      walk = (walk + (random() % 4 == 0 ? 0 : 1)) % length;
      doc.applyEdit(walk, 1, FormatEdit::color(value));
      color[size_t(walk)] = value;
      // Operation 0 sets bold and 1 clears it, right after the colour write on the same character;
      // 2 to 4 write the colour alone.
      if (op < 2) {
        doc.applyEdit(walk, 1, FormatEdit::flagSet(FormatKey::kBold, op == 0));
        bold[size_t(walk)] = op == 0;
      }
    } else if (op < 7) {
      const int32_t position = static_cast<int32_t>(random() % (length + 1));
      const int32_t count = 1 + static_cast<int32_t>(random() % 3);
      doc.insert(position, std::u32string(size_t(count), U'a'), colored(value));
      color.insert(color.begin() + position, size_t(count), value);
      // The inserted format sets only a colour, so the model records the new characters as not
      // bold.
      bold.insert(bold.begin() + position, size_t(count), false);
    } else if (op == 7 && length > 0) {
      const int32_t position = static_cast<int32_t>(random() % length);
      const int32_t count = std::min<int32_t>(1 + int32_t(random() % 3), length - position);
      doc.erase(position, count);
      color.erase(color.begin() + position, color.begin() + position + count);
      bold.erase(bold.begin() + position, bold.begin() + position + count);
    } else if (op == 8 && length > 0) {
      const int32_t position = static_cast<int32_t>(random() % length);
      // The count may come out as 1, so this branch also makes one-character writes, away from the
      // walk.
      const int32_t count = std::min<int32_t>(1 + int32_t(random() % 5), length - position);
      doc.applyEdit(position, count, FormatEdit::color(value));
      std::fill(color.begin() + position, color.begin() + position + count, value);
    } else if (length > 0) {
      const int32_t position = static_cast<int32_t>(random() % length);
      // Reads a single position in the middle of the edits, possibly just after a write to that
      // character or a neighbour.
      ASSERT_EQ(doc.formatAt(position).color, color[size_t(position)]) << "step " << step;
      ASSERT_EQ(doc.formatRunEnd(position) > position, true) << "step " << step;
    }
    // The full comparison runs on every fiftieth step only. In between, the document is read just
    // by operation 9, so its state carries over long stretches of mixed edits.
    if (step % 50 != 0) continue;
    ASSERT_NO_THROW(doc.check()) << "step " << step;
    ASSERT_EQ(doc.length(), static_cast<int32_t>(color.size()));
    for (int32_t p = 0; p < doc.length(); ++p) {
      ASSERT_EQ(doc.formatAt(p).color, color[size_t(p)]) << "step " << step << " at " << p;
      ASSERT_EQ(doc.formatAt(p).bold, bold[size_t(p)]) << "step " << step << " at " << p;
    }
  }
}

}  // namespace
}  // namespace corvane::richtext

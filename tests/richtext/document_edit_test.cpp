// Document editing: text, format runs and paragraphs stay consistent with a plain model through
// insertions, deletions and format changes.
#include "richtext/document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "richtext/line_ends.h"

namespace corvane::richtext {
namespace {

CharFormat bold(bool on = true) {
  CharFormat f;
  f.bold = on;
  return f;
}

CharFormat font(const char* name) {
  CharFormat f;
  f.fontName = name;
  return f;
}

ParagraphFormat centred() {
  return ParagraphFormat{Alignment::Center, false};
}

// The new paragraphs take the format of the paragraph they split, so all three end up centred. The
// text becomes "one\n\n two": the line ends stand at 3 and 4, paragraph 1 runs from 4 and holds
// nothing but its own line end, and paragraph 2 starts at 5.
TEST(DocumentEdit, InsertedLineEndsMakeParagraphsWithTheSplitParagraphsFormat) {
  Document doc;
  doc.insert(0, U"one two", {});
  doc.setParagraphFormat(0, centred());
  doc.insert(3, U"\n\n", {});
  EXPECT_EQ(doc.text(), U"one\n\n two");
  ASSERT_EQ(doc.paragraphCount(), 3);
  EXPECT_EQ(doc.paragraphStart(1), 4);
  EXPECT_EQ(doc.paragraphStart(2), 5);
  for (int32_t p = 0; p < 3; ++p) EXPECT_EQ(doc.paragraphFormat(p), centred());
  EXPECT_EQ(doc.paragraphOf(3), 0);  // a line end belongs to the paragraph it ends
  EXPECT_EQ(doc.paragraphOf(4), 1);
  // The text is 9 characters long, so 100 lies past its end and reads as the last paragraph
  // instead of failing.
  EXPECT_EQ(doc.paragraphOf(100), 2);
  doc.check();
}

TEST(DocumentEdit, TrailingLineEndLeavesAnEmptyLastParagraph) {
  Document doc;
  doc.insert(0, U"ab\n", {});
  ASSERT_EQ(doc.paragraphCount(), 2);
  EXPECT_EQ(doc.paragraphStart(1), 3);
  // Start and end both equal the document length: the last paragraph exists but owns no character.
  EXPECT_EQ(doc.paragraphEnd(1), 3);
  // No character stands at position 3. It counts as the empty paragraph after the line end, not as
  // the one that the line end at 2 closes.
  EXPECT_EQ(doc.paragraphOf(3), 1);
  doc.check();
}

TEST(DocumentEdit, JoinedParagraphKeepsTheFirstFormat) {
  Document doc;
  doc.insert(0, U"ab\ncd", {});
  doc.setParagraphFormat(1, centred());
  // Paragraph 0 keeps "ab" and loses only its line end, so its default format wins and the
  // centring of "cd" goes with the join.
  doc.erase(2, 1);  // the line end
  EXPECT_EQ(doc.text(), U"abcd");
  ASSERT_EQ(doc.paragraphCount(), 1);
  EXPECT_EQ(doc.paragraphFormat(0), ParagraphFormat{});
  doc.check();
}

TEST(DocumentEdit, DeletingAWholeParagraphLeavesTheNextOneAsItWas) {
  Document doc;
  doc.insert(0, U"ab\ncd", {});
  doc.setParagraphFormat(0, centred());
  // Here the range takes "ab" and its line end, so nothing of the centred paragraph survives and
  // "cd" keeps its own default format. The deciding point is whether the range starts at a
  // paragraph's start; the random test below models the same rule.
  doc.erase(0, 3);
  EXPECT_EQ(doc.text(), U"cd");
  EXPECT_EQ(doc.paragraphFormat(0), ParagraphFormat{});
  doc.check();
}

TEST(DocumentEdit, EmptyingKeepsTheFirstRemovedFormat) {
  Document doc;
  doc.insert(0, U"x", font("Arial"));
  doc.insert(1, U"y", {});
  // The range covers an Arial "x" and a default "y". The first one's format stays behind, and
  // formatAt answers with it while there is no character to ask about.
  doc.erase(0, 2);
  EXPECT_EQ(doc.length(), 0);
  EXPECT_EQ(doc.emptyFormat().fontName, "Arial");
  EXPECT_EQ(doc.formatAt(0).fontName, "Arial");
  doc.check();
}

TEST(DocumentEdit, FormatEditsChangeOnlyTheRange) {
  Document doc;
  doc.insert(0, U"abcdef", {});
  EXPECT_TRUE(doc.editFormat(1, 3, [](CharFormat& f) { f.bold = true; }));
  // The return value tells whether something changed, so repeating a write that is already in
  // place gives false.
  EXPECT_FALSE(doc.editFormat(1, 3, [](CharFormat& f) { f.bold = true; }));
  EXPECT_TRUE(doc.editFormat(2, 4, [](CharFormat& f) { f.italic = true; }));
  EXPECT_FALSE(doc.formatAt(0).bold);
  EXPECT_TRUE(doc.formatAt(1).bold && !doc.formatAt(1).italic);
  EXPECT_TRUE(doc.formatAt(3).bold && doc.formatAt(3).italic);
  EXPECT_TRUE(!doc.formatAt(5).bold && doc.formatAt(5).italic);
  // The two ranges overlap on "cd", which leaves four runs: "a" plain, "b" bold, "cd" bold and
  // italic, "ef" italic.
  EXPECT_EQ(doc.formatRunCount(), 4);
  doc.check();
}

TEST(DocumentEdit, EqualFormatsAreStoredOnce) {
  Document doc;
  for (int i = 0; i < 100; ++i) doc.insert(doc.length(), U"ab", bold(i % 2 == 0));
  // Neighbouring pieces always differ in bold, so no two of them merge, yet the formats in use are
  // just two. The bound of 3 leaves room for one more table entry.
  EXPECT_EQ(doc.formatRunCount(), 100);
  EXPECT_LE(doc.distinctFormatCount(), 3u);
  doc.check();
}

TEST(DocumentEdit, UniformFormatTellsMixedRanges) {
  Document doc;
  doc.insert(0, U"ab", bold());
  doc.insert(2, U"cd", {});
  bool value = false;
  const auto get = [](const CharFormat& f) { return f.bold; };
  EXPECT_TRUE(doc.uniformFormat(0, 2, get, value));
  EXPECT_TRUE(value);
  // The range holds "b" and "c", one bold and one not. The uniform calls around it must overwrite
  // value in both directions, first to true and then back to false.
  EXPECT_FALSE(doc.uniformFormat(1, 2, get, value));
  EXPECT_TRUE(doc.uniformFormat(2, 2, get, value));
  EXPECT_FALSE(value);
}

// A model that keeps one format per character and one format per paragraph.
struct PlainDocument {
  // The alignment list always holds one entry more than the text has line ends, and bold one entry
  // per character; each edit in the test below has to keep both sizes in step.
  std::u32string text;
  std::vector<bool> bold;
  std::vector<int> alignment{0};  // per paragraph

  // Counts the line ends before the position. A line end therefore belongs to the paragraph it
  // closes, and a position past the text gives the last paragraph, as in Document.
  int paragraphOf(size_t position) const {
    int p = 0;
    for (size_t i = 0; i < position && i < text.size(); ++i) p += text[i] == kLineEnd;
    return p;
  }
};

TEST(DocumentEdit, RandomEditsMatchAPlainModel) {
  // A fixed seed makes each run repeat the same edits, so the step number in a failure message is
  // enough to find it again.
  std::mt19937 random(2024);
  Document doc;
  PlainDocument plain;
  // One letter in four is a line end, so splits and joins of paragraphs come up often.
  const std::u32string alphabet = U"ab\nc";
  for (int step = 0; step < 2500; ++step) {
    const auto length = static_cast<int32_t>(plain.text.size());
    // The extra 1 allows a position at the very end and keeps the modulo off zero while the
    // document is empty.
    const int32_t position = static_cast<int32_t>(random() % (length + 1));
    const int32_t count = static_cast<int32_t>(random() % 5);
    const bool on = random() % 2;
    switch (random() % 4) {
      case 0: {
        std::u32string piece;
        for (int32_t i = 0; i < count; ++i) piece.push_back(alphabet[random() % alphabet.size()]);
        // Looked up before the text changes, because the inserted line ends would otherwise be
        // counted by later lookups.
        const int paragraph = plain.paragraphOf(size_t(position));
        int added = 0;
        for (char32_t c : piece) added += c == kLineEnd;
        doc.insert(position, piece, bold(on));
        plain.text.insert(size_t(position), piece);
        plain.bold.insert(plain.bold.begin() + position, piece.size(), on);
        plain.alignment.insert(plain.alignment.begin() + paragraph + 1, size_t(added),
                               plain.alignment[size_t(paragraph)]);
        break;
      }
      case 1: {
        const int32_t end = std::min(position + count, length);
        if (end == position) break;
        const int first = plain.paragraphOf(size_t(position));
        const int last = plain.paragraphOf(size_t(end));
        // Decides whose alignment survives a join. In "ab\ncd", erasing 0 to 3 starts at a
        // paragraph's start, so the last paragraph's alignment is kept; erasing only the line end
        // at 2 follows "b", so the first one's is. Inside a single paragraph first equals last and
        // the choice makes no difference.
        const bool firstLosesAll = position == 0 || plain.text[size_t(position) - 1] == kLineEnd;
        const int kept = plain.alignment[size_t(firstLosesAll ? last : first)];
        doc.erase(position, end - position);
        plain.text.erase(size_t(position), size_t(end - position));
        plain.bold.erase(plain.bold.begin() + position, plain.bold.begin() + end);
        // Drops one entry for each erased line end. The surviving alignment was read beforehand,
        // since the entry at last may be among those removed.
        plain.alignment.erase(plain.alignment.begin() + first + 1,
                              plain.alignment.begin() + last + 1);
        plain.alignment[size_t(first)] = kept;
        break;
      }
      case 2: {
        // The count is passed unclipped and may reach past the end; the model clips its own copy,
        // so the two agree only if the document stops at its last character.
        doc.editFormat(position, count, [on](CharFormat& f) { f.bold = on; });
        const int32_t end = std::min(position + count, length);
        for (int32_t i = position; i < end; ++i) plain.bold[size_t(i)] = on;
        break;
      }
      default: {
        const int paragraph = plain.paragraphOf(size_t(position));
        const int code = static_cast<int>(random() % 3);
        doc.setParagraphFormat(paragraph, ParagraphFormat{Alignment(code), false});
        plain.alignment[size_t(paragraph)] = code;
      }
    }
    ASSERT_NO_THROW(doc.check()) << "step " << step;
    ASSERT_EQ(doc.text(), plain.text) << "step " << step;
    ASSERT_EQ(doc.paragraphCount(), static_cast<int32_t>(plain.alignment.size()));
    // A left-to-right walk, as the export does, through the cursor caches.
    for (int32_t p = 0; p < doc.length(); ++p) {
      ASSERT_EQ(doc.formatAt(p).bold, plain.bold[size_t(p)]) << "step " << step << " at " << p;
      const int paragraph = plain.paragraphOf(size_t(p));
      ASSERT_EQ(doc.paragraphOf(p), paragraph) << "step " << step << " at " << p;
      ASSERT_EQ(int(doc.paragraphFormat(paragraph).alignment), plain.alignment[size_t(paragraph)]);
    }
  }
}

}  // namespace
}  // namespace corvane::richtext

// CompactText against a plain string of code points under random edits that widen it from one
// byte to two and four, at the ends and in the middle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "core/utf8.h"
#include "richtext/compact_text.h"
#include "richtext/document.h"

namespace corvane::richtext {
namespace {

std::u32string contentOf(const CompactText& text) {
  std::u32string out(size_t(text.length()), U'\0');
  text.copyRange(0, text.length(), out.data());
  return out;
}

TEST(CompactText, WidensOnlyForWiderCharacters) {
  CompactText text;
  const std::u32string latin = U"caf\u00e9\n\u00ff";
  text.insertRange(0, latin.data(), int32_t(latin.size()));
  EXPECT_EQ(text.width(), 1);
  const std::u32string euro = U"\u20ac";
  text.insertRange(2, euro.data(), 1);
  EXPECT_EQ(text.width(), 2);
  EXPECT_EQ(contentOf(text), U"ca\u20acf\u00e9\n\u00ff");
  const std::u32string emoji = U"\U0001F600";
  text.insertRange(text.length(), emoji.data(), 1);
  EXPECT_EQ(text.width(), 4);
  EXPECT_EQ(contentOf(text), U"ca\u20acf\u00e9\n\u00ff\U0001F600");
  EXPECT_EQ(text.valueAt(-1), 0u);
  EXPECT_EQ(text.valueAt(text.length()), 0u);
  text.clear();
  EXPECT_EQ(text.width(), 1);
  EXPECT_EQ(text.length(), 0);
}

TEST(CompactText, RandomEditsMatchAPlainString) {
  static const char32_t kCharacters[] = {U'a',      U'\n',         U'\u00e9',
                                         U'\u00ff', U'\u0100',     U'\u20ac',
                                         U'\uffff', U'\U00010000', U'\U0010FFFF'};
  uint64_t state = 0x9E3779B97F4A7C15ULL;
  const auto next = [&state](uint64_t bound) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state % bound;
  };
  for (int document = 0; document < 40; ++document) {
    CompactText text;
    std::u32string model;
    for (int step = 0; step < 200; ++step) {
      const auto at = static_cast<int32_t>(next(model.size() + 1));
      if (next(4) == 0 && !model.empty()) {
        const auto count = static_cast<int32_t>(next(model.size() - size_t(at) + 1));
        text.erase(at, count);
        model.erase(size_t(at), size_t(count));
      } else {
        std::u32string piece;
        // Mostly narrow characters, so that documents stay narrow for a while.
        const uint64_t widest = document % 3 == 0 ? 4 : std::size(kCharacters);
        for (uint64_t k = 0, n = 1 + next(6); k < n; ++k) piece += kCharacters[next(widest)];
        text.insertRange(at, piece.data(), int32_t(piece.size()));
        model.insert(size_t(at), piece);
      }
      ASSERT_EQ(text.length(), int32_t(model.size()));
      if (!model.empty()) {
        const auto probe = static_cast<int32_t>(next(model.size()));
        ASSERT_EQ(text[probe], model[size_t(probe)]);
      }
    }
    ASSERT_EQ(contentOf(text), model);
  }
}

// The document keeps the characters of every width exactly, line ends included.
TEST(CompactText, DocumentKeepsEveryWidth) {
  Document document;
  const std::u32string text = U"a\u00e9\nb\u20ac\n\U0001F600c";
  document.insert(0, U"plain", CharFormat{});
  document.insert(2, text, CharFormat{});
  EXPECT_EQ(document.text(), U"pl" + text + U"ain");
  EXPECT_EQ(document.paragraphCount(), 3);
  EXPECT_EQ(document.charAt(4), U'\n');
  document.check();
}

// The UTF-8 copy of any stretch, across the slices it is made in, is the code points encoded.
TEST(CompactText, DocumentUtf8TextOfAnyStretch) {
  Document document;
  std::u32string text;
  for (int i = 0; i < 9000; ++i) text += i % 7 == 0 ? U'\u20ac' : i % 5 == 0 ? U'\n' : U'x';
  text += U"\U0001F600";
  document.insert(0, text, CharFormat{});
  for (const auto& [start, count] :
       {std::pair{0, 9001}, {4095, 2}, {4000, 4200}, {8990, 50}, {-5, 3}, {9001, 1}}) {
    EXPECT_EQ(document.utf8Text(start, count), utf8::encode(document.text(start, count)))
        << start << " " << count;
  }
}

}  // namespace
}  // namespace corvane::richtext

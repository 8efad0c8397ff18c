// Run values of format ids held two bytes each until an id needs four: the runs read the same
// before and after the widening, wherever the wide id goes in, and a document with more formats
// than two bytes number keeps every one of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "richtext/compact_ids.h"
#include "richtext/document.h"
#include "richtext/runs.h"

namespace corvane::richtext {
namespace {

std::vector<uint32_t> expand(const Runs<uint32_t>& runs) {
  std::vector<uint32_t> out;
  for (int32_t p = 0; p < runs.length(); ++p) out.push_back(runs.valueAt(p));
  return out;
}

TEST(CompactIds, IdsReadTheSameBeforeAndAfterTheyWiden) {
  CompactIds ids;
  std::vector<uint32_t> expected;
  for (uint32_t i = 0; i < 10000; ++i) {
    const int32_t at = static_cast<int32_t>(i % 3 == 0 ? 0 : expected.size() / 2);
    ids.insert(at, i * 6);
    expected.insert(expected.begin() + at, i * 6);
  }
  EXPECT_FALSE(ids.wide());
  ids.setValueAt(5000, 0x12345678);
  expected[5000] = 0x12345678;
  EXPECT_TRUE(ids.wide());
  ids.insert(17, 70000);
  expected.insert(expected.begin() + 17, 70000);
  ASSERT_EQ(ids.length(), static_cast<int32_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(ids[static_cast<int32_t>(i)], expected[i]);
  EXPECT_EQ(ids.valueAt(-1), 0u);
  EXPECT_EQ(ids.valueAt(ids.length()), 0u);
  ids.clear();
  EXPECT_FALSE(ids.wide());
  EXPECT_EQ(ids.length(), 0);
}

TEST(CompactIds, RunsKeepTheirValuesAcrossTheWidening) {
  Runs<uint32_t> runs(1);
  runs.insert(0, 1000, 1);
  std::vector<uint32_t> expected(1000, 1);
  for (int32_t p = 0; p + 1 < 1000; p += 3) {
    const uint32_t value = p == 600 ? 0x20000u : static_cast<uint32_t>(p % 7);
    runs.fill(p, 2, value);
    expected[size_t(p)] = expected[size_t(p) + 1] = value;
  }
  runs.check();
  EXPECT_EQ(expand(runs), expected);
  runs.erase(590, 20);
  expected.erase(expected.begin() + 590, expected.begin() + 610);
  runs.check();
  EXPECT_EQ(expand(runs), expected);
}

// Each character its own colour: more distinct formats than two bytes can number.
TEST(CompactIds, ADocumentOfManyFormatsKeepsThemAll) {
  Document document;
  constexpr int32_t kCharacters = 70000;
  document.insert(0, std::u32string(size_t(kCharacters), U'x'), CharFormat{});
  for (int32_t p = 0; p < kCharacters; ++p) document.applyEdit(p, 1, FormatEdit::color(p + 1));
  EXPECT_NO_THROW(document.check());
  EXPECT_EQ(document.formatRunCount(), kCharacters);
  for (int32_t p : {0, 1, 65534, 65535, 65536, kCharacters - 1})
    EXPECT_EQ(document.formatAt(p).color, p + 1) << p;
}

}  // namespace
}  // namespace corvane::richtext

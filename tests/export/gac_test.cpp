// GAC: the alignment word of an HTML alignment code, by the platform's Variant comparisons.
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/html_export.h"

namespace corvane {
namespace {

// A default-constructed Variant as the word marks an argument that matches none of the three
// codes.
struct GacCase {
  const char* name;
  Variant argument;
  Variant word;
};

class GacWord : public ::testing::TestWithParam<GacCase> {};

TEST_P(GacWord, ComparesWithZeroOneAndTwo) {
  EXPECT_EQ(GAC(GetParam().argument), GetParam().word);
}

// The match is by numeric value, not by type: 2.0 and " 2 " both count as 2. Nothing is rounded,
// so 1.5 gives neither "center" nor "right". Empty and False compare as 0 and give "left", while
// True compares as -1 and gives no word.
INSTANTIATE_TEST_SUITE_P(
    Table, GacWord,
    ::testing::Values(GacCase{"Zero", Variant(int16_t{0}), Variant("left")},
                      GacCase{"One", Variant(int16_t{1}), Variant("center")},
                      GacCase{"Two", Variant(int32_t{2}), Variant("right")},
                      GacCase{"TwoAsDouble", Variant(2.0), Variant("right")},
                      GacCase{"TextOne", Variant("1"), Variant("center")},
                      GacCase{"TextWithSpaces", Variant(" 2 "), Variant("right")},
                      GacCase{"Empty", Variant(), Variant("left")},
                      GacCase{"BooleanFalse", Variant::boolean(false), Variant("left")},
                      GacCase{"Three", Variant(int16_t{3}), Variant()},
                      GacCase{"MinusOne", Variant(int16_t{-1}), Variant()},
                      GacCase{"BooleanTrue", Variant::boolean(true), Variant()},
                      GacCase{"Fraction", Variant(1.5), Variant()},
                      GacCase{"Null", Variant::null(), Variant()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gac, TextThatIsNoNumberIsATypeMismatch) {
  // The empty text is not the Empty value: Variant() counts as 0 above, but "" fails like any
  // other text that is no number.
  for (const char* text : {"center", "", "1x"}) {
    try {
      GAC(Variant(text));
      // ADD_FAILURE records the failure and lets the loop go on to the remaining texts, where FAIL
      // would leave the test.
      ADD_FAILURE() << "no error for \"" << text << "\"";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), err::kTypeMismatch) << text;
    }
  }
}

}  // namespace
}  // namespace corvane

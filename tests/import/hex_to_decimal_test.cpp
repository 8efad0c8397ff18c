// HexToDecimal: colour text to the colour value 0x00BBGGRR.
#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "core/html_import.h"

namespace corvane {
namespace {

// Checks the conversion through a table of texts with their values, a table of texts that must
// raise an error, and a test of very long texts. The expected values follow one rearrangement: the
// last two characters, then characters 3 and 4, then the first two are read as one hexadecimal
// number, so "1234" becomes "34" "34" "12". A short text uses characters twice: "fff" becomes "ff"
// "f" "ff", which is 0xFFFFF. With a leading hash, only the last six characters are converted.
struct HexCase {
  const char* name;
  std::string text;
  int32_t value;
};

class HexResults : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexResults, Convert) {
  EXPECT_EQ(HexToDecimal(GetParam().text), GetParam().value);
}

// G to J count as 16 to 19 and carry into the next place, so "GHIJ", rearranged to "IJ" "IJ" "GH",
// is written as a sum of digit times place value. Each row's name becomes part of a test name, so
// it must be unique within its table.
INSTANTIATE_TEST_SUITE_P(
    Table, HexResults,
    ::testing::Values(HexCase{"RedWithHash", "#FF0000", 255}, HexCase{"Red", "FF0000", 255},
                      HexCase{"RedLowerCase", "ff0000", 255}, HexCase{"Green", "#00FF00", 0x00FF00},
                      HexCase{"Blue", "#0000FF", 0xFF0000}, HexCase{"Orange", "ff8000", 0x0080FF},
                      HexCase{"MixedDigits", "#123456", 0x563412},
                      HexCase{"ThreeDigits", "fff", 0xFFFFF},
                      HexCase{"EightDigitsUseFirstFourAndLastTwo", "ff00aa00", 255},
                      HexCase{"HashKeepsLastSix", "#99123456", 0x563412}, HexCase{"Empty", "", 0},
                      HexCase{"OneDigit", "a", 0xAA}, HexCase{"TwoDigits", "1f", 0x1F1F},
                      HexCase{"FourDigits", "1234", 0x343412},
                      HexCase{
                          "LettersGToJ", "GHIJ",
                          18 * 0x100000 + 19 * 0x10000 + 18 * 0x1000 + 19 * 0x100 + 16 * 0x10 + 17},
                      HexCase{"LowerCaseJ", "00000j", 19 * 0x10000}),
    [](const ::testing::TestParamInfo<HexCase>& info) { return std::string(info.param.name); });

// Only characters 1 to 4 and the last two of a long text are read, so a megabyte converts at
// once and cannot overflow.
TEST(HexToDecimal, LongTextUsesSixCharacters) {
  EXPECT_EQ(HexToDecimal("1234" + std::string(1 << 20, '0') + "56"), 0x563412);
  EXPECT_EQ(HexToDecimal("#" + std::string(1 << 20, 'z') + "123456"), 0x563412);
  // All six digits are 19, so the value is 19 * 0x111111 = 19 * 1118481 = 21251139.
  EXPECT_EQ(HexToDecimal(std::string(1 << 20, 'j')), 21251139);  // the largest result
}

struct HexFailure {
  const char* name;
  std::string text;
  int error;
};

class HexFailures : public ::testing::TestWithParam<HexFailure> {};

TEST_P(HexFailures, RaiseTheirError) {
  try {
    HexToDecimal(GetParam().text);
    // Reached only when nothing was thrown. An exception of another type passes the handler below
    // and fails the test as well.
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), GetParam().error) << e.what();
  }
}

// Codes 0, 1 and 9 (tab) give kInvalidCall, while a space (code 32) or a letter after J gives
// kTypeMismatch. "#fff" fails because its last six characters still include the hash. The Nul row
// passes a length, since a string built from the bare literal would end before the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Table, HexFailures,
    ::testing::Values(HexFailure{"HashInsideTheCut", "#fff", err::kTypeMismatch},
                      HexFailure{"ColourName", "red", err::kTypeMismatch},
                      HexFailure{"LetterAfterJ", "0000k0", err::kTypeMismatch},
                      HexFailure{"Space", "00 000", err::kTypeMismatch},
                      HexFailure{"Sign", "-1", err::kTypeMismatch},
                      HexFailure{"CodeBelow17", "\x01", err::kInvalidCall},
                      HexFailure{"Tab", "ff\tff", err::kInvalidCall},
                      HexFailure{"Nul", std::string("0\0", 2), err::kInvalidCall},
                      HexFailure{"NonAsciiLetter", "\u00E9", err::kTypeMismatch},
                      HexFailure{"NonAsciiDigitLike", "\uFF11", err::kTypeMismatch},
                      HexFailure{"InvalidUtf8", "\xFF", err::kTypeMismatch},
                      // The last character is converted first, so it decides the error.
                      HexFailure{"LastCharacterFirstCode", "x\x01", err::kInvalidCall},
                      HexFailure{"LastCharacterFirstLetter", "\x01x", err::kTypeMismatch}),
    [](const ::testing::TestParamInfo<HexFailure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane

/*
 * These tests fix how a Variant of each kind converts to text, numbers, Booleans, colours, dates
 * and objects, and how it compares. Most work from tables: a row holds a value with either its
 * expected result or the error number it must raise, and a parameterised test turns each row into
 * one named test. The numeric suites share one row type and one checking function, and differ only
 * in the conversion they pass in. Single tests cover what does not fit a table, such as the host's
 * decimal separator and the current time.
 */
#include "core/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "support/raised_error.h"

namespace corvane {
namespace {

using test::errorNumberOf;

// An Object with nothing added, enough to make a Variant that holds a reference.
struct Holder : Object {};

// --- to text

struct TextCase {
  // Becomes the last part of the test's name, so within one table it must be unique and hold only
  // letters, digits and underscores, or GoogleTest rejects the suite.
  const char* name;
  Variant value;
  std::string text;
};

class ToText : public testing::TestWithParam<TextCase> {};

TEST_P(ToText, GivesThePlatformText) {
  // No separator is passed, so fractions are written with a point.
  EXPECT_EQ(GetParam().value.toText(), GetParam().text);
}

// A Double shows at most fifteen significant digits and a Single seven, so 0.1 + 0.2, stored
// slightly above 0.3, gives 0.3. Dates count days from 1899-12-30: day 2 is 1900-01-01. The
// fraction counts forward within the day even below zero, so -1.5 is day -1, 1899-12-29, at 12:00
// and not a day and a half before the start. Day 0 shows the time alone, and other whole days show
// the date alone.
INSTANTIATE_TEST_SUITE_P(
    Values, ToText,
    testing::Values(
        TextCase{"Empty", Variant(), ""}, TextCase{"True", Variant::boolean(true), "True"},
        TextCase{"False", Variant::boolean(false), "False"},
        TextCase{"RawBooleanOne", Variant::booleanValue(1), "True"},
        TextCase{"Integer", Variant(int16_t(-32768)), "-32768"},
        TextCase{"Long", Variant(int32_t(2147483647)), "2147483647"},
        TextCase{"DoubleFraction", Variant(9.75), "9.75"},
        TextCase{"NegativeEighth", Variant(-0.125), "-0.125"}, TextCase{"Zero", Variant(0.0), "0"},
        TextCase{"NegativeZero", Variant(-0.0), "0"}, TextCase{"Integral", Variant(31.0), "31"},
        TextCase{"MinusOne", Variant(-1.0), "-1"}, TextCase{"Large", Variant(1e20), "1E+20"},
        TextCase{"Small", Variant(0.00001), "1E-05"},
        TextCase{"DoubleFifteenDigits", Variant(0.1 + 0.2), "0.3"},
        TextCase{"DoubleLongFraction", Variant(1.0 / 3.0), "0.333333333333333"},
        TextCase{"SingleSevenDigits", Variant(1.0f / 3.0f), "0.3333333"},
        TextCase{"SingleOfTenth", Variant(0.1f), "0.1"},
        TextCase{"SinglePoints", Variant(9.75f), "9.75"},
        TextCase{"String", Variant("a\xC3\xA9z"), "a\xC3\xA9z"},
        TextCase{"TimeOnly", Variant::date(0.5), "12:00:00"},
        TextCase{"Midnight", Variant::date(0), "00:00:00"},
        TextCase{"DateOnly", Variant::date(2), "1900-01-01"},
        TextCase{"DateAndTime", Variant::date(45000.25), "2023-03-15 06:00:00"},
        TextCase{"BeforeEpoch", Variant::date(-1.5), "1899-12-29 12:00:00"},
        TextCase{"FirstDay", Variant::date(-657434.5), "0100-01-01 12:00:00"},
        TextCase{"LastDay", Variant::date(2958465), "9999-12-31"}),
    [](const auto& info) { return std::string(info.param.name); });

// The separator stands only where a decimal point would, so whole numbers come out the same with
// any separator, and thousands are not grouped.
TEST(ToTextSeparator, UsesTheHostSeparatorForFractionsOnly) {
  EXPECT_EQ(Variant(9.75).toText(","), "9,75");
  EXPECT_EQ(Variant(9.75f).toText(","), "9,75");
  EXPECT_EQ(Variant(31.0).toText(","), "31");
  EXPECT_EQ(Variant(int32_t(1000)).toText(","), "1000");
  // The separator is a string and may be longer than one character. The second argument is the
  // number of significant digits.
  EXPECT_EQ(numberToText(-0.125, 15, "::"), "-0::125");
}

TEST(ToTextFailure, DatesOutsideTheDateRangeOverflow) {
  // The first two values are one day beyond each end: day 2958465 is 9999-12-31, so 2958466 would
  // need a five-digit year. NaN is listed because it compares false with both limits, so a range
  // check that only asks "too small or too large" would let it through.
  for (double bad : {-657435.0, 2958466.0, 1e300, double(NAN)})
    EXPECT_EQ(errorNumberOf([&] { (void)Variant::date(bad).toText(); }), err::kOverflow) << bad;
}

TEST(ToTextFailure, NullMissingAndObjectsHaveNoText) {
  // Null raises a number of its own, which lets a caller tell it from the type mismatch raised for
  // a missing value or an object.
  EXPECT_EQ(errorNumberOf([] { (void)Variant::null().toText(); }), err::kInvalidUseOfNull);
  EXPECT_EQ(errorNumberOf([] { (void)Variant::missing().toText(); }), err::kTypeMismatch);
  EXPECT_EQ(errorNumberOf([] { (void)Variant(std::make_shared<Holder>()).toText(); }),
            err::kTypeMismatch);
}

// --- numbers

// One conversion of one value: the expected result, or the error number it must raise.
struct NumberCase {
  const char* name;
  Variant value;
  double expected;  // ignored when error != 0
  // Zero means that the conversion must succeed and give the expected value.
  int error = 0;
};

// Runs one row through the conversion given as a callable, so that suites with different result
// types can share it.
template <class Convert>
void checkNumberCase(const NumberCase& c, Convert convert) {
  SCOPED_TRACE(c.name);
  if (c.error != 0) {
    EXPECT_EQ(errorNumberOf([&] { (void)convert(c.value); }), c.error);
  } else {
    // Widening to double lets one row type serve all conversions and loses nothing for 16-bit and
    // 32-bit integers or a Single. A Single must then be expected at its own precision: toSingle
    // of 0.1 equals double(0.1f), not 0.1.
    EXPECT_EQ(static_cast<double>(convert(c.value)), c.expected);
  }
}

class ToInteger : public testing::TestWithParam<NumberCase> {};
TEST_P(ToInteger, RoundsHalfToEvenInSixteenBits) {
  checkNumberCase(GetParam(), [](const Variant& v) { return v.toInteger(); });
}
// Rounding comes before the range check. -32768.5 lies between -32769 and -32768, goes to the even
// one and fits, while 32767.5 goes to 32768 and overflows. Four hex digits are read as a signed
// 16-bit value, so &HFFFF is -1. Spaces around a number are ignored, but "inf" and "0x10", which
// the C library's strtod would accept, are type mismatches.
INSTANTIATE_TEST_SUITE_P(
    Values, ToInteger,
    testing::Values(
        NumberCase{"Empty", Variant(), 0}, NumberCase{"HalfDown", Variant(12.5), 12},
        NumberCase{"HalfUp", Variant(13.5), 14}, NumberCase{"NegativeHalf", Variant(-2.5), -2},
        NumberCase{"NegativeHalfOdd", Variant(-3.5), -4},
        NumberCase{"BelowHalf", Variant(2.4999), 2}, NumberCase{"AboveHalf", Variant(2.5001), 3},
        NumberCase{"SingleHalf", Variant(0.5f), 0}, NumberCase{"True", Variant::boolean(true), -1},
        NumberCase{"Text", Variant(" 42 "), 42}, NumberCase{"TextHalf", Variant("12.5"), 12},
        NumberCase{"TextExponent", Variant("1e3"), 1000}, NumberCase{"Hex", Variant("&HFF"), 255},
        NumberCase{"HexShortIsSigned", Variant("&HFFFF"), -1},
        NumberCase{"Octal", Variant("&O17"), 15}, NumberCase{"Max", Variant(32767.0), 32767},
        NumberCase{"MinRoundsToEven", Variant(-32768.5), -32768},
        NumberCase{"MaxRoundsOver", Variant(32767.5), 0, err::kOverflow},
        NumberCase{"TooBig", Variant(int32_t(40000)), 0, err::kOverflow},
        NumberCase{"TooSmall", Variant(-32769.0), 0, err::kOverflow},
        NumberCase{"Infinite", Variant(INFINITY), 0, err::kOverflow},
        NumberCase{"NotANumberText", Variant("12px"), 0, err::kTypeMismatch},
        NumberCase{"EmptyText", Variant(""), 0, err::kTypeMismatch},
        NumberCase{"InfText", Variant("inf"), 0, err::kTypeMismatch},
        NumberCase{"CHexText", Variant("0x10"), 0, err::kTypeMismatch},
        NumberCase{"Null", Variant::null(), 0, err::kInvalidUseOfNull},
        NumberCase{"Missing", Variant::missing(), 0, err::kTypeMismatch},
        NumberCase{"Object", Variant(std::make_shared<Holder>()), 0, err::kTypeMismatch}),
    [](const auto& info) { return std::string(info.param.name); });

class ToLong : public testing::TestWithParam<NumberCase> {};
TEST_P(ToLong, RoundsHalfToEvenInThirtyTwoBits) {
  checkNumberCase(GetParam(), [](const Variant& v) { return v.toLong(); });
}
// The limits are exact: 2147483647 passes and one more overflows, and likewise at the lower end.
// Hex text with more than four digits is read as 32 bits, so &HFFFFFF is 16777215 and only the
// full eight digits of &HFFFFFFFF reach the sign bit and give -1. A date rounds like any other
// number, so day 2.5 gives 2.
INSTANTIATE_TEST_SUITE_P(
    Values, ToLong,
    testing::Values(NumberCase{"HalfDown", Variant(12.5), 12},
                    NumberCase{"HalfUp", Variant(13.5), 14},
                    NumberCase{"NegativeHalf", Variant(-2.5), -2},
                    NumberCase{"Integer", Variant(int16_t(-7)), -7},
                    NumberCase{"Max", Variant(2147483647.0), 2147483647},
                    NumberCase{"Min", Variant(-2147483648.0), -2147483648.0},
                    NumberCase{"TooBig", Variant(2147483648.0), 0, err::kOverflow},
                    NumberCase{"TooSmall", Variant(-2147483649.0), 0, err::kOverflow},
                    NumberCase{"LongHex", Variant("&HFFFFFF"), 16777215},
                    NumberCase{"LongHexSigned", Variant("&HFFFFFFFF"), -1},
                    NumberCase{"Text", Variant("-255"), -255},
                    NumberCase{"Date", Variant::date(2.5), 2},
                    NumberCase{"Null", Variant::null(), 0, err::kInvalidUseOfNull},
                    NumberCase{"Word", Variant("red"), 0, err::kTypeMismatch}),
    [](const auto& info) { return std::string(info.param.name); });

class ToSingle : public testing::TestWithParam<NumberCase> {};
TEST_P(ToSingle, KeepsFractionsWithinRange) {
  checkNumberCase(GetParam(), [](const Variant& v) { return v.toSingle(); });
}
// 1e39 is above the largest Single, about 3.4e38, and must raise an overflow and not turn into
// infinity. Losing digits is no error: 0.1 just becomes the nearest Single.
INSTANTIATE_TEST_SUITE_P(Values, ToSingle,
                         testing::Values(NumberCase{"Points", Variant(9.75), 9.75},
                                         NumberCase{"Text", Variant("10.5"), 10.5},
                                         NumberCase{"Long", Variant(int32_t(4635)), 4635},
                                         NumberCase{"Rounded", Variant(0.1), double(0.1f)},
                                         NumberCase{"TooBig", Variant(1e39), 0, err::kOverflow},
                                         NumberCase{"Null", Variant::null(), 0,
                                                    err::kInvalidUseOfNull},
                                         NumberCase{"Word", Variant("big"), 0, err::kTypeMismatch}),
                         [](const auto& info) { return std::string(info.param.name); });

class ToDouble : public testing::TestWithParam<NumberCase> {};
TEST_P(ToDouble, ReadsNumbersAndNumericText) {
  checkNumberCase(GetParam(), [](const Variant& v) { return v.toDouble(); });
}
// Text may have a sign, digits on only one side of the point, and D as the exponent letter, so
// "2D2" is 200. A well-formed number that is too large, such as "1e400", overflows, whereas
// malformed text is a type mismatch. Nine hex digits count as malformed, not as an overflow.
INSTANTIATE_TEST_SUITE_P(
    Values, ToDouble,
    testing::Values(
        NumberCase{"Empty", Variant(), 0}, NumberCase{"Fraction", Variant("-0.125"), -0.125},
        NumberCase{"LeadingDot", Variant(".5"), 0.5}, NumberCase{"TrailingDot", Variant("5."), 5},
        NumberCase{"PlusSign", Variant("+3"), 3}, NumberCase{"DExponent", Variant("2D2"), 200},
        NumberCase{"Tabs", Variant("\t7\t"), 7}, NumberCase{"False", Variant::boolean(false), 0},
        NumberCase{"Date", Variant::date(1.25), 1.25},
        NumberCase{"TextBeyondDouble", Variant("1e400"), 0, err::kOverflow},
        NumberCase{"SignOnly", Variant("-"), 0, err::kTypeMismatch},
        NumberCase{"ExponentOnly", Variant("1e"), 0, err::kTypeMismatch},
        NumberCase{"TwoNumbers", Variant("1 2"), 0, err::kTypeMismatch},
        NumberCase{"HexTooLong", Variant("&H123456789"), 0, err::kTypeMismatch},
        NumberCase{"BadHexDigit", Variant("&HG"), 0, err::kTypeMismatch},
        NumberCase{"BadOctalDigit", Variant("&O8"), 0, err::kTypeMismatch},
        NumberCase{"Null", Variant::null(), 0, err::kInvalidUseOfNull},
        NumberCase{"Missing", Variant::missing(), 0, err::kTypeMismatch}),
    [](const auto& info) { return std::string(info.param.name); });

// parseNumber reports failure by its return value and raises nothing here; the number itself comes
// back through the second argument.
TEST(ParseNumber, TakesTheHostSeparatorAsWellAsThePoint) {
  double d = 0;
  ASSERT_TRUE(parseNumber("9,75", d, ","));
  EXPECT_EQ(d, 9.75);
  ASSERT_TRUE(parseNumber("9.75", d, ","));
  EXPECT_EQ(d, 9.75);
  // With a point as separator the comma is neither a decimal mark nor skipped as a grouping mark,
  // so the text is refused and not read as 975.
  EXPECT_FALSE(parseNumber("9,75", d, "."));
}

TEST(RoundHalfEven, RoundsTiesToTheEvenNeighbour) {
  // Only exact ties look at evenness: 12.5 goes down to 12 and 13.5 up to 14, while 2.6 simply
  // goes to the nearest, 3. std::round would send ties away from zero, giving 13 for 12.5 and -3
  // for -2.5.
  const std::vector<std::pair<double, double>> cases{
      {12.5, 12}, {13.5, 14}, {-2.5, -2}, {-1.5, -2}, {0.5, 0}, {1.5, 2}, {2.6, 3}, {-2.6, -3}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(roundHalfEven(value), rounded) << value;
}

// --- Boolean values

struct BooleanCase {
  const char* name;
  Variant value;
  // The 16-bit number behind the Boolean. True is -1, but other nonzero values can occur and are
  // kept.
  int16_t raw;
  // Set in the rows whose raw value is -1, and in no others.
  bool exactlyTrue;
  int error = 0;
};

class ToBooleanValue : public testing::TestWithParam<BooleanCase> {};

TEST_P(ToBooleanValue, KeepsRawValuesAndTellsExactTrue) {
  const BooleanCase& c = GetParam();
  if (c.error != 0) {
    EXPECT_EQ(errorNumberOf([&] { (void)c.value.toBooleanValue(); }), c.error);
    // A row that expects an error has no meaningful raw or exactlyTrue, so the checks below must
    // not run for it.
    return;
  }
  EXPECT_EQ(c.value.toBooleanValue(), c.raw);
  // Any nonzero raw value counts as true here, so a raw 2 is true for toBoolean but not for
  // isExactlyTrue.
  EXPECT_EQ(c.value.toBoolean(), c.raw != 0);
  EXPECT_EQ(c.value.isExactlyTrue(), c.exactlyTrue);
}

// Integers and raw Booleans keep their number, so 1 and 2 stay 1 and 2. The Long 70000 does not
// fit 16 bits and becomes -1; cutting it off would give 4464. 0.5 is also -1, so the test for zero
// is made on the value before any rounding, which would have given 0. The words true and false are
// taken in any case and with spaces around them, but "yes" is a type mismatch.
INSTANTIATE_TEST_SUITE_P(
    Values, ToBooleanValue,
    testing::Values(BooleanCase{"True", Variant::boolean(true), -1, true},
                    BooleanCase{"False", Variant::boolean(false), 0, false},
                    BooleanCase{"RawOne", Variant::booleanValue(1), 1, false},
                    BooleanCase{"RawTwo", Variant::booleanValue(2), 2, false},
                    BooleanCase{"IntegerOne", Variant(int16_t(1)), 1, false},
                    BooleanCase{"IntegerMinusOne", Variant(int16_t(-1)), -1, true},
                    BooleanCase{"CheckGrey", Variant(int16_t(2)), 2, false},
                    BooleanCase{"LongBeyondSixteenBits", Variant(int32_t(70000)), -1, true},
                    BooleanCase{"Fraction", Variant(0.5), -1, true},
                    BooleanCase{"Zero", Variant(0.0), 0, false},
                    BooleanCase{"Empty", Variant(), 0, false},
                    BooleanCase{"TextTrue", Variant(" true "), -1, true},
                    BooleanCase{"TextFalse", Variant("FALSE"), 0, false},
                    BooleanCase{"NumericText", Variant("-1"), -1, true},
                    BooleanCase{"Null", Variant::null(), 0, false, err::kInvalidUseOfNull},
                    BooleanCase{"Word", Variant("yes"), 0, false, err::kTypeMismatch},
                    BooleanCase{"Missing", Variant::missing(), 0, false, err::kTypeMismatch}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike toBooleanValue, which raises for both of these, isExactlyTrue can be asked without first
// checking for Null or a missing value.
TEST(IsExactlyTrue, NullAndMissingAreNotTrueAndDoNotFail) {
  EXPECT_FALSE(Variant::null().isExactlyTrue());
  EXPECT_FALSE(Variant::missing().isExactlyTrue());
}

// --- colours, dates, objects

TEST(ToColor, IsTheThirtyTwoBitConversion) {
  EXPECT_EQ(Variant(int32_t(255)).toColor(), 255);
  EXPECT_EQ(Variant("16777215").toColor(), 0xFFFFFF);
  EXPECT_EQ(Variant("&HFF00").toColor(), -256);  // a short hex literal is a signed 16-bit value
  EXPECT_EQ(Variant(12.5).toColor(), 12);
  // This is 2 to the power 32, whose low 32 bits are all zero, so dropping the high bits would
  // silently give colour 0.
  EXPECT_EQ(errorNumberOf([] { (void)Variant(4294967296.0).toColor(); }), err::kOverflow);
  // The web notation for colours is not understood; text must be a number in one of the forms
  // toLong reads.
  EXPECT_EQ(errorNumberOf([] { (void)Variant("#FF0000").toColor(); }), err::kTypeMismatch);
  EXPECT_EQ(errorNumberOf([] { (void)Variant::null().toColor(); }), err::kInvalidUseOfNull);
}

TEST(TimeOfDay, IsADateWithDatePartZero) {
  const Variant now = timeOfDay();
  ASSERT_EQ(now.type(), VarType::Date);
  EXPECT_GE(now.toDate(), 0.0);
  // The bound is strict because 1.0 is already midnight of the following day, whose text would
  // carry a date.
  EXPECT_LT(now.toDate(), 1.0);
  EXPECT_EQ(now.toText().size(), 8u);  // "hh:mm:ss", no date
}

TEST(ToDate, TakesNumbersAsDays) {
  EXPECT_EQ(Variant::date(1.5).toDate(), 1.5);
  // A date is a count of days, so a plain number passes through unchanged.
  EXPECT_EQ(Variant(int32_t(2)).toDate(), 2.0);
  EXPECT_EQ(errorNumberOf([] { (void)Variant::null().toDate(); }), err::kInvalidUseOfNull);
}

TEST(ToObject, GivesTheReferenceOrObjectRequired) {
  const auto holder = std::make_shared<Holder>();
  EXPECT_EQ(Variant(holder).toObject(), holder);
  // Empty gives a null reference and raises nothing, so a caller has to check the pointer before
  // using it. Only a value such as a number raises the error.
  EXPECT_EQ(Variant().toObject(), nullptr);
  EXPECT_EQ(errorNumberOf([] { (void)Variant(int32_t(1)).toObject(); }), err::kNotAnObject);
}

TEST(Missing, IsItsOwnKind) {
  EXPECT_TRUE(Variant::missing().isMissing());
  EXPECT_FALSE(Variant::missing().isEmpty());
  EXPECT_FALSE(Variant::missing().isNumeric());
  // The two must stay distinct because they convert differently: Empty becomes 0 as a number,
  // while a missing value raises a type mismatch.
  EXPECT_FALSE(Variant::missing() == Variant());
}

// --- comparisons

struct EqualsCase {
  const char* name;
  Variant value;
  double number;
  bool equal;
  // When this is not zero, the comparison must raise it and the equal field is not looked at.
  int error = 0;
};

class EqualsNumber : public testing::TestWithParam<EqualsCase> {};

TEST_P(EqualsNumber, ComparesAsThePlatformDoes) {
  const EqualsCase& c = GetParam();
  if (c.error != 0)
    EXPECT_EQ(errorNumberOf([&] { (void)c.value.equalsNumber(c.number); }), c.error);
  else
    EXPECT_EQ(c.value.equalsNumber(c.number), c.equal);
}

// The value is compared as a number: True is -1, a raw Boolean 1 stays 1, Empty is 0 and numeric
// text is parsed. Null and missing values are compared with 0 on purpose, since treating them like
// Empty would make them equal. They answer false without raising, but text that is no number
// raises a type mismatch.
INSTANTIATE_TEST_SUITE_P(
    Values, EqualsNumber,
    testing::Values(EqualsCase{"SameLong", Variant(int32_t(3)), 3, true},
                    EqualsCase{"OtherLong", Variant(int32_t(3)), 4, false},
                    EqualsCase{"TrueIsMinusOne", Variant::boolean(true), -1, true},
                    EqualsCase{"RawOneIsNotMinusOne", Variant::booleanValue(1), -1, false},
                    EqualsCase{"NumericText", Variant(" 2.5 "), 2.5, true},
                    EqualsCase{"OtherNumericText", Variant("2"), 3, false},
                    EqualsCase{"EmptyIsZero", Variant(), 0, true},
                    EqualsCase{"EmptyIsNotOne", Variant(), 1, false},
                    EqualsCase{"NullEqualsNothing", Variant::null(), 0, false},
                    EqualsCase{"MissingEqualsNothing", Variant::missing(), 0, false},
                    EqualsCase{"WordText", Variant("abc"), 0, false, err::kTypeMismatch}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Equality, NeedsTheSameTypeAndValue) {
  EXPECT_TRUE(Variant() == Variant());
  EXPECT_TRUE(Variant::null() == Variant::null());
  EXPECT_TRUE(Variant(int16_t(1)) == Variant(int16_t(1)));
  EXPECT_FALSE(Variant(int16_t(1)) == Variant(int32_t(1)));
  EXPECT_FALSE(Variant(1.0f) == Variant(1.0));
  // The operator does not convert, so True differs from the Integer -1 here although equalsNumber
  // finds True equal to -1.
  EXPECT_FALSE(Variant::boolean(true) == Variant(int16_t(-1)));
  EXPECT_TRUE(Variant("a") == Variant(std::string("a")));
}

TEST(Types, ConstructorsChooseTheAutomationType) {
  EXPECT_EQ(Variant(int16_t(1)).type(), VarType::Integer);
  EXPECT_EQ(Variant(int32_t(1)).type(), VarType::Long);
  EXPECT_EQ(Variant(1.0f).type(), VarType::Single);
  EXPECT_EQ(Variant(1.0).type(), VarType::Double);
  EXPECT_EQ(Variant("x").type(), VarType::String);
  // Dates and Booleans are made by named functions. A date is given as a plain number, which a
  // constructor would take for a Double or an Integer.
  EXPECT_EQ(Variant::date(0).type(), VarType::Date);
  EXPECT_EQ(Variant::boolean(false).type(), VarType::Boolean);
  // isNumeric goes by the type and not by the content: a date counts as a number, while the text
  // "1" does not, even though it converts to one.
  EXPECT_TRUE(Variant::date(0).isNumeric());
  EXPECT_FALSE(Variant("1").isNumeric());
}

}  // namespace
}  // namespace corvane

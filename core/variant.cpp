#include "core/variant.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "core/error.h"

namespace corvane {
namespace {

// The three throwing helpers are noreturn, so a switch case may end in one without a break and a
// function without a return.
[[noreturn]] void typeMismatch(const std::string& what) {
  throw Error(err::kTypeMismatch, what);
}
[[noreturn]] void overflow(const std::string& what) {
  throw Error(err::kOverflow, what);
}
[[noreturn]] void invalidNull() {
  throw Error(err::kInvalidUseOfNull, "the value is Null");
}

const char* typeName(VarType t) {
  switch (t) {
    case VarType::Empty:
      return "Empty";
    case VarType::Null:
      return "Null";
    case VarType::Missing:
      return "a missing argument";
    case VarType::Boolean:
      return "Boolean";
    case VarType::Integer:
      return "Integer";
    case VarType::Long:
      return "Long";
    case VarType::Single:
      return "Single";
    case VarType::Double:
      return "Double";
    case VarType::Date:
      return "Date";
    case VarType::String:
      return "String";
    case VarType::Object:
      return "an object";
  }
  return "?";
}

// Removes spaces and tabs only, so "12" followed by a line end is still not a number. The result
// is a view into the caller's characters.
std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// &H and &O literals: up to 4 digits are a 16-bit value, longer ones a 32-bit value, both
// signed (&HFFFF is -1), as the platform reads them.
bool parseRadixLiteral(std::string_view s, double& out) {
  // A false return leaves out untouched.
  if (s.size() < 3 || s[0] != '&') return false;
  const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
  const int radix = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
  if (radix == 0) return false;
  const std::string_view digits = s.substr(2);
  // The digit limit also keeps the 64-bit accumulator from overflowing.
  const size_t maxDigits = radix == 16 ? 8 : 11;
  if (digits.empty() || digits.size() > maxDigits) return false;
  uint64_t value = 0;
  for (char c : digits) {
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : radix == 16 && std::isxdigit(static_cast<unsigned char>(c))
                      ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                      : -1;
    // An octal literal with an 8 or 9 gets past isdigit and is refused here.
    if (d < 0 || d >= radix) return false;
    value = value * radix + d;
  }
  // Hexadecimal goes by the number of digits, octal by the value: &HFFFF is -1 but &H0FFFF is
  // 65535, and &O177777 is -1 but &O200000 is 65536.
  const bool shortForm = radix == 16 ? digits.size() <= 4 : value <= 0177777;
  if (shortForm) {
    out = static_cast<int16_t>(static_cast<uint16_t>(value));
  } else {
    // Only octal can get here with too much, as eleven octal digits hold 33 bits.
    if (value > 0xFFFFFFFFu) return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  return true;
}

// The days of the automation date range, 100-01-01 and 9999-12-31.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958465.0;

std::string formatDate(double value) {
  // The test is written as a negation so that NaN, which fails every comparison, is refused too.
  // Truncating first admits times during the last day.
  if (const double day = std::trunc(value); !(day >= kFirstDay && day <= kLastDay))
    overflow(numberToText(value) + " is outside the date range 100-01-01 to 9999-12-31");
  // The whole-day part counts days from 1899-12-30; the fraction is the time of day, taken as a
  // positive fraction also for dates before 1899-12-30.
  const double dayPart = std::trunc(value);
  double fraction = std::fabs(value - dayPart);
  long long seconds = std::llround(fraction * 86400.0);
  long long days = static_cast<long long>(dayPart);
  if (seconds >= 86400) seconds -= 86400, days += value < 0 ? -1 : 1;
  char buffer[64];
  std::string out;
  // Day 0 has no date part: 0.5 gives "12:00:00", while 1.5 gives "1899-12-31 12:00:00".
  if (days != 0) {
    // Days since 1970-01-01, then the civil-from-days algorithm.
    long long z = days - 25569 + 719468;
    // An era is 400 years, 146097 days. Years are counted from 1 March here, which puts the leap
    // day at the end of the year.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year that began before them, so the calendar
    // year is one more.
    if (m <= 2) ++y;
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u", y, m, d);
    out = buffer;
  }
  // Midnight is left out after a date, but value 0 still needs some text and gives "00:00:00".
  if (seconds != 0 || days == 0) {
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600,
                  (seconds / 60) % 60, seconds % 60);
    if (!out.empty()) out += ' ';
    out += buffer;
  }
  return out;
}

}  // namespace

// Stores the number without a range check; a day outside the supported range fails only when
// toText formats it.
Variant Variant::date(double automationDate) {
  Variant v(VarType::Date);
  v.value_ = automationDate;
  return v;
}

// The separator affects Single and Double only. A Single is held as a double, so seven digits hide
// the widening: 0.1 prints as "0.1", not 0.100000001490116.
std::string Variant::toText(std::string_view decimalSeparator) const {
  switch (type_) {
    case VarType::Empty:
      return {};
    case VarType::Null:
      invalidNull();
    case VarType::Boolean:
      return std::get<int32_t>(value_) != 0 ? "True" : "False";
    case VarType::Integer:
    case VarType::Long:
      return std::to_string(std::get<int32_t>(value_));
    case VarType::Single:
      return numberToText(std::get<double>(value_), 7, decimalSeparator);
    case VarType::Double:
      return numberToText(std::get<double>(value_), 15, decimalSeparator);
    case VarType::Date:
      return formatDate(std::get<double>(value_));
    case VarType::String:
      return std::get<std::string>(value_);
    case VarType::Missing:
    case VarType::Object:
      break;
  }
  typeMismatch(std::string("cannot convert ") + typeName(type_) + " to text");
}

// Empty counts as 0 and Null is an error. A string fails in two ways: type mismatch when it is not
// a number, overflow when it is one but too large.
double Variant::toDoubleSlow() const {
  switch (type_) {
    case VarType::Empty:
      return 0;
    case VarType::Null:
      invalidNull();
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
      return numberValue();
    case VarType::String: {
      double d;
      if (parseNumber(std::get<std::string>(value_), d)) {
        // parseNumber accepts "1e999" as well formed and yields infinity, which is caught here.
        if (!std::isfinite(d))
          overflow("\"" + std::get<std::string>(value_) + "\" does not fit a Double");
        return d;
      }
      typeMismatch("\"" + std::get<std::string>(value_) + "\" is not a number");
    }
    case VarType::Missing:
    case VarType::Object:
      break;
  }
  typeMismatch(std::string("cannot convert ") + typeName(type_) + " to a number");
}

namespace {

// Rounds before checking the range, so for 16 bits 32767.4 fits, 32767.5 becomes 32768 and
// overflows, and -32768.5 becomes -32768 and fits.
template <class Int>
Int roundToRange(double d, const char* target) {
  // NaN would pass both range comparisons below and reach a cast that is undefined for it.
  if (std::isnan(d)) overflow(std::string("NaN does not fit ") + target);
  const double r = roundHalfEven(d);
  if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
      r > static_cast<double>(std::numeric_limits<Int>::max()))
    overflow(numberToText(d) + " does not fit " + target);
  return static_cast<Int>(r);
}

}  // namespace

int16_t Variant::toIntegerSlow() const {
  return roundToRange<int16_t>(toDouble(), "a 16-bit integer");
}

int32_t Variant::toLongSlow() const {
  return roundToRange<int32_t>(toDouble(), "a 32-bit integer");
}

float Variant::toSingleSlow() const {
  const double d = toDouble();
  // Only finite values are checked; an infinity or NaN has a float counterpart and passes through.
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX)
    overflow(numberToText(d) + " does not fit a Single");
  return static_cast<float>(d);
}

// Returns -1 for true, yet keeps other whole numbers, so callers that need only truth must test
// for nonzero. A string may be True or False in either case, or a number: "5" gives 5.
int16_t Variant::toBooleanValueSlow() const {
  switch (type_) {
    case VarType::Empty:
      return 0;
    case VarType::Null:
      invalidNull();
    case VarType::Boolean:
      return static_cast<int16_t>(std::get<int32_t>(value_));
    case VarType::String: {
      const std::string_view s = trimSpaces(std::get<std::string>(value_));
      if (equalsIgnoreCase(s, "True")) return -1;
      if (equalsIgnoreCase(s, "False")) return 0;
      break;
    }
    case VarType::Missing:
    case VarType::Object:
      typeMismatch(std::string("cannot convert ") + typeName(type_) + " to a Boolean value");
    default:
      break;
  }
  // Numbers: a 16-bit integral value is kept as it is; any other nonzero value is true.
  const double d = toDouble();
  if (d == 0) return 0;
  // For example 2 stays 2, while 0.5 and 40000 both become -1.
  if (d == std::trunc(d) && d >= -32768 && d <= 32767) return static_cast<int16_t>(d);
  return -1;
}

// A number such as 5 is true but not exactly true. Null, Missing and objects answer false instead
// of failing; a string that is neither a keyword nor a number still fails.
bool Variant::isExactlyTrue() const {
  if (type_ == VarType::Null || type_ == VarType::Missing || type_ == VarType::Object) return false;
  return toBooleanValue() == -1;
}

// A string is read as a day number, so "2020-01-01" is a type mismatch.
double Variant::toDate() const {
  if (type_ == VarType::Date) return std::get<double>(value_);
  return toDouble();
}

// Empty gives a null pointer, so the caller must check for it; every other non-object type, Null
// included, is an error.
std::shared_ptr<corvane::Object> Variant::toObject() const {
  if (type_ == VarType::Object) return std::get<std::shared_ptr<corvane::Object>>(value_);
  if (type_ == VarType::Empty) return nullptr;
  throw Error(err::kNotAnObject, std::string(typeName(type_)) + " is not an object");
}

// Empty equals 0. Null and Missing equal nothing, but an object or non-numeric string fails.
bool Variant::equalsNumber(double number) const {
  if (type_ == VarType::Null || type_ == VarType::Missing) return false;
  return toDouble() == number;
}

double roundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double floorValue = std::floor(value);
  const double diff = value - floorValue;
  if (diff < 0.5) return floorValue;
  if (diff > 0.5) return floorValue + 1;
  // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5, whose floor is -3, gives
  // -2.
  return std::fmod(floorValue, 2.0) == 0 ? floorValue : floorValue + 1;
}

std::string numberToText(double value, int significantDigits, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Negative zero is caught here too, so "-0" is never printed.
  if (value == 0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", significantDigits, value);
  std::string out;
  for (const char* p = buffer; *p; ++p) {
    if (*p == '.') {
      out += decimalSeparator;
    } else if (*p == 'e') {
      out += 'E';
    } else {
      out += *p;
    }
  }
  return out;
}

// Returns false and leaves out unchanged when the text is not a number. A point is accepted
// whatever the separator is, and both become a point for strtod.
bool parseNumber(std::string_view text, double& out, std::string_view decimalSeparator) {
  const std::string_view s = trimSpaces(text);
  if (s.empty()) return false;
  if (s[0] == '&') return parseRadixLiteral(s, out);
  // Check the grammar first: strtod alone would also take "inf", "nan" and "0x1p3".
  std::string normalized;
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') normalized += s[i++];
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
    normalized += s[i++], ++digits;
  if (i < s.size() && (s[i] == '.' || (!decimalSeparator.empty() &&
                                       s.substr(i, decimalSeparator.size()) == decimalSeparator))) {
    i += s[i] == '.' ? 1 : decimalSeparator.size();
    normalized += '.';
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
      normalized += s[i++], ++digits;
  }
  // Digits on one side of the point are enough: ".5" and "5." pass, "." and "+" do not.
  if (digits == 0) return false;
  // D marks an exponent as E does, so "1D3" is 1000; strtod needs the e written in its place.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    normalized += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) normalized += s[i++];
    size_t exponentDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
      normalized += s[i++], ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  // Anything left over, as in "1.2.3" or "12abc", refuses the whole text.
  if (i != s.size()) return false;
  out = std::strtod(normalized.c_str(), nullptr);
  return true;
}

// The local time in whole seconds as a fraction of day 0, so noon is 0.5 and toText shows no date.
Variant timeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return Variant::date(seconds / 86400.0);
}

}  // namespace corvane

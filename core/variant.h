#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "core/gcc_false_positives.h"

namespace corvane {

// Base of everything a Variant can hold as an object reference.
class Object {
 public:
  virtual ~Object() = default;
};

enum class VarType : uint8_t {
  Empty,    // never assigned
  Null,     // "no single value"
  Missing,  // an optional argument the caller omitted
  Boolean,  // 16-bit, true is -1
  Integer,  // 16-bit signed
  Long,     // 32-bit signed
  Single,   // float
  Double,   // double
  Date,     // automation date: days since 1899-12-30 as a double
  String,   // UTF-8 text
  Object,   // shared object reference
};

// A value of any automation type, with the classic conversion rules:
// - text that reads as a number converts to that number; other text is a type mismatch (13);
// - rounding to an integer is half-to-even (12.5 -> 12, 13.5 -> 14);
// - a result outside the target range is an overflow (6);
// - Null where a value is needed is "Invalid use of Null" (94);
// - Empty converts to 0, the empty text and false.
class Variant {
 public:
  Variant() = default;
  Variant(const Variant&) = default;
  Variant(Variant&&) = default;
  Variant& operator=(const Variant&) = default;
  // Every move assignment of a Variant is instantiated from here.
  CORVANE_GCC_VARIANT_MOVE_FALSE_POSITIVE_BEGIN
  Variant& operator=(Variant&&) = default;
  CORVANE_GCC_VARIANT_MOVE_FALSE_POSITIVE_END
  Variant(int16_t v) : type_(VarType::Integer), value_(static_cast<int32_t>(v)) {}
  Variant(int32_t v) : type_(VarType::Long), value_(v) {}
  Variant(float v) : type_(VarType::Single), value_(static_cast<double>(v)) {}
  Variant(double v) : type_(VarType::Double), value_(v) {}
  Variant(std::string v) : type_(VarType::String), value_(std::move(v)) {}
  Variant(std::string_view v) : Variant(std::string(v)) {}
  Variant(const char* v) : Variant(std::string(v)) {}
  Variant(std::shared_ptr<corvane::Object> v) : type_(VarType::Object), value_(std::move(v)) {}
  // A bare bool is ambiguous between the platform's Boolean (-1) and C++'s 1: use boolean().
  Variant(bool) = delete;

  static Variant null() { return Variant(VarType::Null); }
  static Variant missing() { return Variant(VarType::Missing); }
  static Variant boolean(bool v) { return booleanValue(v ? -1 : 0); }
  // A Boolean holding a raw 16-bit value; hosts can store values other than -1 and 0, and the
  // "exactly true (-1)" tests of the controls tell them apart.
  static Variant booleanValue(int16_t raw) {
    Variant v(VarType::Boolean);
    v.value_ = static_cast<int32_t>(raw);
    return v;
  }
  static Variant date(double automationDate);

  VarType type() const noexcept { return type_; }
  bool isEmpty() const noexcept { return type_ == VarType::Empty; }
  bool isNull() const noexcept { return type_ == VarType::Null; }
  bool isMissing() const noexcept { return type_ == VarType::Missing; }
  bool isString() const noexcept { return type_ == VarType::String; }
  bool isObject() const noexcept { return type_ == VarType::Object; }
  // Boolean, Integer, Long, Single, Double or Date.
  bool isNumeric() const noexcept { return type_ >= VarType::Boolean && type_ <= VarType::Date; }

  // Conversions; each throws corvane::Error as described above.
  // Numbers become text by numberToText (Single with 7 significant digits, Double with 15), with
  // the given decimal separator. Booleans become "True" and "False", Empty the empty text.
  std::string toText(std::string_view decimalSeparator = ".") const;
  // Boolean, Integer and Long hold a 32-bit integer: they convert without rounding.
  int16_t toInteger() const {
    if (const int32_t* i = std::get_if<int32_t>(&value_); i && *i >= INT16_MIN && *i <= INT16_MAX)
      return static_cast<int16_t>(*i);
    return toIntegerSlow();
  }
  int32_t toLong() const {
    if (const int32_t* i = std::get_if<int32_t>(&value_)) return *i;
    return toLongSlow();
  }
  float toSingle() const {
    if (const int32_t* i = std::get_if<int32_t>(&value_)) return static_cast<float>(*i);
    return toSingleSlow();
  }
  // Only numbers hold a double (Single, Double, Date): they convert as they are.
  double toDouble() const {
    if (const int32_t* i = std::get_if<int32_t>(&value_)) return *i;
    if (const double* d = std::get_if<double>(&value_)) return *d;
    return toDoubleSlow();
  }
  // The raw 16-bit Boolean value: a Boolean keeps its raw value, a number in the 16-bit range is
  // kept as it is (so 1 stays 1 and is not "exactly true"), "True" and "False" give -1 and 0.
  int16_t toBooleanValue() const {
    // An integer in the 16-bit range (a Boolean's raw value included) is kept as it is; any
    // other nonzero integer is true.
    if (const int32_t* i = std::get_if<int32_t>(&value_))
      return *i >= INT16_MIN && *i <= INT16_MAX ? static_cast<int16_t>(*i) : int16_t{-1};
    return toBooleanValueSlow();
  }
  // Nonzero Boolean value.
  bool toBoolean() const { return toBooleanValue() != 0; }
  // Exactly true (-1); Null, Missing and Empty are not.
  bool isExactlyTrue() const;
  // A colour value 0x00BBGGRR: the 32-bit integer conversion.
  int32_t toColor() const { return toLong(); }
  double toDate() const;
  std::shared_ptr<corvane::Object> toObject() const;

  // The platform's comparison of a Variant with a number: numeric; text that reads as a number
  // counts as that number (other text: type mismatch); Empty counts as 0; Null and Missing are
  // equal to nothing.
  bool equalsNumber(double number) const;

  // Same type and same value (Empty == Empty, Null == Null).
  // Makes this a Long holding v; a Long already keeps its storage, so a value updated once per
  // position costs no rebuild.
  void setLong(int32_t v) {
    if (int32_t* i = std::get_if<int32_t>(&value_)) {
      *i = v;
      type_ = VarType::Long;
      return;
    }
    *this = Variant(v);
  }
  friend bool operator==(const Variant& a, const Variant& b) {
    return a.type_ == b.type_ && a.value_ == b.value_;
  }

  // Raw access for code that has checked type().
  double numberValue() const {  // Boolean, Integer, Long, Single, Double, Date
    if (const int32_t* i = std::get_if<int32_t>(&value_)) return *i;
    if (const double* d = std::get_if<double>(&value_)) return *d;
    return 0;
  }
  const std::string& stringValue() const { return std::get<std::string>(value_); }

 private:
  explicit Variant(VarType t) : type_(t) {}

  // The conversions of the types without a fast path (and of out-of-range integers).
  int16_t toIntegerSlow() const;
  int32_t toLongSlow() const;
  int16_t toBooleanValueSlow() const;
  float toSingleSlow() const;
  double toDoubleSlow() const;

  VarType type_ = VarType::Empty;
  std::variant<std::monostate, int32_t, double, std::string, std::shared_ptr<corvane::Object>>
      value_;
};

// Number to text, the platform's default conversion: integral values without a decimal point
// (0, 31, -1), others as the shortest decimal with at most `significantDigits` digits (9.75,
// -0.125), very large or small magnitudes as 1E+20 and 1E-05.
std::string numberToText(double value, int significantDigits = 15,
                         std::string_view decimalSeparator = ".");

// Reads text as a number the way the conversions do: surrounding spaces allowed, an optional
// sign, digits with "." or `decimalSeparator` as decimal point, an optional exponent, or &H / &O
// prefixed hexadecimal and octal. Returns false for anything else (the empty text included).
bool parseNumber(std::string_view text, double& out, std::string_view decimalSeparator = ".");

// Half-to-even rounding to an integer value.
double roundHalfEven(double value);

// The automation date of the current local time, with the date part 0 ("time of day").
Variant timeOfDay();

}  // namespace corvane

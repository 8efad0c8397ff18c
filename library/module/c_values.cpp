/*
 * Converts between the C form of a value and the runtime's Variant, and manages the memory the C
 * form owns: text from malloc and a reference record for an object. Both functions that fill a
 * value build the new content before they clear the old, so a failure leaves the target as it was.
 * They read the target's old type to free it, so it must hold an initialized value.
 */
#include "library/module/c_values.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "core/error.h"
#include "library/component_internal.h"
#include "library/dispatch.h"

// What a C caller's object pointer leads to: one shared reference, deleted by clearValue. The
// object lives on while others share it.
struct CorvaneObjectRef {
  std::shared_ptr<corvane::Object> object;
};

namespace corvane::library::c_abi {

void clearValue(CorvaneValue& value) noexcept {
  if (value.type == CORVANE_VALUE_STRING) std::free(value.as.text.data);
  if (value.type == CORVANE_VALUE_OBJECT) delete value.as.object;
  // Being Empty again, the value can be cleared twice without freeing twice.
  value = CorvaneValue CORVANE_VALUE_INIT;
}

void setText(CorvaneValue& out, const char* data, size_t length) {
  // Copied before the target is cleared, so data may point into the target's own text. The extra
  // byte is for the zero, which length does not count.
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) throw std::bad_alloc();
  if (length) std::memcpy(copy, data, length);
  copy[length] = '\0';
  clearValue(out);
  out.type = CORVANE_VALUE_STRING;
  out.as.text.data = copy;
  out.as.text.length = length;
}

Variant toVariant(const CorvaneValue& value) {
  switch (value.type) {
    case CORVANE_VALUE_EMPTY:
      return Variant();
    case CORVANE_VALUE_NULL:
      return Variant::null();
    case CORVANE_VALUE_MISSING:
      return Variant::missing();
    case CORVANE_VALUE_BOOLEAN:
      return Variant::booleanValue(int16_t(value.as.integer));
    case CORVANE_VALUE_INTEGER:
      // The C form holds a wider integer; 40000 is refused here instead of wrapping to a negative
      // number.
      if (value.as.integer < INT16_MIN || value.as.integer > INT16_MAX)
        throw Error(err::kOverflow, "an Integer value out of the 16-bit range");
      return Variant(int16_t(value.as.integer));
    case CORVANE_VALUE_LONG:
      return Variant(value.as.integer);
    case CORVANE_VALUE_SINGLE:
      return Variant(float(value.as.number));
    case CORVANE_VALUE_DOUBLE:
      return Variant(value.as.number);
    case CORVANE_VALUE_DATE:
      return Variant::date(value.as.number);
    case CORVANE_VALUE_STRING:
      // Null text is accepted only with length 0, and then gives an empty string.
      if (!value.as.text.data && value.as.text.length)
        throw Error(err::kInvalidCall, "a String value without its text");
      return Variant(
          std::string(value.as.text.data ? value.as.text.data : "", value.as.text.length));
    case CORVANE_VALUE_OBJECT:
      // A null reference gives a Variant with a null object.
      return Variant(value.as.object ? value.as.object->object : nullptr);
  }
  throw Error(err::kTypeMismatch, "a value of unknown type " + std::to_string(value.type));
}

void fromVariant(const Variant& variant, CorvaneValue& out) {
  // Strings go first because setText does its own allocation and clearing.
  if (variant.isString()) {
    const std::string& text = variant.stringValue();
    setText(out, text.data(), text.size());
    return;
  }
  CorvaneValue made CORVANE_VALUE_INIT;
  switch (variant.type()) {
    case VarType::Empty:
      break;
    case VarType::Null:
      made.type = CORVANE_VALUE_NULL;
      break;
    case VarType::Missing:
      made.type = CORVANE_VALUE_MISSING;
      break;
    case VarType::Boolean:
      made.type = CORVANE_VALUE_BOOLEAN;
      made.as.integer = variant.toBooleanValue();
      break;
    case VarType::Integer:
      made.type = CORVANE_VALUE_INTEGER;
      made.as.integer = variant.toInteger();
      break;
    case VarType::Long:
      made.type = CORVANE_VALUE_LONG;
      made.as.integer = variant.toLong();
      break;
    case VarType::Single:
      made.type = CORVANE_VALUE_SINGLE;
      made.as.number = variant.numberValue();
      break;
    case VarType::Double:
      made.type = CORVANE_VALUE_DOUBLE;
      made.as.number = variant.numberValue();
      break;
    case VarType::Date:
      made.type = CORVANE_VALUE_DATE;
      made.as.number = variant.numberValue();
      break;
    case VarType::String:
      break;  // handled above
    case VarType::Object:
      made.type = CORVANE_VALUE_OBJECT;
      // The new record belongs to the C value and shares the object.
      made.as.object = new CorvaneObjectRef{variant.toObject()};
      break;
  }
  clearValue(out);
  // A plain copy hands over ownership; made has no destructor that would free it.
  out = made;
}

// The result code in the info is derived from the runtime error number.
void fillError(CorvaneExceptionInfo* info, int number, const std::string& source,
               const std::string& message) {
  component::fillInfo(info, number, runtimeErrorScode(number), source.c_str(), message);
}

}  // namespace corvane::library::c_abi

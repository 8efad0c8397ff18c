#pragma once

// CorvaneValue, the C form of an automation value, and its conversions to and from Variant.

#include <string>

#include "core/variant.h"
#include "library/corvane_c.h"

namespace corvane::library::c_abi {

// Frees what the value holds; it becomes Empty.
void clearValue(CorvaneValue& value) noexcept;
// The value as a Variant (object references share the object).
Variant toVariant(const CorvaneValue& value);
// Clears `out`, then makes it the C form of the Variant (text copied with malloc).
void fromVariant(const Variant& variant, CorvaneValue& out);
// Clears `out`, then makes it a copy of these bytes.
void setText(CorvaneValue& out, const char* data, size_t length);

// The module's exception info for a failure: the runtime error number, its result code, the
// source and the message. `info` may be null.
void fillError(CorvaneExceptionInfo* info, int number, const std::string& source,
               const std::string& message);

}  // namespace corvane::library::c_abi

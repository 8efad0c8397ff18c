#pragma once

#include <string>

#include "library/type_library.h"

namespace corvane::library {

// Which IDL compiler the text is for. Standard IDL carries every default value. widl stores a
// text default only on a by-value string parameter, so for it the text defaults of by-reference
// and Variant parameters are written as comments beside "optional"; it also refuses
// "nonextensible" on a dispatch interface, which its dialect therefore leaves out.
enum class IdlDialect { Standard, Widl };

// The type library as IDL text, for an IDL compiler to turn into a binary type library and a
// C header.
std::string writeIdl(const TypeLibrary& library, IdlDialect dialect = IdlDialect::Standard);

}  // namespace corvane::library

#pragma once

#include <cstdint>
#include <span>

namespace corvane::library::module {

// The binary type library the build compiled (corvane.tlb), empty when the build had no IDL
// compiler. Its source is generated at build time.
std::span<const uint8_t> embeddedTypeLibrary();

}  // namespace corvane::library::module

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "library/type_library.h"

namespace corvane::library {

// The binary type library format ("MSFT", as IDL compilers write .tlb files): reading its list of
// type descriptions, and the post-pass that puts a compiled library into the order and flags of
// the description. Bad input is error 380 naming what is wrong; nothing reads outside the bytes.

struct BinaryTypeInfo {
  std::string name;
  uint32_t kind = 0;   // 3 interface, 4 dispatch interface (also dual ones), 5 class
  uint32_t flags = 0;  // the type flags (kFlagHidden, kFlagDual, ...)
  // A class's implemented types by name, with their implementation flags (1 default, 2 source).
  std::vector<std::pair<std::string, uint32_t>> implemented;
};

// The type descriptions in their stored order.
std::vector<BinaryTypeInfo> readBinaryTypeInfos(std::span<const uint8_t> tlb);

// A compiled type library rearranged to the description: its type descriptions moved into the
// description's order (every reference to them renumbered), and the flags the description gives
// a type and the compiler left off (not extensible, on dispatch interfaces) added. The compiled
// library must hold exactly the description's type names.
std::vector<uint8_t> arrangeBinaryTypeLibrary(std::span<const uint8_t> tlb,
                                              const TypeLibrary& description);

}  // namespace corvane::library

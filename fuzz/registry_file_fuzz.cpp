// Parses arbitrary bytes as a registry file. Besides not crashing, a file that parses must be
// written back, and what is written must parse to the same text: a file the product accepted
// can always be saved again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/error.h"
#include "library/registry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corvane;
  library::RegistryFile file;
  try {
    file =
        library::RegistryFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Error& error) {
    if (error.number() != err::kInvalidPropertyValue) std::abort();
    return 0;
  }
  const std::string text = file.text();
  if (library::RegistryFile::parse(text).text() != text) std::abort();
  return 0;
}

// Feeds arbitrary bytes to the RTF reader. Besides not crashing, whatever it reads must survive
// the writer: reading the written file gives the same document.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/error.h"
#include "richtext/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corvane::richtext;
  std::string_view file(reinterpret_cast<const char*>(data), size);
  StyledText text;
  try {
    text = readRtf(file);
  } catch (const corvane::Error& error) {
    if (error.number() != corvane::err::kInvalidPropertyValue) std::abort();
    return 0;
  }
  if (text.paragraphs.empty()) std::abort();
  std::string written = writeRtf(text);
  if (readRtf(written) != text) {
    std::fprintf(stderr, "document changed through the writer:\n%s\n", written.c_str());
    std::abort();
  }
  return 0;
}

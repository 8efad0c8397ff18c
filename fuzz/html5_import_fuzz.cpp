// Feeds arbitrary bytes to the standards HTML import on a headless box. Every byte string gives
// a document: no crash, no sanitizer report, valid text in the box, and the same document
// again from a second import of the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "html5import/html5_import.h"
#include "platform/headless/headless_rich_text_box.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corvane;
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  headless::HeadlessRichTextBox box;
  SetHTML5Code(box, html);
  if (box.TextLength() < 0) std::abort();
  const std::string first = box.Text();
  headless::HeadlessRichTextBox again;
  SetHTML5Code(again, html);
  if (again.Text() != first) std::abort();
  return 0;
}

// Feeds arbitrary bytes to the HTML import on a headless box. Besides not crashing, the box
// must hold valid text afterwards and a second import of the same HTML must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/html_import.h"
#include "platform/headless/headless_rich_text_box.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corvane;
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  headless::HeadlessRichTextBox box;
  try {
    SetHTMLCode(box, html);
  } catch (const Error&) {
    return 0;  // a value the box refuses is an error, never a crash
  }
  const std::string first = box.Text();
  if (box.TextLength() < 0) std::abort();
  headless::HeadlessRichTextBox again;
  SetHTMLCode(again, html);
  if (again.Text() != first) std::abort();
  return 0;
}

// Feeds arbitrary bytes to the tag painting of a headless HTMLTextBox. Besides not crashing,
// every character of a short source must end in the tag colour or the text colour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/error.h"
#include "platform/headless/headless_host.h"
#include "sourcebox/html_text_box.h"

namespace {
constexpr int32_t kTagColor = 0x0000FF;
constexpr int32_t kTextColor = 0x00FF00;
constexpr int32_t kCheckedLength = 2048;  // longer sources are painted without the check
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corvane;
  headless::HeadlessHost host;
  HTMLTextBox control(host);
  control.SetTagColor(Variant(kTagColor));
  control.SetForeColor(Variant(kTextColor));
  try {
    control.SetHTMLCode(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const Error&) {
    return 0;
  }
  RichTextBox& box = control.box();
  const int32_t length = box.TextLength();
  if (length > kCheckedLength) return 0;
  for (int32_t position = 0; position < length; ++position) {
    box.setSelStart(position);
    box.setSelLength(1);
    const int32_t color = box.SelColor().toColor();
    if (color != kTagColor && color != kTextColor) std::abort();
  }
  return 0;
}

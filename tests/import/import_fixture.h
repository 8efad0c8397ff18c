#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "core/html_import.h"
#include "core/utf8.h"
#include "import/box_inspection.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane::import_test {

// A headless box whose Font is Arial; `plain` is what the import gives a character before any
// tag: no switch, the Font's name, left, and the box's own size and colour (the import writes
// size 0 and colour -1, which change nothing).
class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box.setFont(BoxFont{"Arial", 12});
    plain = insertionFormat(box);
    plain.bold = plain.underline = plain.italic = plain.strikeThru = false;
    plain.fontName = "Arial";
    plain.alignment = kAlignLeft;
  }

  int32_t length(const std::string& text) const { return static_cast<int32_t>(utf8::length(text)); }

  // Runs the import and returns the error number it failed with, 0 when it did not fail.
  int importFailure(std::string_view html) {
    try {
      SetHTMLCode(box, html);
    } catch (const Error& e) {
      return e.number();
    }
    return 0;
  }

  headless::HeadlessRichTextBox box;
  CharacterFormat plain;
};

}  // namespace corvane::import_test

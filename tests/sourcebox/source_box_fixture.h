#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/rich_text_box.h"
#include "platform/headless/headless_container.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "sourcebox/html_text_box.h"

namespace corvane::testing {

// The six attributes of one character as the box reports them.
struct CharStyle {
  int32_t color = 0;
  int16_t bold = 0;
  int16_t italic = 0;
  int16_t underline = 0;
  std::string fontName;
  float fontSize = 0;
  friend bool operator==(const CharStyle&, const CharStyle&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const CharStyle& s) {
  return out << "{color " << s.color << ", bold " << s.bold << ", italic " << s.italic
             << ", underline " << s.underline << ", \"" << s.fontName << "\" " << s.fontSize << "}";
}

// Selects one position and reads its six attributes.
inline CharStyle styleAt(RichTextBox& box, int32_t position) {
  box.setSelStart(position);
  box.setSelLength(1);
  return CharStyle{box.SelColor().toColor(),         box.SelBold().toBooleanValue(),
                   box.SelItalic().toBooleanValue(), box.SelUnderline().toBooleanValue(),
                   box.SelFontName().toText(),       box.SelFontSize().toSingle()};
}

// An HTMLTextBox on the headless host with two styles that differ in all six attributes.
class SourceBoxTest : public ::testing::Test {
 protected:
  static constexpr int32_t kTagColor = 0x0000FF;
  static constexpr int32_t kTextColor = 0x008000;

  SourceBoxTest() {
    control.TagColor = kTagColor;
    control.TagBold = -1;
    control.TagUnderline = -1;
    control.TagFont = "Courier New";
    control.TagFontSize = 12;
    control.TextForeColor = kTextColor;
    control.TextItalic = -1;
    control.TextFont = "Arial";
    control.TextFontSize = 10;
  }

  static CharStyle tagStyle() { return {kTagColor, -1, 0, -1, "Courier New", 12}; }
  static CharStyle textStyle() { return {kTextColor, 0, -1, 0, "Arial", 10}; }

  headless::HeadlessRichTextBox& box() {
    return dynamic_cast<headless::HeadlessRichTextBox&>(control.box());
  }
  headless::HeadlessContainer& container() {
    return dynamic_cast<headless::HeadlessContainer&>(control.container());
  }

  // The styles of the box's characters as a picture: 'T' for the tag style, 'x' for the text
  // style, '?' for anything else.
  std::string stylePicture() {
    std::string picture;
    for (int32_t i = 0; i < control.box().TextLength(); ++i) {
      const CharStyle style = styleAt(control.box(), i);
      picture += style == tagStyle() ? 'T' : style == textStyle() ? 'x' : '?';
    }
    return picture;
  }

  // Runs `handler` on every yield of the host (nullptr: nothing).
  void onYield(std::function<void()> handler) { host.setYieldHook(std::move(handler)); }

  headless::HeadlessHost host;
  HTMLTextBox control{host};
};

}  // namespace corvane::testing

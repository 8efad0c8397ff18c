// Text turned into model form a slice at a time gives the code points and the lone-CR flag of
// the whole text turned at once, wherever a line end or an invalid sequence falls against the
// slice boundaries; and a box's Text write, which goes in that way, holds what the whole text
// gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless_rich_text_box.h"
#include "richtext/line_ends.h"

namespace corvane::richtext {
namespace {

std::vector<std::string> trickyTexts() {
  const std::string before(kModelSlice - 1, 'a');
  return {
      "",
      "plain",
      "\r",
      "\n",
      "a\r",
      "a\r\n",
      "\r\r\n\n\r",
      before + "\r\n" + "b",
      before + "\r",
      before + "\r" + "\r\n",
      before + "\xC3\xA9" + "\r\n",
      before + "\xE4\xB8" + "x",  // a sequence cut short at the boundary
      std::string(kModelSlice, 'a') + "\r",
      std::string(3 * kModelSlice + 5, '\r'),
      std::string(2 * kModelSlice, '\n'),
      [] {
        std::string crlf;
        for (size_t i = 0; i < kModelSlice + 3; ++i) crlf += "\r\n";
        return crlf;
      }(),
      "\xFF\xFE\r\xF0\x9F\x98\x80\r\n\xED\xA0\x80",
  };
}

TEST(LineEndSlices, SlicesMakeTheWholeModelText) {
  for (const std::string& text : trickyTexts()) {
    SCOPED_TRACE(testing::PrintToString(text.substr(0, 40)));
    SCOPED_TRACE(text.size());
    const ModelText whole = toModelText(text);
    std::u32string joined;
    size_t largest = 0;
    const bool loneCr = toModelSlices(text, [&](std::u32string_view slice) {
      EXPECT_FALSE(slice.empty());
      largest = std::max(largest, slice.size());
      joined += slice;
    });
    EXPECT_EQ(joined, whole.text);
    EXPECT_EQ(loneCr, whole.endsWithLoneCr);
    EXPECT_LE(largest, kModelSlice);
    EXPECT_EQ(modelLength(text), whole.text.size());
  }
}

TEST(LineEndSlices, TextWritesHoldTheWholeModelText) {
  for (const std::string& text : trickyTexts()) {
    SCOPED_TRACE(text.size());
    headless::HeadlessRichTextBox box;
    box.setText("old\r\ntext");
    box.setText(text);
    const ModelText whole = toModelText(text);
    EXPECT_EQ(box.document().text(), whole.text);
    EXPECT_EQ(box.document().paragraphCount(),
              1 + static_cast<int32_t>(std::count(whole.text.begin(), whole.text.end(), kLineEnd)));
    EXPECT_EQ(box.document().formatRunCount(), 1);
    EXPECT_NO_THROW(box.document().check());
    // A "\n" typed after a text that ended with a lone "\r" is absorbed into its line end.
    box.setSelStart(box.TextLength());
    box.setSelText("\n");
    EXPECT_EQ(box.TextLength(), whole.text.size() + (whole.endsWithLoneCr ? 0 : 1));
  }
}

}  // namespace
}  // namespace corvane::richtext

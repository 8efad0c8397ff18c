// Painting a source given away gives what painting a borrowed one gives: the same text and
// formats, the same caret, and one undo step that takes the box back alike.
#include <gtest/gtest.h>

#include <string>

#include "bench/generated_html.h"
#include "source_box_fixture.h"

namespace corvane::testing {
namespace {

TEST_F(SourceBoxTest, AnOwnedSourcePaintsAsABorrowedOne) {
  for (const std::string& code :
       {bench::generatedHtml(5000), std::string("a<b>c\r\n<i\nx>y\r"), std::string(3000, '<'),
        std::string("\xC3\xA9<\xC3\xBC>\xE2\x82\xAC")}) {
    SCOPED_TRACE(code.substr(0, 40));
    control.SetHTMLCode("before");
    control.SetHTMLCode(code);
    const richtext::StyledText borrowed = box().styledText();
    const int32_t caret = box().SelStart();
    const bool inTag = control.inTag();
    box().Undo();
    const richtext::StyledText undoneBorrowed = box().styledText();

    control.SetHTMLCode("before");
    control.SetOwnedHTMLCode(std::string(code));
    EXPECT_EQ(box().styledText(), borrowed);
    EXPECT_EQ(box().SelStart(), caret);
    EXPECT_EQ(control.inTag(), inTag);
    box().Undo();
    EXPECT_EQ(box().styledText(), undoneBorrowed);
  }
}

}  // namespace
}  // namespace corvane::testing

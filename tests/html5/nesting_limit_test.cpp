// The nesting bound's reading of tag names: without regard to case, unknown elements by their
// names, and the elements that never count.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "html5import/nesting_limit.h"
#include "tests/html5/repeated_text.h"

namespace corvane::html5 {
namespace {

using html5test::count;
using html5test::repeated;

TEST(Html5NestingNames, NamesMatchWithoutRegardToCase) {
  // Closed in another case than opened: the levels are free again, so nothing goes.
  EXPECT_FALSE(
      limitNesting(repeated("<DIV>", 80) + repeated("</div>", 80) + repeated("<Div>", 80) + "x",
                   100)
          .has_value());
  EXPECT_FALSE(limitNesting(repeated("<B>x</b>", 500), 100).has_value());
  // A raw text element's end tag in any case ends it; the tags inside it are text.
  EXPECT_FALSE(
      limitNesting("<SCRIPT>" + repeated("<div>", 500) + "</ScRiPt>" + repeated("<p>", 10), 100)
          .has_value());
}

TEST(Html5NestingNames, UnknownElementsCloseOnlyByTheirOwnName) {
  const std::string closed = repeated("<x-a>", 80) + repeated("</X-A>", 80) + "<x-a>z";
  EXPECT_FALSE(limitNesting(closed, 100).has_value());
  // End tags of another unknown name close nothing: the last start tag is past the bound.
  const std::string open = repeated("<x-a>", 100) + repeated("</x-b>", 100) + "<x-a>w";
  const std::optional<std::string> limited = limitNesting(open, 100);
  ASSERT_TRUE(limited.has_value());
  EXPECT_EQ(count(*limited, "<x-a>"), 100u);
  EXPECT_EQ(limited->substr(limited->size() - 1), "w");
}

TEST(Html5NestingNames, ElementsThatCloseThemselvesNeverCount) {
  for (const std::string_view piece : {"<rtc>", "<RB>", "<td>", "<Li>", "<br>", "<IMG src=x>"}) {
    SCOPED_TRACE(std::string(piece));
    EXPECT_FALSE(limitNesting(repeated(piece, 1000) + "text", 10).has_value());
  }
}

}  // namespace
}  // namespace corvane::html5

// The declarations of style attributes: where they split, what names and values they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html5import/css_values.h"

namespace corvane::html5 {
namespace {

// Joins each parsed declaration as "property=value", so one vector comparison checks the count,
// order, names and values together.
std::vector<std::string> declarations(std::string_view style) {
  std::vector<std::string> out;
  for (const CssDeclaration& d : parseDeclarations(style))
    out.push_back(d.property + "=" + std::string(d.value));
  return out;
}

TEST(CssDeclarations, SplitNameAndValueAsWritten) {
  struct Case {
    std::string_view style;
    std::vector<std::string> expected;
  };
  // Traced on the first row, the name is lowercased, the value keeps its case, the importance mark
  // is dropped, the semicolon inside quotes does not split, and the final x gives nothing because
  // it has no colon. A piece without a name is dropped, while k: stays with an empty value.
  const Case cases[] = {
      {"COLOR: Red !Important; font-family:'a:b;c'; x", {"color=Red", "font-family='a:b;c'"}},
      {"font:x!y ! important", {"font=x!y"}},
      {"font-family:'x!important'", {"font-family='x!important'"}},
      {"p:(a;b);q:\"c;d\";;r : s ", {"p=(a;b)", "q=\"c;d\"", "r=s"}},
      {"a:b\\;c:d", {"a=b\\;c:d"}},
      {"a:b;c:d\\", {"a=b"}},  // an escape as the last character takes the last piece with it
      {":x;y;  :z; k:", {"k="}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.style));
    EXPECT_EQ(declarations(c.style), c.expected);
  }
}

// Unlike parseDeclarations, the scanner leaves the case of the name alone; only the spaces around
// name and value go.
TEST(CssDeclarations, TheScannerGivesThePropertyAsWritten) {
  DeclarationScanner scanner("Font-Weight : BOLD ; color:red");
  std::string_view property, value;
  ASSERT_TRUE(scanner.next(property, value));
  EXPECT_EQ(property, "Font-Weight");
  EXPECT_EQ(value, "BOLD");
  ASSERT_TRUE(scanner.next(property, value));
  EXPECT_EQ(property, "color");
  EXPECT_EQ(value, "red");
  EXPECT_FALSE(scanner.next(property, value));
  // Asking again after the end must stay false, not start over.
  EXPECT_FALSE(scanner.next(property, value));
}

}  // namespace
}  // namespace corvane::html5

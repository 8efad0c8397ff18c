#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::html5 {

// One declaration of a style attribute: the property in lower case, the value trimmed and
// without "!important".
struct CssDeclaration {
  std::string property;
  std::string_view value;
};

// The declarations of a style attribute, in order; semicolons inside quotes, parentheses and
// escapes do not split. Malformed pieces (no colon, no name) are left out.
std::vector<CssDeclaration> parseDeclarations(std::string_view style);

// The same declarations one at a time, without a copy: the property as written (trimmed, in any
// case) and the value as parseDeclarations gives it.
class DeclarationScanner {
 public:
  explicit DeclarationScanner(std::string_view style) : style_(style) {}
  // The next declaration, or false when there is none left.
  bool next(std::string_view& property, std::string_view& value);

 private:
  std::string_view style_;
  size_t start_ = 0;
};

// A colour as a colour value 0x00BBGGRR: the CSS names, #rgb, #rgba, #rrggbb, #rrggbbaa (the
// alpha is dropped), rgb() and rgba() with numbers or percentages, commas or spaces. Nothing for
// anything else (currentcolor, transparent, inherit, ...), which leaves the colour inherited.
std::optional<int32_t> parseCssColor(std::string_view value);

// A colour attribute of a <font> tag: what parseCssColor reads, and six hexadecimal digits
// without the "#" as browsers take them.
std::optional<int32_t> parseLegacyColor(std::string_view value);

// A font-size in points, relative units against the parent's size in points: pt, px (3/4 pt),
// em, %, rem and ex/ch (against 12 points, the root's 16 px), in, cm, mm, pc, q, the keywords
// xx-small to xxx-large (16 px medium), smaller and larger (a factor of 1.2). Nothing for
// anything else.
std::optional<float> parseFontSize(std::string_view value, float parentPoints);

// The first family of a font-family list: a quoted name unescaped, or its words joined by one
// space. The generic families serif, sans-serif and monospace become the faces browsers use for
// them ("Times New Roman", "Arial", "Courier New").
std::optional<std::string> parseFontFamily(std::string_view value);

// font-weight: bold, bolder and numbers of 600 and more are bold; normal, lighter and smaller
// numbers are not. Nothing for anything else.
std::optional<bool> parseFontWeight(std::string_view value);

// A CSS identifier or string with its escapes resolved.
std::string unescapeCss(std::string_view text);

std::string lowerAscii(std::string_view text);

// Whether text is `lowerWord` (in lower case) in any case of its ASCII letters.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord);
bool startsWithIgnoringCase(std::string_view text, std::string_view lowerWord);
bool containsIgnoringCase(std::string_view text, std::string_view lowerWord);

}  // namespace corvane::html5

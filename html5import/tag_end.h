#pragma once

#include <cstddef>
#include <string_view>

namespace corvane::html5 {

struct TagEnd {
  size_t end;        // past the ">" that ends the tag, or the end of the text
  bool selfClosing;  // the tag ends with "/>"
};

// Where a tag ends whose name ends at `from`, found as the HTML tokenizer finds it: attribute
// names, quoted and unquoted values (which may hold ">", quotes and "=") and stray slashes. A tag
// that the text ends inside ends with the text.
TagEnd tagEnd(std::string_view html, size_t from);

// Past the end tag that ends the text of a raw text element named `name` (lower case) whose
// content starts at `from`: "</" and the name without regard to case, then white space, "/" or
// ">". std::string_view::npos when the text ends first.
size_t rawTextEnd(std::string_view html, size_t from, std::string_view name);

// Past the end of a comment whose "<!--" ends at `from`, found as the tokenizer finds it: "-->",
// "--!>", or at once ">" or "->" (an empty comment); a comment the text ends inside ends with it.
size_t commentEnd(std::string_view html, size_t from);

}  // namespace corvane::html5

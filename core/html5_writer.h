#pragma once

#include <string>
#include <string_view>

#include "core/html5_document.h"

namespace corvane {

struct Html5WriteOptions {
  // A fragment to embed (one <div>) instead of a whole page.
  bool fragment = false;
  // The page's title; empty takes the document's first line of text ("Document" when it has
  // none).
  std::string title;
};

// Standards HTML that a browser shows as the document: every paragraph a block that keeps every
// space and tab (white-space: pre-wrap), empty ones holding a <br>, bulleted paragraphs as the
// items of one list per stretch of them, each run of equal format one element whose style names
// what differs from the document's most common face, size and colour (by length of text) (set once on the outer
// <div>). The same document always gives the same text.
std::string writeHtml5(const Html5Document& document, const Html5WriteOptions& options = {});

// Text as HTML character data: &, < and > as references, the no-break space as &nbsp;,
// control characters other than the tab as numeric references (NUL as U+FFFD, which is what a
// parser makes of it).
void appendHtml5Text(std::string& out, std::string_view text);

// A CSS string in single quotes that is also safe inside a double-quoted HTML attribute: every
// ASCII character other than letters, digits, space, "-", "_", "." and "," is written as a CSS
// escape (\27 for the quote), so no text can end the string, the declaration or the attribute.
void appendCssString(std::string& out, std::string_view text);

}  // namespace corvane

#pragma once

#include <gumbo.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace corvane::html5 {

// Tree building puts what a table cannot hold (text, and elements other than rows, cells and
// their kin, outside any cell) before the table: it is fostered. A piece of HTML cut inside a
// table could not do that for text of a later piece, whose table was read before. This light
// scan of the text tells whether anything is fostered out of the tables open at a place before
// they end.
//
struct TablesScan {
  size_t at;  // where the outermost table ends (the end of the text when it does not), or
              // where something may be fostered
  bool fostered;
};

// From `from` in `html`, where the elements `open` (from the body's child down, tables among
// them) are open: where the outermost table among them ends, or where something may first be
// fostered out of one of those tables or out of one opened inside them. The scan follows tags,
// comments and raw text; what it cannot follow surely (foreign content, templates, script
// escapes, inputs, end tags of other elements outside cells) counts as fostered.
TablesScan scanTables(std::string_view html, size_t from, const std::vector<GumboTag>& open);

}  // namespace corvane::html5

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::html5 {

// The deepest nesting the import hands to the parser. The parser's tree building checks element
// scopes down the stack of open elements for every tag, so its time grows with the square of
// the depth; browsers bound their trees in the same way (at a few hundred levels).
constexpr size_t kMostNesting = 256;

// The HTML with the start tags dropped that would open elements deeper than `most` levels, or
// nothing when no tag had to go. A light scan, linear in the text: it follows tags, comments,
// quoted attribute values and raw text elements (script, style, textarea, ...), and counts an
// element as open from its start tag until its end tag, except the elements that tree building
// closes by itself (p, li, td, ...) and void elements, which never count; formatting elements
// (b, i, font, ...) count until an end tag of their name, since tree building re-opens them.
// The text, and every tag within the bound, stays as it was. `mostFormatting` bounds the
// formatting elements open at once in the same way (0 drops every formatting start tag).
std::optional<std::string> limitNesting(std::string_view html, size_t most = kMostNesting,
                                        size_t mostFormatting = kMostNesting);

}  // namespace corvane::html5

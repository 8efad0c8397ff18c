#pragma once

#include <gumbo.h>

#include "core/html5_document.h"

namespace corvane::html5 {

enum class WhiteSpace : uint8_t { kCollapse, kPreserve, kPreserveLines };

// What an element computes for its content: the inherited format and paragraph attributes, and
// how it takes part in the layout.
struct ElementStyle {
  Html5Format format;
  int32_t alignment = 0;  // a surface alignment code
  WhiteSpace whiteSpace = WhiteSpace::kCollapse;
  // The size still comes from the default (a keyword): monospace elements then take the
  // browser's smaller monospace size.
  bool keywordSize = true;
  // Of the element itself, not inherited:
  bool hidden = false;     // display: none, or content a browser does not show
  bool block = false;      // a block box: its content starts and ends a line
  bool listItem = false;   // a list item: its first line carries a bullet
  bool lineBreak = false;  // <br>
  bool cell = false;       // a table cell: cells of a row are separated by a tab
};

// The style of the element below a parent's: the browser's default style sheet for its tag,
// then its presentational attributes (align, <font> face, size and color, hidden), then its
// style attribute.
ElementStyle styleOf(const GumboElement& element, const ElementStyle& parent);

}  // namespace corvane::html5

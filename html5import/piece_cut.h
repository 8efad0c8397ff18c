#pragma once

#include <gumbo.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::html5 {

// A place in a piece of HTML where the rest may be parsed as a document of its own, starting
// with `opening`, and give the tree the whole text would have given from there.
//
// Tree building carries little state past the start of an element: the stack of open elements,
// the list of active formatting elements and the insertion mode. A cut is made before an element
// whose open ancestors are all ordinary containers (div, p, ul, li, section, table, ...), which
// the opening opens again. Only a formatting element (or form) closed by anything but its own
// end tag leaves an element in the active list that tree building would open again later (or
// the form pointer set): while none has been, the list is empty at a cut. After one, the cut is
// offered apart (lastUnsettled) for the caller to learn the list (see active_formatting.h).
// Inside a table, nothing of the rest may be put before the table (see table_fostering.h).
// Selects, templates, foreign content and formatting elements around the cut rule it out, since
// their state is more than their tags.
struct PieceCut {
  const GumboNode* element = nullptr;  // the first element of the rest; this piece stops before it
  size_t offset = 0;                   // where its start tag begins in the piece's text
  std::string opening;                 // the markup that starts the rest
  std::vector<GumboTag> containers;    // open around the element, from the body's child down
  unsigned openingAtBody = 0;  // the body's children the opening makes besides the containers
};

struct PieceCuts {
  PieceCut last;  // the last cut found; no element when none was
  // Where a formatting element or form was closed by another tag, or nodes were moved or cloned
  // by tree building: no cut is made from here on, here or in a longer piece.
  size_t unsettledFrom = std::numeric_limits<size_t>::max();
  // When there is no cut for that reason: the last place that would be one if the formatting
  // elements left active were known (see activeFormatting in html5_pieces.cpp), outside tables
  // and before any form was left open. No opening is made for it.
  PieceCut lastUnsettled;
  // Where a form was closed by another tag: the form pointer stays set, which no opening sets.
  size_t formLeftFrom = std::numeric_limits<size_t>::max();
};

// Whether a cut may lie inside an element of this tag outside tables.
bool isContainerOutsideTables(GumboTag tag);

// Whether nothing is fostered out of the tables among `open` (the containers around a cut, from
// the body's child down) after offset `offset` of the piece's text, before they end.
using TablesSettled = std::function<bool(size_t offset, const std::vector<GumboTag>& open)>;

// Whether the document is in quirks mode (it had no doctype, or an old one), which decides
// whether a table closes a paragraph: an opening keeps the mode.
inline bool inQuirksMode(const GumboOutput& output) {
  return output.document->v.document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS;
}

// The markup that starts the rest at a cut: the body and `containers` (see PieceCut), in a
// document of the given quirks mode, with the formatting elements whose start tags `active`
// holds (as written) left active, in a paragraph of their own first.
std::string openingFor(const std::vector<GumboTag>& containers, bool quirks,
                       std::string_view active = {});

// The last cut in the tree of `text` whose start tag begins at offset `least` or later.
PieceCuts findLastCut(const GumboOutput& output, std::string_view text, size_t least,
                      const TablesSettled& tablesSettled);

}  // namespace corvane::html5

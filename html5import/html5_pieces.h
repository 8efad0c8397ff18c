#pragma once

#include <cstddef>
#include <string_view>

#include "html5import/html5_tree_walk.h"

namespace corvane::html5 {

// The parser's tree takes well over a hundred bytes per element; a document of many small
// elements would need tens of times its size. The HTML is parsed instead in pieces of about
// `pieceSize` bytes, each cut before an element where the rest parses alone to the same tree
// (see piece_cut.h): each piece's tree is walked and dropped before the next is parsed. Where no
// such place is found, the rest is parsed at once.
constexpr size_t kHtml5PieceSize = size_t{512} << 10;

// Parses `html` (after the nesting is bounded, see limitNesting) and hands its tree to `walk`;
// returns the number of pieces it was parsed in, a piece that held no cut included.
size_t parseInPieces(std::string_view html, TreeWalk& walk, size_t pieceSize = kHtml5PieceSize);

}  // namespace corvane::html5

#pragma once

#include <gumbo.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace corvane::html5 {

// What a letter written at the end of a text shows of tree building's state there. Formatting
// elements that a misnested close left active are opened again, in order, around the next
// text: in the tree of the text with a letter after it, the letter stands inside copies of
// them (marked as such, with their start tags as written), inside the elements left open.
constexpr char kProbeLetter = 'x';

struct ProbedEnd {
  std::vector<GumboTag> containers;  // open at the letter, from the body's child down
  std::string active;                // the start tags of the formatting elements left active
  const GumboNode* first = nullptr;  // the first node the letter brought: a copy, or its text
  // The letter's text is the letter alone, starting where it was written (no text before it
  // joined it).
  bool alone = false;
};

// Reads the tree of a text whose last byte, at `letterAt`, is kProbeLetter. Nothing when the
// letter does not stand as above, with elements that `isContainer` takes around it (in a
// comment, a script, a tag, a table, ... it does not).
std::optional<ProbedEnd> readProbedEnd(const GumboOutput& output, size_t letterAt,
                                       bool (*isContainer)(GumboTag));

}  // namespace corvane::html5

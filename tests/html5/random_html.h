#pragma once

// Random documents of HTML fragments, for the tests that compare two ways of reading the same
// HTML on many shapes of it.

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::html5test {

// Text, inline formatting, line breaks, paragraphs, list items and lists, open and closed.
inline std::vector<std::string> basicFragments() {
  return {"a",   "bc ",  "<b>d</b>", "<i>e", "</i>",  "<br>",
          "<p>", "</p>", "<li>",     "<ul>", "</ul>", "\n"};
}

// `count` fragments drawn from `fragments`.
inline std::string randomHtml(std::mt19937& random, const std::vector<std::string>& fragments,
                              int count) {
  std::string html;
  for (int i = 0; i < count; ++i) html += fragments[random() % fragments.size()];
  return html;
}

}  // namespace corvane::html5test

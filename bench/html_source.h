#pragma once

// Benchmark helper: generated HTML source for the tag colouring's pass.

#include <cstddef>
#include <iterator>
#include <string>

namespace corvane::bench {

// HTML source of about `bytes` bytes: tags with attributes, text, entities and line ends, so
// the pass switches styles every few characters as it does on real code.
inline std::string htmlSource(size_t bytes) {
  static const std::string kLines[] = {
      "<p class=\"intro\">Some <b>bold</b> and <i>italic</i> text &amp; more.</p>\n",
      "<table border=\"1\"><tr><td>cell</td><td align=\"right\">42</td></tr></table>\n",
      "<a href=\"https://example.org/page?x=1&y=2\">a link</a> then plain words here\n",
      "<font face=\"Arial\" size=\"3\" color=\"#FF0000\">red</font><br>\n",
  };
  std::string source;
  source.reserve(bytes + 128);
  for (size_t i = 0; source.size() < bytes; ++i) source += kLines[i % std::size(kLines)];
  source.resize(bytes);
  return source;
}

}  // namespace corvane::bench

#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Replaces every occurrence of `from` in `text` in one pass from left to right, with exact,
// case-sensitive matching; the text just inserted is not looked at again. Linear in the length
// of `text` for a short `from`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// The import's entity decoding: seventeen fixed replacements (&quot; &amp; &copy;, the acute
// vowels in both cases, &ntilde;, &lt; &gt; &nbsp;), applied in that order, each one pass over
// the result of the one before. Every other entity stays as literal text. Because "&amp;" goes
// second, "&amp;lt;" ends as "<" while "&amp;quot;" ends as "&quot;".
//
// It runs in one pass over the text, linear in its length whatever it holds (see the source
// for why that gives the same text as the seventeen passes).
//
// The text is UTF-8; the entities are ASCII and the replacements whole UTF-8 sequences, so
// working on bytes gives the same result as working on characters, also for invalid UTF-8.
std::string decodeEntities(std::string_view html);

// The same decoding in the text's own memory: every replacement is shorter than the entity it
// replaces, so the decoded text never overtakes the text still to read. For an import that owns
// its HTML, which then is held once.
void decodeEntitiesInPlace(std::string& html);

}  // namespace corvane

#pragma once

namespace corvane::richtext {

// The script class a word processor picks a character's font and size by: East Asian text takes
// the properties RTF writes after \dbch, complex (right-to-left and South-East Asian) text the
// ones after \rtlch, everything else the plain ones.
enum class RtfScript { Western, EastAsian, Complex };

RtfScript scriptOf(char32_t codePoint);

}  // namespace corvane::richtext

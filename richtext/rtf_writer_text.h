#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::richtext {

// Appends text as RTF: ASCII as is with \ { } escaped, a tab as \tab, other characters as \'hh
// where cp1252 has them and as \uN? (a surrogate pair beyond the BMP) where it does not.
// Line ends and NUL have no place in a run and are left out.
void appendRtfText(std::u32string_view text, std::string& out);

// appendRtfText for text of characters below U+0100, given as their Latin-1 bytes.
void appendRtfLatin1(const uint8_t* bytes, size_t count, std::string& out);

// The same for a font table entry, where ';' would end the name and so is written as \'3b.
void appendRtfFontName(std::u32string_view name, std::string& out);

}  // namespace corvane::richtext

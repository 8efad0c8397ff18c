#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::utf8 {

// Decodes UTF-8 to code points; every invalid or truncated sequence becomes U+FFFD.
std::u32string decode(std::string_view text);
// Encodes code points as UTF-8; surrogates and values above U+10FFFF become U+FFFD.
std::string encode(std::u32string_view text);
void append(std::string& out, char32_t codePoint);
// The number of code points decode() would give.
size_t length(std::string_view text);

// Reads one code point starting at text[i] and advances i past it (U+FFFD for invalid bytes).
char32_t next(std::string_view text, size_t& i);

}  // namespace corvane::utf8

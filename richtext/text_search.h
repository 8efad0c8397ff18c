#pragma once

#include <cstdint>
#include <string_view>

#include "richtext/document.h"

namespace corvane::richtext {

// The simple lower-case form of a letter (ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic
// capitals); other characters are their own form.
char32_t foldCase(char32_t c);

// The first position p in [start, end - needle.size()] where the document's text equals the
// needle, ignoring case as foldCase does; -1 when there is none or the needle is empty. The
// range is clipped to the document.
int32_t findText(const Document& document, std::u32string_view needle, int32_t start, int32_t end);

// The same search in a piece of text: the first position in it where the needle stands.
int32_t findText(std::u32string_view text, std::u32string_view needle);

}  // namespace corvane::richtext

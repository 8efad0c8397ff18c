#pragma once

// A document written as RTF straight from its text and runs, with no formatted copy of the
// whole content on the way.

#include <functional>
#include <string>
#include <string_view>

#include "richtext/document.h"

namespace corvane::richtext {

// The bytes writeRtf(document.toStyled()) gives.
std::string writeRtf(const Document& document);

// The same bytes handed to `write` in pieces (about a quarter of a megabyte each) as they are
// made, so that a large document's RTF, which may be many times the size of its text (a flood
// of empty paragraphs), is never held whole.
void writeRtf(const Document& document, const std::function<void(std::string_view)>& write);

// Replaces the file at a local path with the document as RTF, written in pieces; the old file
// stays until the new one is whole.
void writeRtfFile(const std::string& path, const Document& document);

}  // namespace corvane::richtext

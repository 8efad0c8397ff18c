#pragma once

// A document written as RTF straight from its text and runs, with no formatted copy of the
// whole content on the way.

#include <string>

#include "richtext/document.h"

namespace corvane::richtext {

// The bytes writeRtf(document.toStyled()) gives.
std::string writeRtf(const Document& document);

// Replaces the file at a local path with the document as RTF; the old file stays until the new
// one is whole.
void writeRtfFile(const std::string& path, const Document& document);

}  // namespace corvane::richtext

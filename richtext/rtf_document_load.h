#pragma once

// RTF read straight into a document: the text goes in run by run as the file is read, with no
// formatted copy of the whole content on the way.

#include <string>
#include <string_view>

#include "richtext/document.h"

namespace corvane::richtext {

// Replaces the document's content with the RTF file's: the same document that
// document.assign(readRtf(file)) gives. Error 380 for a file that is no RTF leaves the document
// as it was.
void loadRtf(std::string_view file, Document& document);

// The same for the file at a local path; a fault is reported with the path, and a file that
// cannot be read leaves the document as it was.
void loadRtfFile(const std::string& path, Document& document);

}  // namespace corvane::richtext

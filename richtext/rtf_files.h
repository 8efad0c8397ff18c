#pragma once

// Rich text files as every platform's rich text box loads and saves them.

#include <string>

#include "richtext/styled_text.h"

namespace corvane::richtext {

// The rich text in the file at a local path; a fault in the file is reported with the path.
StyledText readRtfFile(const std::string& path);

// Replaces the file at a local path with the rich text; the old file stays until the new one
// is whole.
void writeRtfFile(const std::string& path, const StyledText& styled);

}  // namespace corvane::richtext

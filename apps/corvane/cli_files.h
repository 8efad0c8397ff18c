#pragma once

#include <string>

#include "core/rich_text_box.h"

namespace corvane::cli {

// The whole content of a file; failures name the path (53 for a missing file).
std::string readInputFile(const std::string& path);

// The box's whole content as RTF text, written by the box's own SaveFile into a private
// temporary folder and read back, so it is byte for byte what -o would write.
std::string boxRtfText(RichTextBox& box);

}  // namespace corvane::cli

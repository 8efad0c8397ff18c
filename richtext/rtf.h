#pragma once

#include <string>
#include <string_view>

#include "richtext/rtf_sink.h"
#include "richtext/styled_text.h"

namespace corvane::richtext {

// Reads an RTF 1.x file as real word processors write it. Unknown destinations are skipped;
// bad input gives a best-effort document or error 380, never a crash, a hang or memory out of
// proportion to the input. Runs carry complete formats: font from the font table (\deff when
// none is named), size 12 points unless the file says otherwise.
StyledText readRtf(std::string_view file);
// The same read into a sink, which hears the document run by run as the file is read; error 380
// before anything reaches the sink when the file is no RTF.
void readRtf(std::string_view file, RtfSink& sink);

// Writes an RTF 1.x file that common word processors open with the same text and formatting.
std::string writeRtf(const StyledText& text);

}  // namespace corvane::richtext

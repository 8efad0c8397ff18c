#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/rich_text_box.h"

namespace corvane {

// The formatting state of one import: what every appended character is given. There is no
// stack: a closing tag clears its switch whatever came before, and nothing restores an earlier
// font, size, colour or alignment.
struct ImportFormat {
  bool bold = false;
  bool underline = false;
  bool italic = false;
  bool strikeThru = false;
  std::string fontName;            // the box's Font name at the start of the import
  int32_t fontSize = 0;            // points; 0 changes nothing in the box
  int32_t alignment = kAlignLeft;  // surface alignment code
  int32_t color = -1;              // colour value; -1 changes nothing in the box
};

// Lower case for the ASCII letters A to Z; every other character is kept as it is. The tag
// names and keywords the import recognises are all ASCII, so only a font face can show the
// difference: a non-ASCII letter in it keeps its case, the same for every locale.
std::string lowerAscii(std::string_view text);

// Changes the state as the lower-cased text between "<" and ">" says: b, u, i, s and their
// closing forms, "p align=..." and "font name=value". Every other tag text changes nothing.
// A font tag without "=" fails with error 5; a colour that HexToDecimal cannot convert fails
// with its error (13, or 5). The state is unchanged when a tag fails.
void interpretTag(std::string_view tag, ImportFormat& format);

}  // namespace corvane

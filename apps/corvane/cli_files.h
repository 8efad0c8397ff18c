#pragma once

#include <string>
#include <string_view>

#include "core/rich_text_box.h"

namespace corvane::cli {

// The whole content of an input file; failures name the path (53 for a missing file). A
// folder, device, FIFO or socket is refused with 75 without being read or waited on.
std::string readInputFile(const std::string& path);

// The box's whole content as RTF text, byte for byte what -o would write: the headless box's
// RTF directly, another box's written by its own SaveFile into a private temporary folder and
// read back.
std::string boxRtfText(RichTextBox& box);

// Prints the bytes of boxRtfText(box) (and a newline after them when `newline`) as printText
// does; the headless box's RTF goes out in pieces as it is made, never whole in memory.
void printBoxRtf(RichTextBox& box, bool newline);

// Whether an -o value means standard output: no -o at all, or "-".
bool isStandardOutput(const std::string& outPath);

// Whether a character would steer a terminal: the C0 controls but tab and line feed, DEL and
// the C1 controls. Such characters are shown as U+FFFD on a terminal.
bool steersTerminal(char32_t c);

// The text as a terminal may show it: every character that steers a terminal, and every byte
// that is not UTF-8, becomes U+FFFD; a CR LF line end stays.
std::string terminalText(std::string_view text);

// Writes bytes to standard output and checks that all of them arrived: a short or failed write
// raises 61 (disk full) or 75, naming standard output. Bytes go out exactly as given.
void writeStandardOutput(std::string_view bytes);

// Text for a person on standard output: filtered through terminalText when standard output is
// a terminal, exact otherwise (a file or a pipe).
void printText(std::string_view text);

// Text on standard error, filtered the same way when standard error is a terminal.
void printError(std::string_view text);

// Ends the program's use of standard output: what the C++ stream still holds is written, and
// a failure of that or of the last close (a delayed write error, as a network file system
// reports a full disk) raises as writeStandardOutput does.
void finishStandardOutput();

}  // namespace corvane::cli

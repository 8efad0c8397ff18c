/*
 * Reads input and writes results and errors for the command-line tool. Output goes straight to the
 * descriptors with write, not through std::cout, so it does not wait behind text buffered there.
 * printText and printError replace control characters when the descriptor is a terminal and pass
 * the bytes on unchanged otherwise. Failures on standard output are thrown as Error, while those
 * on stderr are dropped. finishStandardOutput closes the descriptor, so it has to be the last
 * step.
 */
#include "apps/corvane/cli_files.h"

#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "core/error.h"
#include "core/utf8.h"
#include "platform/headless/headless_rich_text_box.h"
#include "richtext/file_access.h"
#include "richtext/rtf.h"
#include "richtext/rtf_document_save.h"

namespace corvane::cli {
namespace {

constexpr const char* kStandardOutput = "standard output";

// A failed write to standard output: a full disk is 61, anything else (a closed pipe, a bad
// descriptor, an I/O error) is 75.
[[noreturn]] void outputFailed(int errnum) {
  const int number = (errnum == ENOSPC || errnum == EDQUOT) ? err::kDiskFull : err::kPathFileAccess;
  throw Error(number, std::string(kStandardOutput) + " (" + std::strerror(errnum) + ")");
}

void writeAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take only part of the bytes; the loop drops that part and goes on with the rest.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {  // a descriptor another program made
        pollfd ready{fd, POLLOUT, 0};                 // non-blocking: wait until it drains
        if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
      outputFailed(errno);
    }
    // No progress and no errno: treated as a full disk, since trying again could loop for ever.
    if (n == 0) outputFailed(ENOSPC);
    bytes.remove_prefix(size_t(n));
  }
}

}  // namespace

std::string readInputFile(const std::string& path) {
  return richtext::readWholeFile(path);
}

std::string boxRtfText(RichTextBox& box) {
  // The headless box's SaveFile writes exactly writeRtf of its content: no file is needed, and
  // a kill leaves nothing behind.
  if (auto* headless = dynamic_cast<headless::HeadlessRichTextBox*>(&box))
    return richtext::writeRtf(headless->styledText());
  std::string folder = (std::filesystem::temp_directory_path() / "corvane-rtf-XXXXXX").string();
  // mkdtemp replaces the X's in place, so folder holds the real name only from here on.
  if (!mkdtemp(folder.data())) throw Error::fromErrno(errno, folder);
  const std::string path = folder + "/content.rtf";
  std::string rtf;
  try {
    box.SaveFile(path);
    rtf = readInputFile(path);
  } catch (...) {
    // The folder goes on failure as well, before the error travels on to the caller.
    std::filesystem::remove_all(folder);
    throw;
  }
  std::filesystem::remove_all(folder);
  return rtf;
}

void printBoxRtf(RichTextBox& box, bool newline) {
  // The headless box's RTF is printed piece by piece as it is produced, without first building the
  // whole text; other boxes go through boxRtfText.
  if (auto* headless = dynamic_cast<headless::HeadlessRichTextBox*>(&box))
    richtext::writeRtf(headless->document(), [](std::string_view piece) { printText(piece); });
  else
    printText(boxRtfText(box));
  if (newline) printText("\n");
}

bool isStandardOutput(const std::string& outPath) {
  return outPath.empty() || outPath == "-";
}

bool steersTerminal(char32_t c) {
  if (c == U'\n' || c == U'\t') return false;
  // Covers the C0 controls, such as ESC (0x1B) and a lone carriage return, then DEL and the C1
  // range, where 0x9B alone can open a control sequence.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string terminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // A CR LF pair is an ordinary line end and stays. A lone CR would let later text overwrite the
    // line, so "a\rb" comes out with U+FFFD between the letters.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\r\n";
      i += 2;
      continue;
    }
    const char32_t c = utf8::next(text, i);
    utf8::append(out, steersTerminal(c) ? U'\uFFFD' : c);
  }
  return out;
}

void writeStandardOutput(std::string_view bytes) {
  writeAllTo(STDOUT_FILENO, bytes);
}

void printText(std::string_view text) {
  if (::isatty(STDOUT_FILENO))
    writeStandardOutput(terminalText(text));
  else
    writeStandardOutput(text);
}

void printError(std::string_view text) {
  const std::string shown = ::isatty(STDERR_FILENO) ? terminalText(text) : std::string(text);
  // Nothing is left to report a failure of the error report to.
  for (std::string_view rest = shown; !rest.empty();) {
    const ssize_t n = ::write(STDERR_FILENO, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    rest.remove_prefix(size_t(n));
  }
}

void finishStandardOutput() {
  // Cleared so that a value found after the flush comes from the flush. If the stream had failed
  // earlier, errno stays 0 and EIO stands in.
  errno = 0;
  std::cout.flush();
  if (!std::cout) outputFailed(errno != 0 ? errno : EIO);
  // Some file systems report a failed write only at close. EBADF is let through, as the descriptor
  // may have been closed from the start.
  if (::close(STDOUT_FILENO) != 0 && errno != EINTR && errno != EBADF) outputFailed(errno);
}

}  // namespace corvane::cli

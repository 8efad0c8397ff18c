/*
 * Converts between RTF files and formatted text, holding each file's bytes whole in memory.
 */
#include "richtext/rtf_files.h"

#include "core/error.h"
#include "richtext/file_access.h"
#include "richtext/rtf.h"

namespace corvane::richtext {

StyledText readRtfFile(const std::string& path) {
  const std::string data = readWholeFile(path);
  try {
    return readRtf(data);
  } catch (const Error& e) {
    throw Error(e.number(), path + ": " + e.detail());
  }
}

void writeRtfFile(const std::string& path, const StyledText& styled) {
  // The RTF is built before replaceFile starts, so a throw while formatting touches no file.
  replaceFile(path, writeRtf(styled));
}

}  // namespace corvane::richtext

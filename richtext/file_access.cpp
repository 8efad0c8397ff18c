/*
 * Forwards to the core reader and writer, looking up the write rules from the path on each call.
 */
#include "richtext/file_access.h"

#include "core/file_reader.h"
#include "core/file_writer.h"
#include "host/path_mapping.h"

namespace corvane::richtext {

std::string readWholeFile(const std::string& path) {
  return readRegularFile(path, writeRulesFor(path));
}

void replaceFile(const std::string& path, std::string_view data) {
  // Qualified, because this namespace's own two-argument replaceFile hides the outer name in
  // ordinary lookup.
  corvane::replaceFile(path, data, writeRulesFor(path));
}

void replaceFileInPieces(
    const std::string& path,
    const std::function<void(const std::function<void(std::string_view)>& write)>& produce) {
  FileReplacement file(path, writeRulesFor(path));
  produce([&file](std::string_view piece) { file.write(piece); });
  file.commit();
}

}  // namespace corvane::richtext

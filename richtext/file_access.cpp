#include "richtext/file_access.h"

#include "core/file_reader.h"
#include "core/file_writer.h"
#include "host/path_mapping.h"

namespace corvane::richtext {

std::string readWholeFile(const std::string& path) {
  return readRegularFile(path, writeRulesFor(path));
}

void replaceFile(const std::string& path, std::string_view data) {
  corvane::replaceFile(path, data, writeRulesFor(path));
}

}  // namespace corvane::richtext

#pragma once

#include <string>
#include <string_view>

namespace corvane::richtext {

// The whole content of a file. Failures raise corvane::Error from errno, naming the path
// (53 file not found, 76 path not found, 70 permission denied, ...).
std::string readWholeFile(const std::string& path);

// Replaces a file atomically: the data goes to a temporary file in the same folder, which is
// then renamed over the file. A failure leaves the old file as it was and removes the temporary
// file. An existing file keeps its permission bits; a new one gets 0666 less the umask.
void replaceFile(const std::string& path, std::string_view data);

}  // namespace corvane::richtext

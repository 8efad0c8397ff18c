#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace corvane::richtext {

// The whole content of a regular file. A folder, device, FIFO or socket is refused (75) without
// waiting on it; inside a drive folder a link or a file of another user is refused as well.
// Failures raise corvane::Error from errno, naming the path (53 file not found, 76 path not
// found, 70 permission denied, ...).
std::string readWholeFile(const std::string& path);

// Replaces a file atomically through the product's one writer (core/file_writer.h): a private
// temporary file in the same folder, renamed over the file once complete. A failure leaves the
// old file as it was. An existing file keeps its permission bits; a new one gets 0666 less the
// umask. Inside a drive folder the drive's rules hold (host/path_mapping.h).
void replaceFile(const std::string& path, std::string_view data);

// The same for content made in pieces: `produce` is called once with a function that appends
// each piece to the new file, which replaces the old one when `produce` returns. When it throws,
// the old file stays.
void replaceFileInPieces(
    const std::string& path,
    const std::function<void(const std::function<void(std::string_view)>& write)>& produce);

}  // namespace corvane::richtext

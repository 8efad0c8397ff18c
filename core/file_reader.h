#pragma once

#include <string>

#include "core/file_writer.h"

namespace corvane {

// The whole content of a regular file. The open does not wait on a FIFO, and a folder, device,
// FIFO or socket is refused (75) before anything is read. With the rules of a private folder a
// link at the name and a file of another user are refused as well (75). Other failures raise
// corvane::Error from errno, naming the path (53 file not found, 76 path not found, ...).
std::string readRegularFile(const std::string& path, WriteRules rules = {});

}  // namespace corvane

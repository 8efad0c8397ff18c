/*
 * Provides file access and little-endian integer reads for tests that inspect binary output, with
 * files loaded whole into memory.
 */
#pragma once

// Helpers of the library tests: temporary folders, environment overrides and files.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace corvane::library::test {

using corvane::test::readFile;
using corvane::test::ScopedEnv;
using corvane::test::TempFolder;

inline std::vector<uint8_t> readBytes(const std::string& path) {
  const std::string text = readFile(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Binary mode keeps line endings as given, which matters for byte-for-byte comparisons.
inline void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// The lowest byte comes first on any machine: 03 00 00 00 gives 3. Reading past the end throws
// through at().
inline uint32_t read32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes.at(at)) | uint32_t(bytes.at(at + 1)) << 8 |
         uint32_t(bytes.at(at + 2)) << 16 | uint32_t(bytes.at(at + 3)) << 24;
}

inline uint16_t read16(const std::vector<uint8_t>& bytes, size_t at) {
  return uint16_t(bytes.at(at) | bytes.at(at + 1) << 8);
}

}  // namespace corvane::library::test

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvane::library {

// The library's version block, as the platform's standard version resource holds it.
struct VersionInfo {
  uint16_t fileVersion[4];
  uint16_t productVersion[4];
  const char* fileType;         // the kind of file
  const char* operatingSystem;  // the system the block was first made for
  uint32_t fileFlags;
  uint16_t language;  // string table language identifier
  uint16_t codePage;  // string table code page
  // The string table, in order: FileVersion, ProductVersion, OLESelfRegister and the texts.
  std::vector<std::pair<std::string, std::string>> strings;

  // The value of one string, empty when absent.
  std::string string(const std::string& key) const;
  bool hasString(const std::string& key) const;
};

const VersionInfo& versionInfo();

// "Corvane 1.00.0003" and the block's fields, one per line, for `corvane --version`.
std::string versionText();

}  // namespace corvane::library

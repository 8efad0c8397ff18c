#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvane::library {

// Codes of the platform's standard version resource.
inline constexpr uint32_t kFileTypeDynamicLibrary = 2;  // VFT_DLL
inline constexpr uint32_t kOsWindows32 = 4;             // VOS__WINDOWS32
inline constexpr uint16_t kLanguageSpanishSpain = 0x0C0A;
inline constexpr uint16_t kCodePageUnicode = 1200;

// The library's version block, as the platform's standard version resource holds it. The
// block describes the library as first built, for 32-bit Windows; the fields do not change with
// the machine this build runs on.
struct VersionInfo {
  uint16_t fileVersion[4];
  uint16_t productVersion[4];
  uint32_t fileType;         // kFileTypeDynamicLibrary
  uint32_t operatingSystem;  // kOsWindows32
  uint32_t fileFlags;        // none
  uint16_t language;         // string table language identifier
  uint16_t codePage;         // string table code page
  // The string table in its order; OLESelfRegister is present with an empty value.
  std::vector<std::pair<std::string, std::string>> strings;

  // The value of one string, empty when absent.
  std::string string(const std::string& key) const;
  bool hasString(const std::string& key) const;
};

const VersionInfo& versionInfo();

// Names of the codes: "dynamic library", "32-bit Windows".
const char* fileTypeName(uint32_t fileType);
const char* operatingSystemName(uint32_t operatingSystem);

// "Corvane 1.00.0003" and the block's fields, one per line, for `corvane --version`.
std::string versionText();

}  // namespace corvane::library

/*
 * Holds one fixed version block and renders it as text. The block is built on the first call to
 * versionInfo and shared by reference afterwards, so lookups and the report read the same data.
 * versionText takes its first line from the string table and the numeric versions from the arrays,
 * then prints the table in stored order. Numbers and strings are separate entries, so a version
 * change has to touch both.
 */
#include "library/version_info.h"

#include <sstream>

namespace corvane::library {
namespace {

VersionInfo build() {
  VersionInfo info{};
  const uint16_t version[4] = {1, 0, 0, 3};
  // The chained assignment gives both arrays the same four parts.
  for (int i = 0; i < 4; ++i) info.fileVersion[i] = info.productVersion[i] = version[i];
  info.fileType = kFileTypeDynamicLibrary;
  info.operatingSystem = kOsWindows32;
  info.fileFlags = 0;
  info.language = kLanguageSpanishSpain;
  info.codePage = kCodePageUnicode;
  info.strings = {
      {"Comments", "Embeddable visual controls: Vellora and HTMLTextBox"},
      {"CompanyName", "The Corvane developers"},
      {"FileDescription", "Corvane HTML editor and HTML source box controls"},
      {"FileVersion", "1.00.0003"},
      {"InternalName", "corvane"},
      {"LegalCopyright", "Copyright (C) The Corvane developers"},
      {"LegalTrademarks", "Corvane, Vellora and HTMLTextBox are names of the Corvane project"},
      {"OriginalFilename", "corvane.ocx"},
      {"ProductName", "Corvane"},
      {"ProductVersion", "1.00.0003"},
      {"OLESelfRegister", ""},
  };
  return info;
}

void writeVersion(std::ostream& out, const uint16_t (&v)[4]) {
  out << v[0] << '.' << v[1] << '.' << v[2] << '.' << v[3];
}

}  // namespace

// The first exactly matching key wins, case included. An empty result does not tell an absent key
// from one stored with empty text; hasString does.
std::string VersionInfo::string(const std::string& key) const {
  for (const auto& [k, v] : strings)
    if (k == key) return v;
  return {};
}

bool VersionInfo::hasString(const std::string& key) const {
  for (const auto& entry : strings)
    if (entry.first == key) return true;
  return false;
}

const VersionInfo& versionInfo() {
  static const VersionInfo info = build();
  return info;
}

const char* fileTypeName(uint32_t fileType) {
  return fileType == kFileTypeDynamicLibrary ? "dynamic library" : "unknown file type";
}

const char* operatingSystemName(uint32_t operatingSystem) {
  return operatingSystem == kOsWindows32 ? "32-bit Windows" : "unknown system";
}

std::string versionText() {
  const VersionInfo& info = versionInfo();
  std::ostringstream out;
  out << "Corvane " << info.string("FileVersion") << "\n";
  out << "file version ";
  writeVersion(out, info.fileVersion);
  out << ", product version ";
  writeVersion(out, info.productVersion);
  out << "\n"
      << fileTypeName(info.fileType) << " for " << operatingSystemName(info.operatingSystem)
      << ", file flags " << info.fileFlags << "\n";
  out << "string table: language " << info.language << ", code page " << info.codePage << "\n";
  for (const auto& [key, value] : info.strings) out << key << ": " << value << "\n";
  return out.str();
}

}  // namespace corvane::library

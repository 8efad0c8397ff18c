#include "library/version_info.h"

#include <sstream>

namespace corvane::library {
namespace {

VersionInfo build() {
  VersionInfo info{};
  const uint16_t version[4] = {1, 0, 0, 3};
  for (int i = 0; i < 4; ++i) info.fileVersion[i] = info.productVersion[i] = version[i];
  info.fileType = "dynamic library";
  info.operatingSystem = "32-bit Windows";
  info.fileFlags = 0;
  info.language = 0x0C0A;  // Spanish (Spain)
  info.codePage = 1200;    // Unicode
  info.strings = {
      {"CompanyName", "The Corvane developers"},
      {"FileDescription", "Corvane HTML editor and HTML source box controls"},
      {"FileVersion", "1.00.0003"},
      {"InternalName", "corvane"},
      {"LegalCopyright", "Copyright (C) 2026 The Corvane developers"},
      {"LegalTrademarks", ""},
      {"OriginalFilename", "corvane.ocx"},
      {"ProductName", "Corvane"},
      {"ProductVersion", "1.00.0003"},
      {"Comments", "Embeddable visual controls: Vellora and HTMLTextBox"},
      {"OLESelfRegister", ""},
  };
  return info;
}

}  // namespace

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

std::string versionText() {
  const VersionInfo& info = versionInfo();
  std::ostringstream out;
  out << "Corvane " << info.string("FileVersion") << "\n";
  out << "file version " << info.fileVersion[0] << '.' << info.fileVersion[1] << '.'
      << info.fileVersion[2] << '.' << info.fileVersion[3] << ", " << info.fileType << " for "
      << info.operatingSystem << ", flags " << info.fileFlags << "\n";
  out << "string table language " << info.language << ", code page " << info.codePage << "\n";
  for (const auto& [key, value] : info.strings) out << key << ": " << value << "\n";
  return out.str();
}

}  // namespace corvane::library

/*
 * Checks the version resource in its three forms: the fixed numeric part, the table of named
 * strings, and the text assembled from them for the command line.
 */
#include "library/version_info.h"

#include <gtest/gtest.h>

namespace corvane::library {
namespace {

TEST(VersionInfo, FixedPart) {
  const VersionInfo& info = versionInfo();
  const uint16_t expected[4] = {1, 0, 0, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(info.fileVersion[i], expected[i]);
    // The product version must follow the file version in all four parts.
    EXPECT_EQ(info.productVersion[i], info.fileVersion[i]);
  }
  EXPECT_EQ(info.fileType, kFileTypeDynamicLibrary);
  EXPECT_EQ(info.operatingSystem, kOsWindows32);
  EXPECT_STREQ(fileTypeName(info.fileType), "dynamic library");
  EXPECT_STREQ(operatingSystemName(info.operatingSystem), "32-bit Windows");
  EXPECT_EQ(info.fileFlags, 0u);
  EXPECT_EQ(info.language, 3082);
  EXPECT_EQ(info.codePage, 1200);
}

TEST(VersionInfo, StringTable) {
  const VersionInfo& info = versionInfo();
  // The string form has three parts and zero padding, so the numbers 1, 0, 0, 3 appear as
  // 1.00.0003.
  EXPECT_EQ(info.string("FileVersion"), "1.00.0003");
  EXPECT_EQ(info.string("ProductVersion"), "1.00.0003");
  // Presence is asked separately from content, because this entry counts by being there.
  EXPECT_TRUE(info.hasString("OLESelfRegister"));
  EXPECT_EQ(info.string("OLESelfRegister"), "");
  EXPECT_EQ(info.string("OriginalFilename"), "corvane.ocx");
  for (const char* key : {"CompanyName", "FileDescription", "LegalCopyright", "ProductName",
                          "Comments", "LegalTrademarks", "InternalName"})
    EXPECT_FALSE(info.string(key).empty()) << key;
  EXPECT_FALSE(info.hasString("NoSuchKey"));
}

TEST(VersionInfo, TextForTheCommandLine) {
  const std::string text = versionText();
  // A reverse search limited to position 0 can only match at the start, so this tests the prefix.
  EXPECT_EQ(text.rfind("Corvane 1.00.0003\n", 0), 0u);
  EXPECT_NE(text.find("language 3082, code page 1200"), std::string::npos);
  EXPECT_NE(text.find("dynamic library for 32-bit Windows"), std::string::npos);
  EXPECT_NE(text.find("OLESelfRegister: \n"), std::string::npos);
}

}  // namespace
}  // namespace corvane::library

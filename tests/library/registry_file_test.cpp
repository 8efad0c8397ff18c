/*
 * Runs the registry text format through its whole cycle: parsing, lookup, merging, removal,
 * writing and saving. Most tests start from one sample that belongs to another program, so they
 * can check that its keys and values survive what is added and taken away. Comparisons go through
 * text(), which gives one fixed layout for the same contents. The last test covers where the file
 * lives, which depends on environment variables.
 */
#include "library/registry_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/error.h"
#include "library/registration.h"
#include "library_test_support.h"

namespace corvane::library {
namespace {

// Covers the awkward cases: escaped quotes, a value that is not text, and a hex value whose
// trailing backslash continues it on the next line.
const char* kSample =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "[HKEY_CLASSES_ROOT\\Other.Program]\r\n"
    "@=\"Other \\\"quoted\\\" program\"\r\n"
    "\"Count\"=dword:00000002\r\n"
    "\r\n"
    "[HKEY_CLASSES_ROOT\\Other.Program\\Data]\r\n"
    "\"Blob\"=hex:01,02,\\\r\n"
    "  03,04\r\n";

TEST(RegistryFile, ReadsTextAndKeepsOtherValueKinds) {
  const RegistryFile file = RegistryFile::parse(kSample);
  ASSERT_EQ(file.keys().size(), 2u);
  // Key and value lookups ignore case, so the lower-case spelling must find the key.
  const RegistryKey* key = file.find("hkey_classes_root\\other.program");
  ASSERT_TRUE(key);
  // The value written as @ is stored under the empty name.
  EXPECT_EQ(key->find("")->textValue(), "Other \"quoted\" program");
  EXPECT_EQ(key->find("count")->data, "dword:00000002");
  EXPECT_FALSE(key->find("Count")->textValue());
  // Joining drops the backslash and the line break but keeps the two leading spaces of the next
  // line, hence the gap before 03.
  EXPECT_EQ(file.keys()[1].values.at(0).data, "hex:01,02,  03,04");
}

TEST(RegistryFile, WritesTheFormatBack) {
  RegistryFile file;
  file.merge({{"HKEY_CLASSES_ROOT\\A",
               {RegistryValue::text("", "C:\\path"), RegistryValue::text("Name", "x")}},
              {"HKEY_CLASSES_ROOT\\A\\Empty", {}}});
  const std::string text = file.text();
  // Backslashes are doubled on writing, and a key without values still gets its header line.
  EXPECT_EQ(text,
            "Windows Registry Editor Version 5.00\r\n"
            "\r\n[HKEY_CLASSES_ROOT\\A]\r\n@=\"C:\\\\path\"\r\n\"Name\"=\"x\"\r\n"
            "\r\n[HKEY_CLASSES_ROOT\\A\\Empty]\r\n");
  EXPECT_EQ(RegistryFile::parse(text).text(), text);
  EXPECT_TRUE(RegistryFile::parse("").keys().empty());
}

TEST(RegistryFile, MergeReplacesValuesAndRemoveKeepsForeignOnes) {
  RegistryFile file = RegistryFile::parse(kSample);
  const std::vector<RegistryKey> ours = {
      {"HKEY_CLASSES_ROOT\\Other.Program", {RegistryValue::text("Mine", "1")}},
      {"HKEY_CLASSES_ROOT\\Mine", {RegistryValue::text("", "old")}},
      {"HKEY_CLASSES_ROOT\\Mine\\Flag", {}},
  };
  file.merge(ours);
  // Merging the same value name again replaces its data, so the key still holds one value.
  file.merge({{"HKEY_CLASSES_ROOT\\Mine", {RegistryValue::text("", "new")}}});
  EXPECT_EQ(file.find("HKEY_CLASSES_ROOT\\Mine")->values.size(), 1u);
  EXPECT_EQ(file.find("HKEY_CLASSES_ROOT\\Mine")->find("")->textValue(), "new");
  EXPECT_TRUE(file.find("HKEY_CLASSES_ROOT\\Mine\\Flag"));
  // The list still says "old" while the file holds "new": differing data does not stop the
  // removal.
  EXPECT_TRUE(file.remove(ours));
  EXPECT_EQ(file.text(), RegistryFile::parse(kSample).text()) << "back to the other program's";
  EXPECT_FALSE(file.remove(ours)) << "nothing left to remove";
}

TEST(RegistryFile, RefusesTextInAnotherFormat) {
  // In turn: a wrong header, a value before any key, an unquoted name and an unclosed string.
  for (const char* bad : {"REGEDIT4\r\n", "Windows Registry Editor Version 5.00\r\n\"a\"=\"b\"\r\n",
                          "Windows Registry Editor Version 5.00\r\n[K]\r\nname=\"b\"\r\n",
                          "Windows Registry Editor Version 5.00\r\n[K]\r\n@=\"open\r\n"}) {
    try {
      RegistryFile::parse(bad);
      ADD_FAILURE() << bad;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), 380) << bad;
    }
  }
}

TEST(RegistryFile, SavesAtomicallyAndLoadsAMissingFileAsEmpty) {
  test::TempFolder folder;
  const std::string path = folder.file("registry.reg");
  EXPECT_TRUE(RegistryFile::load(path).keys().empty());
  RegistryFile file = RegistryFile::parse(kSample);
  file.save(path);
  EXPECT_EQ(test::readFile(path), file.text());
  // A save into a folder that does not exist fails and leaves nothing behind.
  EXPECT_THROW(file.save(folder.file("missing/registry.reg")), Error);
  // Unlike a missing file, one that exists but does not parse is an error.
  test::writeFile(path, "not a registry file");
  EXPECT_THROW(RegistryFile::load(path), Error);
}

TEST(RegistryLocation, EnvironmentOrStateFolder) {
  test::TempFolder folder;
  {
    test::ScopedEnv registry("CORVANE_REGISTRY", folder.file("explicit.reg").c_str());
    EXPECT_EQ(registryFilePath(), folder.file("explicit.reg"));
  }
  test::ScopedEnv registry("CORVANE_REGISTRY", nullptr);
  test::ScopedEnv state("XDG_STATE_HOME", folder.file("state").c_str());
  EXPECT_EQ(registryFilePath(), folder.file("state/corvane/registry.reg"));
  struct stat info {};
  // Nothing has been saved yet: asking for the path is enough to have the folder there, open to
  // its owner only.
  ASSERT_EQ(::stat(folder.file("state/corvane").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace corvane::library

// The registry file stays readable: a line end in a module's path is refused before the file
// is touched, and a file that does not parse is never written over.
#include <gtest/gtest.h>

#include <functional>

#include "core/error.h"
#include "library/registration.h"
#include "library/registry_file.h"
#include "library_test_support.h"
#include "support/raised_error.h"
#include "support/special_files.h"

namespace corvane::library {
namespace {

using corvane::test::errorOf;

// The members depend on their order: path is built from folder, and env points CORVANE_REGISTRY at
// path. Destruction runs backwards, so the variable is restored before the folder goes. Each test
// gets its own registry file, and the registration functions reach it through the environment
// without being given a path.
class RegistrySafety : public testing::Test {
 protected:
  test::TempFolder folder;
  std::string path = folder.file("registry.reg");
  test::ScopedEnv env{"CORVANE_REGISTRY", path.c_str()};
};

TEST_F(RegistrySafety, AModulePathWithALineEndIsRefusedAndTheFileStaysReadable) {
  writeRegistration("/opt/corvane/corvane.ocx");
  const std::string before = test::readFile(path);
  // Written as it stands, the first path would end its line early and start a key of its own. The
  // second has only a CR, which counts as a line end too.
  for (const char* injected : {"/tmp/x.ocx\n[HKEY_CLASSES_ROOT\\Evil]", "/tmp/x\r.ocx"}) {
    const Error e = errorOf([&] { writeRegistration(injected); });
    EXPECT_EQ(e.number(), err::kPathFileAccess) << injected;
    const std::string message = e.what();
    EXPECT_NE(message.find("line end"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "the message shows the line end escaped";
    EXPECT_EQ(test::readFile(path), before);
  }
  // Later registrations and removals still work on the file.
  EXPECT_NO_THROW(removeRegistration("/opt/corvane/corvane.ocx"));
  EXPECT_NO_THROW(writeRegistration("/opt/corvane/corvane.ocx"));
  EXPECT_NO_THROW(RegistryFile::load(path));
}

// Values and keys are checked at different moments: a value when it is created, a key path only
// when the file is saved.
TEST_F(RegistrySafety, ValuesAndKeysWithLineEndsCannotBeWritten) {
  EXPECT_EQ(errorOf([] { (void)RegistryValue::text("name", "two\nlines"); }).number(),
            err::kPathFileAccess);
  EXPECT_EQ(errorOf([] { (void)RegistryValue::text("na\nme", "value"); }).number(),
            err::kPathFileAccess);
  RegistryFile file;
  // The merge accepts the bad key path without complaint, so save is the last point that can stop
  // it.
  file.merge({RegistryKey{"HKEY_CLASSES_ROOT\\A\n[B]", {}}});
  EXPECT_EQ(errorOf([&] { file.save(path); }).number(), err::kPathFileAccess);
  // The refusal comes before anything appears at the target path.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RegistrySafety, ABrokenFileIsNeverRewrittenAndTheErrorSaysWhere) {
  const std::string broken =
      "Windows Registry Editor Version 5.00\r\n"
      "\r\n"
      "[HKEY_CLASSES_ROOT\\Other]\r\n"
      "@=\"fine\"\r\n"
      "stray line\r\n";
  test::writeFile(path, broken);
  // Adding and removing both have to read the existing file first, so both must stop at the parse
  // error and leave the bytes as they were.
  for (const auto& change :
       std::vector<std::function<void()>>{[] { writeRegistration("/opt/corvane/corvane.ocx"); },
                                          [] { removeRegistration("/opt/corvane/corvane.ocx"); }}) {
    const Error e = errorOf(change);
    EXPECT_EQ(e.number(), err::kInvalidPropertyValue);
    const std::string message = e.what();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    // Lines count from one and blank lines are included, which makes the stray line the fifth.
    EXPECT_NE(message.find("line 5"), std::string::npos) << message;
    EXPECT_EQ(test::readFile(path), broken);
  }
}

TEST_F(RegistrySafety, ALoneCrInsideALineDoesNotParseSinceItCouldNotBeWrittenBack) {
  const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n[K]\r\n";
  // The CR sits in a quoted string, in the continuation of a hex value and in a key name, while
  // the real line ends stay CR LF.
  for (const std::string& bad :
       {header + "@=\"a\rb\"\r\n", header + "\"B\"=hex:01,\\\r\n  02\rb\r\n",
        std::string("Windows Registry Editor Version 5.00\r\n[K\r]\r\n")}) {
    const Error e = errorOf([&] { (void)RegistryFile::parse(bad); });
    EXPECT_EQ(e.number(), err::kInvalidPropertyValue) << bad;
    EXPECT_NE(std::string(e.what()).find("CR inside a line"), std::string::npos) << e.what();
  }
}

TEST_F(RegistrySafety, ARegistryFileThatIsNoRegularFileIsRefused) {
  // A plain blocking open of a FIFO for reading waits for a writer, so a missing check could hang
  // this test instead of failing it.
  ASSERT_TRUE(corvane::test::makeFifo(path));
  EXPECT_EQ(errorOf([] { writeRegistration("/opt/corvane/corvane.ocx"); }).number(),
            err::kPathFileAccess);
  // The FIFO must still be there: a save that renamed a new file over the path would have turned
  // it into a regular file.
  EXPECT_EQ(corvane::test::fileType(path), mode_t(S_IFIFO));
}

}  // namespace
}  // namespace corvane::library

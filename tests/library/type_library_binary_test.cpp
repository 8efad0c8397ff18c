// The compiled type library of the build (typelib/compiled.tlb, as widl wrote it) and the
// post-pass that puts it into the description's order and flags (typelib/corvane.tlb).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/error.h"
#include "library/type_library.h"
#include "library/type_library_binary.h"
#include "library_test_support.h"

namespace corvane::library {
namespace {

const std::string kTypelibDir = std::string(CORVANE_BINARY_DIR) + "/typelib";

class BinaryTypeLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kTypelibDir + "/compiled.tlb"))
      GTEST_SKIP() << "the build had no widl, so it compiled no type library";
    compiled_ = test::readBytes(kTypelibDir + "/compiled.tlb");
    arranged_ = test::readBytes(kTypelibDir + "/corvane.tlb");
  }
  std::vector<uint8_t> compiled_;
  std::vector<uint8_t> arranged_;
};

TEST_F(BinaryTypeLibrary, TheCompilerPutsTheEventInterfacesFirstAndWithoutTheirFlag) {
  // What the post-pass is for: widl lays out a dispatch interface where it is first declared.
  const auto infos = readBinaryTypeInfos(compiled_);
  ASSERT_EQ(infos.size(), 8u);
  EXPECT_EQ(infos[0].name, "__Vellora");
  EXPECT_EQ(infos[0].flags & kFlagNonExtensible, 0u);
}

TEST_F(BinaryTypeLibrary, TheInstalledLibraryHasTheDescriptionsOrderFlagsAndClasses) {
  const auto infos = readBinaryTypeInfos(arranged_);
  const TypeLibrary& description = corvaneTypeLibrary();
  ASSERT_EQ(infos.size(), description.types.size());
  for (size_t i = 0; i < infos.size(); ++i) {
    const TypeDescription& wanted = description.types[i];
    SCOPED_TRACE(wanted.name);
    EXPECT_EQ(infos[i].name, wanted.name);
    EXPECT_EQ(infos[i].kind, wanted.kind == TypeKind::Class ? 5u : 4u);
    // Every flag of the description is there (the compiler adds "dispatchable" and "can
    // create", which the format has beside them).
    EXPECT_EQ(infos[i].flags & wanted.flags, wanted.flags);
    if (wanted.kind != TypeKind::Class) continue;
    std::vector<std::pair<std::string, uint32_t>> implemented;
    for (const Implemented& impl : wanted.implemented)
      implemented.emplace_back(impl.interfaceName,
                               (impl.isDefault ? 1u : 0u) | (impl.isSource ? 2u : 0u));
    EXPECT_EQ(infos[i].implemented, implemented) << "references renumbered with the records";
  }
  EXPECT_EQ(infos[6].flags & (kFlagHidden | kFlagNonExtensible), kFlagHidden | kFlagNonExtensible);
  EXPECT_EQ(arrangeBinaryTypeLibrary(arranged_, description), arranged_)
      << "arranging again changes nothing";
}

TEST_F(BinaryTypeLibrary, BadFilesAreErrorsNeverReadsPastTheEnd) {
  const TypeLibrary& description = corvaneTypeLibrary();
  // Every truncation of the file either fails with 380 or still reads whole.
  for (size_t size = 0; size < compiled_.size(); size += 97) {
    const std::vector<uint8_t> cut(compiled_.begin(), compiled_.begin() + long(size));
    try {
      arrangeBinaryTypeLibrary(cut, description);
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), 380) << "at " << size;
    }
  }
  std::vector<uint8_t> other = compiled_;
  other[0] = 'X';
  EXPECT_THROW(readBinaryTypeInfos(other), Error);
  TypeLibrary fewer = description;
  fewer.types.pop_back();
  EXPECT_THROW(arrangeBinaryTypeLibrary(compiled_, fewer), Error);
}

}  // namespace
}  // namespace corvane::library

// The IDL text, and what a real IDL compiler (widl) makes of it: a binary type library and a C
// header with the interfaces and their members in order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "library/idl_writer.h"
#include "library/type_library.h"
#include "library_test_support.h"

namespace corvane::library {
namespace {

namespace fs = std::filesystem;

// Each expectation looks for one fragment anywhere in the text, so the order of the library's
// parts is left open here; the header test further down covers member order.
TEST(IdlText, StandardDialectCarriesEveryDefaultAndFlag) {
  const std::string idl = writeIdl(corvaneTypeLibrary(), IdlDialect::Standard);
  EXPECT_NE(idl.find("library Corvane"), std::string::npos);
  EXPECT_NE(idl.find("importlib(\"stdole2.tlb\")"), std::string::npos);
  EXPECT_NE(idl.find("lcid(0)"), std::string::npos);
  // Two levels of escaping meet: the C++ literal stands for C:\\vellora.temp in the IDL, where the
  // backslash is doubled again because it sits inside an IDL string.
  EXPECT_NE(idl.find("defaultvalue(\"C:\\\\vellora.temp\")"), std::string::npos);
  // The whole attribute list is matched in one piece, so the order in, out, optional, defaultvalue
  // and the VARIANT* type have to stay together on one line.
  EXPECT_NE(idl.find("[in, out, optional, defaultvalue(\"Arial\")] VARIANT* NewFontName"),
            std::string::npos);
  EXPECT_NE(idl.find("[in] BSTR strHex"), std::string::npos);
  EXPECT_NE(idl.find("uuid(D3906CFF-B387-4282-BE2E-C279961811F3), hidden, nonextensible"),
            std::string::npos);
  EXPECT_NE(idl.find("[default, source] dispinterface __Vellora;"), std::string::npos);
}

// The two dialects differ in what stays a live attribute: a text default is only kept as an IDL
// comment, while a numeric one such as 50 is still written as defaultvalue(50).
TEST(IdlText, WidlDialectKeepsTextDefaultsAsComments) {
  const std::string idl = writeIdl(corvaneTypeLibrary(), IdlDialect::Widl);
  EXPECT_NE(idl.find("/* defaultvalue(\"Arial\") */"), std::string::npos);
  // An absence check: in this dialect the pair hidden, nonextensible must not close the attribute
  // block of a dispinterface. The pattern includes the line break and the indentation, so it has
  // to follow the writer's layout.
  EXPECT_EQ(idl.find("hidden, nonextensible\n    ]\n    dispinterface"), std::string::npos);
  EXPECT_NE(idl.find("defaultvalue(50)"), std::string::npos);
}

// The widl of Debian's mingw-w64-tools, and the automation IDL and stdole2.tlb of libwine-dev.
struct WidlSetup {
  std::string widl;
  std::string includeDir;
  std::string libraryDir;
};

// The roots are tried in order and the first hit wins. The result is the folder that directly
// holds the file, ready for a compiler option. With the error_code overload, a path that can't be
// examined counts as absent instead of throwing.
std::optional<std::string> firstMatch(const std::vector<fs::path>& roots,
                                      const std::string& relative) {
  for (const auto& root : roots) {
    std::error_code ec;
    if (fs::exists(root / relative, ec)) return (root / relative).parent_path().string();
  }
  return std::nullopt;
}

// Folders under `base` (one level) that hold `file`, e.g. the architecture folders of wine.
std::optional<std::string> findUnder(const fs::path& base, const std::string& file) {
  std::error_code ec;
  if (!fs::is_directory(base, ec)) return std::nullopt;
  // The walk goes down through all levels below the base and stops at the first file of that name;
  // which one comes first depends on the directory order. A hit at base/x/stdole2.tlb returns
  // base/x.
  for (const auto& entry : fs::recursive_directory_iterator(base, ec)) {
    if (entry.path().filename() == file) return entry.path().parent_path().string();
  }
  return std::nullopt;
}

// All or nothing: the compiler, the folder of oaidl.idl and the folder of stdole2.tlb must all be
// found, otherwise the result is empty and the tests that need them are skipped.
std::optional<WidlSetup> findWidl() {
  WidlSetup setup;
  for (const char* candidate :
       {"/usr/bin/x86_64-w64-mingw32-widl", "/usr/bin/i686-w64-mingw32-widl", "/usr/bin/widl"})
    if (fs::exists(candidate)) {
      setup.widl = candidate;
      break;
    }
  const auto include =
      firstMatch({"/usr/include/wine/wine/windows", "/usr/include/wine/windows"}, "oaidl.idl");
  std::optional<std::string> lib;
  // The assignment inside the condition keeps the hit that ends the loop; after four misses lib is
  // left empty and the check below catches it.
  for (const char* base : {"/usr/lib/x86_64-linux-gnu/wine", "/usr/lib/i386-linux-gnu/wine",
                           "/usr/lib/wine", "/usr/lib64/wine"})
    if ((lib = findUnder(base, "stdole2.tlb"))) break;
  if (setup.widl.empty() || !include || !lib) return std::nullopt;
  setup.includeDir = *include;
  setup.libraryDir = *lib;
  return setup;
}

// Returns the raw status of std::system, which is 0 when the command succeeded; callers compare
// with 0 only. The compiler's messages on stderr are dropped.
int run(const std::string& command) {
  return std::system((command + " 2>/dev/null").c_str());
}

// The virtual functions the C++ part of the header declares for one interface, in order.
std::vector<std::string> declaredMethods(const std::string& header, const std::string& iface) {
  std::vector<std::string> names;
  // An interface the header lacks gives an empty list, which then fails the comparison with the
  // expected names.
  const size_t start = header.find(iface + " : public IDispatch");
  if (start == std::string::npos) return names;
  const size_t end = header.find("};", start);
  const std::string marker = "STDMETHODCALLTYPE ";
  // Each name is the text between the marker and the next parenthesis, so "STDMETHODCALLTYPE
  // get_State(" gives get_State. The bound at end keeps the methods of later interfaces out.
  for (size_t at = header.find(marker, start); at != std::string::npos && at < end;
       at = header.find(marker, at + 1)) {
    const size_t nameStart = at + marker.size();
    names.push_back(header.substr(nameStart, header.find('(', nameStart) - nameStart));
  }
  return names;
}

// Builds the list that declaredMethods should read back, in the order of the type description.
// Accessors get the prefixes used in C and C++ headers, so a property with a getter and a setter
// contributes two entries.
std::vector<std::string> expectedMethods(const TypeDescription& type) {
  std::vector<std::string> names;
  for (const auto& m : type.members) {
    switch (m.kind) {
      case MemberKind::PropertyGet:
        names.push_back("get_" + m.name);
        break;
      case MemberKind::PropertyPut:
        names.push_back("put_" + m.name);
        break;
      case MemberKind::PropertyPutRef:
        names.push_back("putref_" + m.name);
        break;
      case MemberKind::Method:
        names.push_back(m.name);
        break;
    }
  }
  return names;
}

class Widl : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so the bodies and widl() can use setup_
  // without testing it again.
  void SetUp() override {
    setup_ = findWidl();
    if (!setup_)
      GTEST_SKIP() << "widl (mingw-w64-tools) or oaidl.idl / stdole2.tlb (libwine-dev) not found";
    idl_ = folder_.file("corvane.idl");
    test::writeFile(idl_, writeIdl(corvaneTypeLibrary(), IdlDialect::Widl));
  }
  // Builds the command line: -I leads to the imported IDL files, -L to the type library named by
  // importlib. The paths go in unquoted, so none of them may contain a space.
  std::string widl(const std::string& options) const {
    return setup_->widl + " --win32 -I" + setup_->includeDir + " -L" + setup_->libraryDir + " " +
           options + " " + idl_;
  }

  test::TempFolder folder_;
  std::optional<WidlSetup> setup_;
  std::string idl_;
};

TEST_F(Widl, CompilesABinaryTypeLibrary) {
  const std::string tlb = folder_.file("corvane.tlb");
  ASSERT_EQ(run(widl("-t -o " + tlb)), 0);
  const std::vector<uint8_t> bytes = test::readBytes(tlb);
  // Guards the header reads below: the last one covers bytes 0x20 to 0x23, well inside 0x30.
  ASSERT_GE(bytes.size(), 0x30u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "MSFT");
  EXPECT_EQ(test::read32(bytes, 0x0C), 0u) << "locale neutral";
  // Only the low four bits are compared here; the remaining bits of the word may vary.
  EXPECT_EQ(test::read32(bytes, 0x14) & 0xF, 1u) << "platform 32-bit Windows";
  EXPECT_EQ(test::read32(bytes, 0x18), 3u) << "version 3.0";
  EXPECT_EQ(test::read32(bytes, 0x1C) & 0x2, 0x2u) << "a library of controls";
  EXPECT_EQ(test::read32(bytes, 0x20), 8u) << "eight type descriptions";
  // Built from the byte range, the string keeps its zero bytes, so find searches the entire binary
  // and does not stop at the first zero.
  const std::string text(bytes.begin(), bytes.end());
  for (const char* name : {"Vellora", "HTMLTextBox", "OnOpenStateEnd", "HexToDecimal",
                           "TextFontSize", "SpecialCodes", "strHex"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST_F(Widl, HeaderDeclaresTheInterfacesAndMembersInOrder) {
  const std::string header = folder_.file("corvane.h");
  ASSERT_EQ(run(widl("-h -H " + header)), 0);
  const std::string text = test::readFile(header);
  const TypeLibrary& lib = corvaneTypeLibrary();
  for (const char* iface : {"_Vellora", "_HTMLTextBox", "_about"}) {
    SCOPED_TRACE(iface);
    const auto methods = declaredMethods(text, iface);
    // Comparing the vectors checks order as well as names. Order matters because compiled callers
    // reach a virtual function by its position in the table, not by its name.
    EXPECT_EQ(methods, expectedMethods(*lib.find(iface)));
  }
  // DIID_ is followed by the event interface's own two underscores, hence three in a row. The
  // about class appears with a CLSID only.
  for (const char* declared :
       {"DEFINE_GUID(LIBID_Corvane", "DEFINE_GUID(DIID___Vellora", "DEFINE_GUID(DIID___HTMLTextBox",
        "DEFINE_GUID(CLSID_Vellora", "DEFINE_GUID(CLSID_HTMLTextBox", "DEFINE_GUID(CLSID_about"})
    EXPECT_NE(text.find(declared), std::string::npos) << declared;
}

}  // namespace
}  // namespace corvane::library

// The build's type library steps, run at build time only (never installed):
//   corvane_typelib_tool idl standard|widl OUT.idl    the type library as IDL
//   corvane_typelib_tool arrange IN.tlb OUT.tlb        a compiled library in the description's
//                                                      order and flags
//   corvane_typelib_tool embed IN.tlb OUT.cpp          the library as bytes for the module
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "library/idl_writer.h"
#include "library/type_library.h"
#include "library/type_library_binary.h"

namespace {

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::string embedded(const std::vector<uint8_t>& bytes) {
  std::string text =
      "// Generated at build time from the compiled type library; do not edit.\n"
      "#include \"library/module/embedded_type_library.h\"\n\n"
      "namespace corvane::library::module {\n\nnamespace {\nconst uint8_t kBytes[] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) text += "\n   ";
    text += ' ';
    text += std::to_string(bytes[i]);
    text += ',';
  }
  text +=
      "\n};\n}  // namespace\n\nstd::span<const uint8_t> embeddedTypeLibrary() {\n"
      "  return kBytes;\n}\n\n}  // namespace corvane::library::module\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace corvane::library;
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "idl") {
      writeAll(args[2], writeIdl(corvaneTypeLibrary(),
                                 args[1] == "widl" ? IdlDialect::Widl : IdlDialect::Standard));
    } else if (args.size() == 3 && args[0] == "arrange") {
      const std::vector<uint8_t> tlb =
          arrangeBinaryTypeLibrary(readAll(args[1]), corvaneTypeLibrary());
      writeAll(args[2], std::string(tlb.begin(), tlb.end()));
    } else if (args.size() == 3 && args[0] == "embed") {
      writeAll(args[2], embedded(readAll(args[1])));
    } else {
      std::fprintf(stderr, "usage: corvane_typelib_tool idl|arrange|embed IN OUT\n");
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane_typelib_tool: %s\n", e.what());
    return 1;
  }
  return 0;
}

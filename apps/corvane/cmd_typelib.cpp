// corvane typelib: the library's type library as IDL text, for an IDL compiler (MIDL-style
// standard IDL, or the dialect widl accepts).
#include <memory>
#include <string>

#include "apps/corvane/command_registry.h"
#include "library/idl_writer.h"
#include "library/type_library.h"

namespace corvane::cli {
namespace {

Command addTypelib(CLI::App& parent) {
  struct Options {
    std::string dialect = "standard";
    std::string out;
  };
  auto options = std::make_shared<Options>();
  CLI::App* app = parent.add_subcommand("typelib", "Print the type library as IDL");
  app->add_option("--dialect", options->dialect,
                  "standard (every default value) or widl (what widl stores)")
      ->check(CLI::IsMember({"standard", "widl"}));
  app->add_option("-o", options->out, "Write the IDL to this file");
  auto run = [options]() -> int {
    const auto dialect =
        options->dialect == "widl" ? library::IdlDialect::Widl : library::IdlDialect::Standard;
    writeResult(options->out, library::writeIdl(library::corvaneTypeLibrary(), dialect));
    return 0;
  };
  return Command{app, run};
}

const CommandRegistration registration{addTypelib};

}  // namespace
}  // namespace corvane::cli

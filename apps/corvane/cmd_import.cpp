// corvane import: loads an HTML file into a headless Vellora (SetHTMLCode) and writes the
// content as RTF (SaveRTF), to -o or to standard output.
#include <memory>
#include <string>

#include "apps/corvane/batch.h"
#include "apps/corvane/cli_files.h"
#include "apps/corvane/command_registry.h"
#include "core/error.h"
#include "editor/vellora.h"
#include "platform/headless/headless_host.h"

namespace corvane::cli {
namespace {

Command addImport(CLI::App& parent) {
  struct Options {
    std::string out;
    bool html5 = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* app =
      parent.add_subcommand("import", "Load HTML into the editor (SetHTMLCode) and write RTF");
  app->add_option("-o", options->out, "Write RTF to this file (- for standard output)");
  app->add_flag("--html5", options->html5,
                "Read real-world HTML as a browser shows it (SetHTML5Code)");
  auto inputs = addBatchInputs(*app, "IN.html", "HTML file");

  auto convert = [options](const std::string& in, const std::string& out) -> int {
    // The editor's start-up gives the empty box 10 points and "Times New Roman", as in a host,
    // so characters without a size tag come out at 10 points.
    headless::HeadlessHost host;
    Vellora editor(host);
    if (options->html5)
      editor.SetHTML5Code(readInputFile(in));
    else  // the file's content, decoded where it is read and gone before the RTF is written
      editor.SetOwnedHTMLCode(readInputFile(in));
    if (isStandardOutput(out)) {
      printBoxRtf(editor.box(), out.empty());
    } else {
      editor.SaveRTF(Variant(out));
    }
    return 0;
  };
  return Command{app, [options, inputs, convert] {
                   return runInputs(*inputs, options->out, ".rtf", convert);
                 }};
}

const CommandRegistration registration{addImport};

}  // namespace
}  // namespace corvane::cli

// corvane text IN.rtf: loads a rich text file into a headless box and prints its plain text
// (GetPlainText: the box's Text, line ends as "\n").
#include <memory>
#include <string>

#include "apps/corvane/batch.h"
#include "apps/corvane/command_registry.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane::cli {
namespace {

Command makeTextCommand(CLI::App& parent) {
  CLI::App* app = parent.add_subcommand(
      "text", "Print the plain text of a rich text file (with --out-dir: write it to files)");
  auto inputs = addBatchInputs(*app, "IN.rtf", "Rich text file to read");
  return Command{app, [inputs] {
                   return runInputs(*inputs, "", ".txt",
                                    [](const std::string& in, const std::string& out) {
                                      headless::HeadlessRichTextBox box;
                                      box.LoadFile(in);
                                      writeResult(out, box.Text());
                                      return 0;
                                    });
                 }};
}

const CommandRegistration registration{makeTextCommand};

}  // namespace
}  // namespace corvane::cli

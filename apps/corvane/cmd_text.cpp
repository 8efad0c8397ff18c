// corvane text IN.rtf: loads a rich text file into a headless box and prints its plain text
// (GetPlainText: the box's Text, line ends as "\n").
#include <memory>
#include <string>

#include "apps/corvane/command_registry.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane::cli {
namespace {

struct TextOptions {
  std::string input;
};

Command makeTextCommand(CLI::App& parent) {
  auto options = std::make_shared<TextOptions>();
  CLI::App* app = parent.add_subcommand("text", "Print the plain text of a rich text file");
  app->add_option("IN.rtf", options->input, "Rich text file to read")->required();
  return Command{app, [options] {
                   headless::HeadlessRichTextBox box;
                   box.LoadFile(options->input);
                   writeResult("", box.Text());
                   return 0;
                 }};
}

const CommandRegistration registration{makeTextCommand};

}  // namespace
}  // namespace corvane::cli

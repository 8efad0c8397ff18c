// corvane import: loads an HTML file into a headless Vellora (SetHTMLCode) and writes the
// content as RTF (SaveRTF), to -o or to standard output.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "apps/corvane/command_registry.h"
#include "core/error.h"
#include "editor/vellora.h"
#include "platform/headless/headless_host.h"

namespace corvane::cli {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error::fromErrno(errno, path);
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw Error::fromErrno(errno, path);
  return content.str();
}

// The editor's content as RTF text: SaveRTF into a private folder, read back, folder removed.
std::string savedRtf(Vellora& editor) {
  std::string folder = (std::filesystem::temp_directory_path() / "corvane-import-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw Error::fromErrno(errno, folder);
  const std::string path = folder + "/imported.rtf";
  std::string rtf;
  try {
    editor.SaveRTF(Variant(path));
    rtf = readFile(path);
  } catch (...) {
    std::filesystem::remove_all(folder);
    throw;
  }
  std::filesystem::remove_all(folder);
  return rtf;
}

Command addImport(CLI::App& parent) {
  struct Options {
    std::string out;
    std::string in;
  };
  auto options = std::make_shared<Options>();
  CLI::App* app =
      parent.add_subcommand("import", "Load HTML into the editor (SetHTMLCode) and write RTF");
  app->add_option("-o", options->out, "Write RTF to this file");
  app->add_option("IN.html", options->in, "HTML file")->required();

  auto run = [options]() -> int {
    const std::string html = readFile(options->in);
    // The editor's start-up gives the empty box 10 points and "Times New Roman", as in a host,
    // so characters without a size tag come out at 10 points.
    headless::HeadlessHost host;
    Vellora editor(host);
    editor.SetHTMLCode(html);
    if (options->out.empty()) {
      writeResult("", savedRtf(editor));
    } else {
      editor.SaveRTF(Variant(options->out));
    }
    return 0;
  };
  return Command{app, run};
}

const CommandRegistration registration{addImport};

}  // namespace
}  // namespace corvane::cli

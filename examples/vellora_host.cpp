// An example host of the Vellora editor on the headless platform: it creates an editor, listens
// to its events, loads a rich text file and exports it to HTML with a progress display. A second
// export is cancelled from the progress handler, as a host's "Stop" button would do.
//
//   example_vellora_host [IN.rtf]
//
// Without an argument it loads examples/documents/welcome.rtf (relative to the current folder)
// when that file exists, else it writes a few lines of its own into the editor.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/error.h"
#include "editor/vellora.h"
#include "platform/headless/headless_host.h"

namespace {

// What the host does with the editor's events: report the start-up and draw the export's
// progress. `cancelAfter` positions into an export it asks the editor to stop.
class HostEvents : public corvane::VelloraEvents {
 public:
  corvane::Vellora* editor = nullptr;
  int cancelAfter = -1;

  void OnFontChange(corvane::Variant& NewFontCaption) override {
    std::cout << "font: " << NewFontCaption.toText() << "\n";
  }
  void OnFontSizeChange(corvane::Variant& NewSizeIndex) override {
    std::cout << "size list index: " << NewSizeIndex.toText() << "\n";
  }
  void RTF2HTMLStart(corvane::Variant&) override { std::cerr << "export started\n"; }
  void RTF2HTMLProgress(corvane::Variant& Total, corvane::Variant& Actual) override {
    drawProgress(Actual.toLong(), Total.toLong());
    if (cancelAfter >= 0 && Actual.toLong() >= cancelAfter && editor) editor->CancelConversion();
  }
  void RTF2HTMLEnd(corvane::Variant&) override { std::cerr << "\nexport ended\n"; }

 private:
  static void drawProgress(int32_t done, int32_t total) {
    constexpr int kWidth = 40;
    const int filled = total > 0 ? int(int64_t(done) * kWidth / total) : kWidth;
    std::cerr << "\r[" << std::string(size_t(filled), '#')
              << std::string(size_t(kWidth - filled), ' ') << "] " << done << "/" << total
              << std::flush;
  }
};

// The bundled document, relative to the folder the program runs in (the source tree's root).
std::string defaultDocument() {
  const std::filesystem::path path = "examples/documents/welcome.rtf";
  return std::filesystem::exists(path) ? path.string() : std::string();
}

int run(int argc, char** argv) {
  corvane::headless::HeadlessHost host;
  HostEvents events;
  corvane::Vellora editor(host, &events);
  events.editor = &editor;

  const std::string document = argc > 1 ? argv[1] : defaultDocument();
  if (!document.empty()) {
    editor.OpenRTF(document);
  } else {
    editor.SetHTMLCode("<b>Vellora</b> example host\nA second line, <i>in italics</i>.");
  }

  const corvane::Variant html = editor.GetHTMLCode();
  std::cout << html.toText() << "\n";

  // The second export stops halfway: the editor returns Empty and keeps the flag set until the
  // host clears it.
  events.cancelAfter = editor.box().TextLength() / 2;
  const corvane::Variant cancelled = editor.GetHTMLCode();
  std::cout << (cancelled.isEmpty() ? "second export cancelled" : "second export finished") << "\n";
  editor.CancelC = 0;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const corvane::Error& error) {
    std::cerr << "error " << error.number() << ": " << error.what() << "\n";
    return 1;
  }
}

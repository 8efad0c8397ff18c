// corvane export: loads an RTF file into a headless Vellora (OpenRTF) and writes the HTML of
// its content (GetHTMLCode), to -o or to standard output. --progress draws a bar on stderr from
// the export's progress events; Ctrl-C cancels the export through the editor's cancel flag and
// ends the program with status 130.
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "apps/corvane/batch.h"
#include "apps/corvane/command_registry.h"
#include "editor/vellora.h"
#include "platform/headless/headless_host.h"

namespace corvane::cli {
namespace {

constexpr int kCancelledStatus = 130;  // 128 + SIGINT, as shells report an interrupted program

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) {
  interrupted = 1;
}

// Routes SIGINT to the flag while it lives, and puts the earlier handler back after.
class InterruptFlag {
 public:
  InterruptFlag() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptFlag() { sigaction(SIGINT, &previous_, nullptr); }
  InterruptFlag(const InterruptFlag&) = delete;
  InterruptFlag& operator=(const InterruptFlag&) = delete;

 private:
  struct sigaction previous_ {};
};

// A one-line bar on stderr, redrawn only when the whole percentage changes, so a long export
// draws it at most about a hundred times.
class ProgressBar {
 public:
  void update(int64_t position, int64_t total) {
    const int percent =
        total <= 0 ? 100
                   : static_cast<int>(std::min<int64_t>(100, (position + 1) * 100 / (total + 1)));
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    std::cerr << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ') << "] "
              << percent << "% " << position << '/' << total << std::flush;
  }
  void finish() {
    if (lastPercent_ >= 0) std::cerr << '\n' << std::flush;
  }

 private:
  int lastPercent_ = -1;
};

// Hears the export's progress for --progress: draws the bar and turns an interrupt into a
// cancel, which the export sees right after this event. Without --progress nothing listens to
// the editor, so its export raises no event and the box's walk takes its quickest way; an
// interrupt then reaches the export through the host's yield.
class ExportListener : public VelloraEvents {
 public:
  ExportListener(Vellora& editor, ProgressBar& bar) : editor_(editor), bar_(bar) {}

  void RTF2HTMLProgress(Variant& Total, Variant& Actual) override {
    if (interrupted) editor_.CancelConversion();
    bar_.update(Actual.toLong(), Total.toLong());
  }

 private:
  Vellora& editor_;
  ProgressBar& bar_;
};

// The headless host, whose yield turns an interrupt into a cancel of the export, which sees it
// after the next position.
class InterruptibleHost : public headless::HeadlessHost {
 public:
  void cancelOnInterrupt(Vellora& editor) { editor_ = &editor; }
  void yield() override {
    if (interrupted && editor_) editor_->CancelConversion();
    HeadlessHost::yield();
  }

 private:
  Vellora* editor_ = nullptr;
};

struct ExportCommandOptions {
  bool noSpecialCodes = false;
  std::string diskFile;
  bool append = false;
  std::optional<int32_t> diskInterval;
  bool progress = false;
  bool html5 = false;
  bool fragment = false;
  std::string out;
  std::string in;
};

Variant flag(bool set, bool value) {
  return set ? Variant::boolean(value) : Variant::missing();
}

int runExport(const ExportCommandOptions& options) {
  InterruptFlag interruptFlag;
  InterruptibleHost host;
  Vellora editor(host);
  host.cancelOnInterrupt(editor);
  ProgressBar bar;
  ExportListener listener(editor, bar);
  if (options.progress) editor.connect(&listener);

  editor.OpenRTF(Variant(options.in));
  if (options.html5) {
    const Variant page = editor.GetHTML5Code(options.fragment);
    bar.finish();
    if (page.isEmpty()) {
      std::cerr << "corvane: export cancelled\n";
      return kCancelledStatus;
    }
    writeResult(options.out, page.stringValue());
    return 0;
  }
  const bool toDisk = !options.diskFile.empty();
  const Variant result = editor.GetHTMLCode(
      flag(toDisk, true), toDisk ? Variant(options.diskFile) : Variant::missing(),
      flag(options.append, true),
      options.diskInterval ? Variant(*options.diskInterval) : Variant::missing(),
      flag(options.noSpecialCodes, false));
  bar.finish();
  if (result.isEmpty()) {
    std::cerr << "corvane: export cancelled\n";
    return kCancelledStatus;
  }
  writeResult(options.out, result.stringValue());
  return 0;
}

Command addExport(CLI::App& parent) {
  auto options = std::make_shared<ExportCommandOptions>();
  CLI::App* app = parent.add_subcommand(
      "export", "Load RTF into the editor (OpenRTF) and write its HTML code (GetHTMLCode)");
  app->add_flag("--no-special-codes", options->noSpecialCodes,
                "Write special characters as they are, and no <br> for line ends");
  CLI::Option* disk = app->add_option("--write-to-disk", options->diskFile,
                                      "Copy slices of the HTML to this file while exporting");
  app->add_flag("--append", options->append, "Append the slices to the file")->needs(disk);
  app->add_option("--disk-interval", options->diskInterval,
                  "Positions between two slices, minus one (default 50)")
      ->check(CLI::Range(-32768, 32767))
      ->needs(disk);
  app->add_flag("--progress", options->progress, "Draw a progress bar on stderr");
  CLI::Option* html5 =
      app->add_flag("--html5", options->html5, "Write standards HTML5 (GetHTML5Code): a page");
  app->add_flag("--fragment", options->fragment, "With --html5: a fragment to embed")->needs(html5);
  html5->excludes(disk)->excludes("--no-special-codes");
  app->add_option("-o", options->out, "Write the HTML to this file");
  auto inputs = addBatchInputs(*app, "IN.rtf", "RTF file");
  return Command{app, [options, inputs] {
                   return runInputs(*inputs, options->out, ".html",
                                    [options](const std::string& in, const std::string& out) {
                                      ExportCommandOptions one = *options;
                                      one.in = in;
                                      one.out = out;
                                      return runExport(one);
                                    });
                 }};
}

const CommandRegistration registration{addExport};

}  // namespace
}  // namespace corvane::cli

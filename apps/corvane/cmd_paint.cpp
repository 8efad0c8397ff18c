// corvane paint: paints an HTML file in the tag and text colours of a headless HTMLTextBox and
// writes the result as RTF (to -o, or to a pipe) or, on a terminal, as ANSI-coloured text.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "apps/corvane/batch.h"
#include "apps/corvane/cli_files.h"
#include "apps/corvane/command_registry.h"
#include "core/error.h"
#include "core/utf8.h"
#include "platform/headless/headless_host.h"
#include "sourcebox/html_text_box.h"

namespace corvane::cli {
namespace {

constexpr int32_t kMaxColor = 0xFFFFFF;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A colour given on the command line: a decimal colour value 0..16777215 (0x00BBGGRR, red in
// the low byte) or HTML's #RRGGBB. Returns false for anything else.
bool parseColor(const std::string& text, int32_t& color) {
  if (text.size() == 7 && text[0] == '#') {
    int32_t rgb[3];
    for (int i = 0; i < 3; ++i) {
      const int high = hexDigit(text[1 + 2 * i]), low = hexDigit(text[2 + 2 * i]);
      if (high < 0 || low < 0) return false;
      rgb[i] = high * 16 + low;
    }
    color = rgb[0] | rgb[1] << 8 | rgb[2] << 16;
    return true;
  }
  if (text.empty() || text.size() > 8) return false;
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > kMaxColor) return false;
  color = value;
  return true;
}

std::string colorCheck(const std::string& text) {
  int32_t color = 0;
  if (parseColor(text, color)) return {};
  return "not a colour: \"" + text + "\" (use a decimal colour value 0 to 16777215 or #RRGGBB)";
}

void appendColor(std::string& out, int32_t color) {
  out += "\x1b[38;2;" + std::to_string(color & 0xFF) + ';' + std::to_string(color >> 8 & 0xFF) +
         ';' + std::to_string(color >> 16 & 0xFF) + 'm';
}

// The text with a 24-bit foreground SGR wherever the painted colour changes, read back from
// the box one character at a time.
std::string ansiText(RichTextBox& box) {
  std::string out;
  const int32_t length = box.TextLength();
  int32_t current = -1;
  for (int32_t position = 0; position < length; ++position) {
    box.setSelStart(position);
    box.setSelLength(1);
    const Variant color = box.SelColor();
    const int32_t value = color.isNull() ? current : color.toColor();
    if (value != current && value >= 0) appendColor(out, value);
    current = value;
    const char32_t c = box.CharAt(position);
    // Control characters of the source would steer the terminal: the one filter's rule.
    utf8::append(out, steersTerminal(c) ? U'\uFFFD' : c);
  }
  out += "\x1b[0m";
  return out;
}

Command addPaint(CLI::App& parent) {
  struct Options {
    std::string tagColor = "255";
    std::string textColor = "0";
    std::string out;
  };
  auto options = std::make_shared<Options>();
  CLI::App* app = parent.add_subcommand(
      "paint", "Paint HTML source in tag and text colours (HTMLTextBox) and write RTF");
  app->add_option("--tag-color", options->tagColor, "Colour of tags: decimal value or #RRGGBB")
      ->check(CLI::Validator(colorCheck, "COLOR"))
      ->capture_default_str();
  app->add_option("--text-color", options->textColor, "Colour of text: decimal value or #RRGGBB")
      ->check(CLI::Validator(colorCheck, "COLOR"))
      ->capture_default_str();
  app->add_option("-o", options->out, "Write RTF to this file (- for standard output)");
  auto inputs = addBatchInputs(*app, "IN.html", "HTML source file");

  auto convert = [options](const std::string& in, const std::string& out) -> int {
    int32_t tagColor = 0, textColor = 0;
    parseColor(options->tagColor, tagColor);
    parseColor(options->textColor, textColor);

    headless::HeadlessHost host;
    HTMLTextBox control(host);
    control.SetTagColor(Variant(tagColor));
    control.SetForeColor(Variant(textColor));
    control.SetOwnedHTMLCode(readInputFile(in));  // the file's content goes before the pass

    RichTextBox& box = control.box();
    if (!isStandardOutput(out)) {
      box.SaveFile(out);
    } else if (isatty(STDOUT_FILENO)) {
      // Filtered character by character above; the colour sequences are the command's own.
      writeStandardOutput(ansiText(box) + (out.empty() ? "\n" : ""));
    } else {
      printBoxRtf(box, out.empty());
    }
    return 0;
  };
  return Command{app, [options, inputs, convert] {
                   return runInputs(*inputs, options->out, ".rtf", convert);
                 }};
}

const CommandRegistration registration{addPaint};

}  // namespace
}  // namespace corvane::cli

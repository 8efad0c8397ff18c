// Peak memory of the command-line conversions, each run as its own process on inputs of 16 MB:
// CR, LF and CR LF floods, generated HTML (the shared generator's), text with a format change
// on every character, one long paragraph, a flood of brackets, plain text and a flood of RTF
// paragraphs; `import --html5` (the standards import through gumbo) also on floods of paragraphs,
// of inline tags with text between them, of paragraphs, list items and table rows inside
// one element wrapping them all, and of paragraphs with misnested formatting. The counters give the
// child's peak resident set (getrusage of the finished child), that peak per input byte and per
// character of the document (for import, export and text the characters of the loaded document, for
// paint those of the painted source); the time is the whole command's, start-up included.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/shared_documents.h"
#include "core/html_import.h"
#include "platform/headless/headless_rich_text_box.h"
#ifdef CORVANE_HTML5_IMPORT
#include "html5import/html5_import.h"
#endif

namespace {

namespace fs = std::filesystem;

constexpr size_t kInputBytes = 16u << 20;

// A folder for the inputs and outputs, removed at exit.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "corvane-memory-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    folder_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string file(const std::string& name) const { return folder_ + "/" + name; }

 private:
  std::string folder_;
};

Scratch& scratch() {
  static Scratch folder;
  return folder;
}

// The tool beside this program, or $CORVANE_MEMORY_PROGRAM (another build's, for a figure
// before a change beside the one after it).
std::string corvaneProgram() {
  if (const char* given = std::getenv("CORVANE_MEMORY_PROGRAM"); given && *given) return given;
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) std::abort();
  self[n] = '\0';
  return (fs::path(self).parent_path().parent_path() / "apps" / "corvane" / "corvane").string();
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::string repeated(const std::string& piece, size_t bytes) {
  std::string out;
  out.reserve(bytes + piece.size());
  while (out.size() < bytes) out += piece;
  out.resize(bytes);
  return out;
}

// An RTF body with a format change on every character: bold and plain by turns, about 16 MB.
std::string everyCharacterRtf() {
  std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
  for (size_t i = 0; out.size() < kInputBytes; ++i) {
    out += i % 2 ? "\\b0 " : "\\b ";
    out += kLetters[i % 26];
    if (i % 700 == 699) out += "\\par\n";
  }
  return out + "}";
}

// HTML with a format change on every character.
std::string everyCharacterHtml() {
  return repeated("<b>a</b>b<i>c</i>d<u>e</u>f<s>g</s>h", kInputBytes);
}

// `open`, whole copies of `piece` and `close`, at most 16 MB in all: every element of the flood
// is complete and inside the one that wraps them.
std::string wrappedFlood(const std::string& open, const std::string& piece,
                         const std::string& close) {
  const size_t room = kInputBytes - open.size() - close.size();
  return open + repeated(piece, room - room % piece.size()) + close;
}

std::string plainRtf() {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " +
         repeated("plain words of text without any formatting, in paragraphs\\par\n", kInputBytes) +
         "}";
}

// The input file of a case, written on first use.
std::string input(const std::string& name) {
  const std::string path = scratch().file(name);
  if (fs::exists(path)) return path;
  if (name == "cr.html") writeFile(path, std::string(kInputBytes, '\r'));
  if (name == "lf.html") writeFile(path, std::string(kInputBytes, '\n'));
  if (name == "crlf.html") writeFile(path, repeated("\r\n", kInputBytes));
  if (name == "generated.html")
    writeFile(path, corvane::bench::sharedDocument("doc_10m.html").substr(0, kInputBytes));
  if (name == "everychar.html") writeFile(path, everyCharacterHtml());
  if (name == "paragraph.html")  // one paragraph of words, tags and entities
    writeFile(path, repeated("words <b>bold</b> &amp; <i>italic</i> text ", kInputBytes));
  if (name == "brackets.html") writeFile(path, repeated("<<<>>>", kInputBytes));
  if (name == "p-flood.html") writeFile(path, repeated("<p>a</p>", kInputBytes));
  if (name == "inline-flood.html") writeFile(path, repeated("<b>a</b>b<i>c</i>", kInputBytes));
  if (name == "div-p-flood.html") writeFile(path, wrappedFlood("<div>", "<p>a</p>", "</div>"));
  if (name == "ul-li-flood.html") writeFile(path, wrappedFlood("<ul>", "<li>a</li>", "</ul>"));
  if (name == "table-tr-flood.html")
    writeFile(path, wrappedFlood("<table>", "<tr><td>a</td></tr>", "</table>"));
  // Misnested formatting: every paragraph's bold left active, or one paragraph's early on.
  if (name == "misnested-flood.html") writeFile(path, repeated("<p><b>x</p>", kInputBytes));
  if (name == "one-misnested.html")
    writeFile(path, "<p><b>x</p>" + repeated("<p>a</p>", kInputBytes - 11));
  if (name == "everychar.rtf") writeFile(path, everyCharacterRtf());
  if (name == "plain.rtf") writeFile(path, plainRtf());
  if (name == "paragraphs.rtf")
    writeFile(path, "{\\rtf1 " + repeated("\\par\n", kInputBytes) + "}");
  if (name == "cr.rtf") writeFile(path, "{\\rtf1 " + std::string(kInputBytes, '\r') + "}");
  if (name == "lf.rtf") writeFile(path, "{\\rtf1 " + std::string(kInputBytes, '\n') + "}");
  if (name == "crlf.rtf") writeFile(path, "{\\rtf1 " + repeated("\r\n", kInputBytes) + "}");
  if (name == "generated.rtf") writeFile(path, corvane::bench::sharedDocument("doc_10m.rtf"));
  return path;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The characters of the document a command works on, found in this process for each case: the
// imported document (by the standards import for import-html5), the painted source as the box
// holds it, the loaded RTF.
double documentCharacters(const std::string& command, const std::string& path) {
  corvane::headless::HeadlessRichTextBox box;
#ifdef CORVANE_HTML5_IMPORT
  if (command == "import-html5") {
    corvane::SetHTML5Code(box, readFile(path));
    return static_cast<double>(box.TextLength());
  }
#endif
  if (command == "import")
    corvane::SetHTMLCode(box, readFile(path));
  else if (command == "paint")
    box.setText(readFile(path));
  else
    box.LoadFile(path);
  return static_cast<double>(box.TextLength());
}

// A child's peak resident set counts what it held before its exec, and a forked child holds the
// pages of the process it was forked from: this benchmark's own inputs and documents. So the
// commands are started by a small launcher process, forked before anything is built, which
// runs each one and reports its peak.
class Launcher {
 public:
  Launcher() {
    int requests[2], replies[2];
    if (::pipe(requests) != 0 || ::pipe(replies) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
      ::close(requests[1]);
      ::close(replies[0]);
      serve(requests[0], replies[1]);
      ::_exit(0);
    }
    ::close(requests[0]);
    ::close(replies[1]);
    requests_ = requests[1];
    replies_ = replies[0];
  }
  ~Launcher() {
    ::close(requests_);  // the launcher's read ends, and it exits
    ::waitpid(pid_, nullptr, 0);
  }

  // Runs the program with `args` (standard output to `outputFile` when it is not empty) and
  // returns its peak resident set in bytes, or -1 when it failed.
  long run(const std::vector<std::string>& args, const std::string& outputFile) {
    std::vector<std::string> request = args;
    request.push_back(outputFile);
    writeStrings(requests_, request);
    long peak = -1;
    if (!readAll(replies_, &peak, sizeof peak)) std::abort();
    return peak;
  }

 private:
  static bool readAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
      const ssize_t n = ::read(fd, bytes, size);
      if (n <= 0) return false;
      bytes += n;
      size -= size_t(n);
    }
    return true;
  }
  static void writeAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
      const ssize_t n = ::write(fd, bytes, size);
      if (n <= 0) std::abort();
      bytes += n;
      size -= size_t(n);
    }
  }
  static void writeStrings(int fd, const std::vector<std::string>& strings) {
    const uint32_t count = static_cast<uint32_t>(strings.size());
    writeAll(fd, &count, sizeof count);
    for (const std::string& s : strings) {
      const uint32_t size = static_cast<uint32_t>(s.size());
      writeAll(fd, &size, sizeof size);
      writeAll(fd, s.data(), s.size());
    }
  }
  static bool readStrings(int fd, std::vector<std::string>& strings) {
    uint32_t count = 0;
    if (!readAll(fd, &count, sizeof count)) return false;
    strings.assign(count, std::string());
    for (std::string& s : strings) {
      uint32_t size = 0;
      if (!readAll(fd, &size, sizeof size)) return false;
      s.resize(size);
      if (!readAll(fd, s.data(), size)) return false;
    }
    return true;
  }

  static void serve(int requests, int replies) {
    std::vector<std::string> request;
    while (readStrings(requests, request) && request.size() >= 2) {
      const std::string outputFile = request.back();
      request.pop_back();
      long peak = -1;
      const pid_t child = ::fork();
      if (child == 0) {
        if (!outputFile.empty()) {
          const int file = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
          if (file < 0 || ::dup2(file, STDOUT_FILENO) < 0) ::_exit(126);
        }
        std::vector<char*> argv;
        for (std::string& arg : request) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
      }
      int status = 0;
      rusage usage{};
      if (child > 0 && ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
          WEXITSTATUS(status) == 0)
        peak = usage.ru_maxrss * 1024L;
      writeAll(replies, &peak, sizeof peak);
    }
  }

  pid_t pid_ = -1;
  int requests_ = -1;
  int replies_ = -1;
};

Launcher* launcher = nullptr;

// A case's command: the tool's command, with "-html5" after it for the command's --html5 option
// and then "-stdout" for a run that prints its result to standard output instead of writing it
// with -o.
constexpr std::string_view kToStandardOutput = "-stdout";
constexpr std::string_view kHtml5 = "-html5";

bool printsResult(const std::string& command) {
  return command == "text" || std::string_view(command).ends_with(kToStandardOutput);
}

std::string toolCommand(const std::string& command) {
  if (!std::string_view(command).ends_with(kToStandardOutput)) return command;
  return command.substr(0, command.size() - kToStandardOutput.size());
}

// The tool's command and its options: "import-html5" is `import --html5`.
std::vector<std::string> toolArguments(const std::string& command) {
  const std::string name = toolCommand(command);
  if (!std::string_view(name).ends_with(kHtml5)) return {name};
  return {name.substr(0, name.size() - kHtml5.size()), "--html5"};
}

// Runs `corvane COMMAND [OPTION] -o OUT IN`, or `corvane COMMAND [OPTION] IN` with standard
// output to OUT, and returns the child's peak resident set in bytes.
long peakOfCommand(const std::string& command, const std::string& in) {
  std::vector<std::string> args = {corvaneProgram()};
  for (const std::string& arg : toolArguments(command)) args.push_back(arg);
  const std::string out = scratch().file("out." + command);
  if (!printsResult(command)) args.insert(args.end(), {"-o", out});
  args.push_back(in);
  return launcher->run(args, printsResult(command) ? out : "");
}

void BM_CommandPeakMemory(benchmark::State& state, const std::string& command,
                          const std::string& name) {
  std::string in;
  try {
    in = input(name);
  } catch (const std::exception& e) {  // the shared generator is not there
    state.SkipWithError(e.what());
    return;
  }
  const auto bytes = static_cast<double>(fs::file_size(in));
  long peak = 0;
  for (auto _ : state) peak = peakOfCommand(command, in);
  if (peak < 0) {
    state.SkipWithError("the command failed");
    return;
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["peak_per_input_byte"] = static_cast<double>(peak) / bytes;
  const double characters = documentCharacters(toolCommand(command), in);
  state.counters["characters_M"] = characters / 1e6;
  state.counters["peak_per_character"] =
      characters > 0 ? static_cast<double>(peak) / characters : 0;
  state.counters["input_MB"] = bytes / 1e6;
}

void registerAll() {
  std::vector<std::pair<std::string, std::string>> cases = {
      {"import", "cr.html"},        {"import", "lf.html"},        {"import", "crlf.html"},
      {"import-stdout", "cr.html"}, {"import", "generated.html"}, {"import", "everychar.html"},
      {"paint", "cr.html"},         {"paint", "lf.html"},         {"paint-stdout", "cr.html"},
      {"paint", "crlf.html"},       {"paint", "generated.html"},  {"paint", "everychar.html"},
      {"import", "paragraph.html"}, {"paint", "paragraph.html"},  {"import", "brackets.html"},
      {"paint", "brackets.html"},   {"export", "everychar.rtf"},  {"export", "plain.rtf"},
      {"export", "paragraphs.rtf"}, {"export", "cr.rtf"},         {"export", "lf.rtf"},
      {"export", "crlf.rtf"},       {"export", "generated.rtf"},  {"text", "everychar.rtf"},
      {"text", "plain.rtf"},        {"text", "paragraphs.rtf"},   {"text", "cr.rtf"},
      {"text", "lf.rtf"},           {"text", "crlf.rtf"},         {"text", "generated.rtf"},
  };
#ifdef CORVANE_HTML5_IMPORT  // the standards import is built only where gumbo is
  for (const char* name : {"cr.html", "lf.html", "generated.html", "p-flood.html",
                           "inline-flood.html", "div-p-flood.html", "ul-li-flood.html",
                           "table-tr-flood.html", "misnested-flood.html", "one-misnested.html"})
    cases.emplace_back("import-html5", name);
#endif
  for (const auto& [command, name] : cases) {
    benchmark::RegisterBenchmark(
        ("BM_CommandPeakMemory/" + command + "/" + name).c_str(),
        [command, name](benchmark::State& state) { BM_CommandPeakMemory(state, command, name); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Launcher commands;
  launcher = &commands;
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

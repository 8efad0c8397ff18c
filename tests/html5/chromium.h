#pragma once

// Headless Chromium for tests: found through $CORVANE_CHROMIUM or on PATH, run with a fresh
// profile inside the test's own folder, no network services, no first-run or sync, and
// --no-sandbox only when running as root (where its sandbox cannot start).

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/gcc_false_positives.h"

namespace corvane::test {

inline std::string findChromium() {
  if (const char* set = std::getenv("CORVANE_CHROMIUM"); set && *set)
    return ::access(set, X_OK) == 0 ? std::string(set) : std::string();
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    for (const char* name : {"chromium", "chromium-browser"}) {
      const std::string candidate = folder + "/" + name;
      if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return {};
}

inline std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs chromium on a page with the given extra arguments (e.g. --dump-dom), standard output to
// `output`; the profile and the error log go to `folder`. The exit status.
inline int runChromium(const std::string& chromium, const std::string& folder,
                       const std::vector<std::string>& arguments, const std::string& page,
                       const std::string& output) {
  std::string command = "timeout 120 " + shellQuote(chromium) +
                        " --headless --disable-gpu --disable-quic --no-first-run"
                        " --disable-background-networking --disable-component-update"
                        " --disable-sync --user-data-dir=" +
                        shellQuote(folder + "/profile");
  if (::geteuid() == 0) command += " --no-sandbox";
  CORVANE_GCC_RESTRICT_FALSE_POSITIVE_BEGIN
  for (const std::string& argument : arguments) command += " " + shellQuote(argument);
  command += " " + shellQuote("file://" + page);
  command +=
      " >" + shellQuote(output) + " 2>" + shellQuote(folder + "/chromium.log") + " </dev/null";
  CORVANE_GCC_RESTRICT_FALSE_POSITIVE_END
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace corvane::test

#pragma once

// Programs that a test starts and ends itself: each is known by its process id, ended by that
// id only, and waited for with a bounded time.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace corvane::testing {

// The full path of a program found in $PATH, empty when there is none.
std::string findProgram(const std::string& name);

class ChildProcess {
 public:
  // Starts the program with the test's environment plus `environment` ("NAME=value" entries
  // replace those of the same name); its standard output and error go to `logPath`. When
  // `passFd` is not -1, the child gets it as its descriptor 3.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& logPath, int passFd = -1);
  // Ends the program (SIGTERM, then SIGKILL) if it still runs, and reaps it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status once the program has ended within the time, else nothing (a program ended
  // by a signal gives 128 + the signal's number).
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);
  bool running();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a program to its end: its standard output, or nothing when it failed to start, exited
// with another status than 0 or ran past the time (it is then ended).
std::optional<std::string> runProgram(const std::vector<std::string>& argv,
                                      const std::vector<std::string>& environment,
                                      std::chrono::milliseconds timeout);

}  // namespace corvane::testing

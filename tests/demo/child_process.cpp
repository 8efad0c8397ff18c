/*
 * Starts other programs and collects how they end. A ChildProcess runs beside the caller with its
 * output going to a log file, and is stopped when the object is destroyed; runProgram waits for a
 * program and returns what it printed. Both start the program through spawn, which prepares
 * everything in the parent before forking. An exit status can be collected from the system only
 * once, so ChildProcess stores it on first sight and later calls answer from the stored value.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace corvane::testing {
namespace {

// An entry in extra replaces the inherited one of the same name: with "PATH=/x" in extra, the
// parent's PATH is left out and only the new one is passed on.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const std::string& e : extra) replaced |= e.substr(0, e.find('=')) == name;
    if (!replaced) merged.push_back(text);
  }
  merged.insert(merged.end(), extra.begin(), extra.end());
  return merged;
}

// The result points into the given strings, so they must stay alive and unchanged until exec. The
// null at the end is how execve finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

// Forks and execs, standard output and error to `out`, `passFd` as descriptor 3. Only
// async-signal-safe calls run between fork and exec.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            int out, int passFd) {
  std::vector<std::string> args = argv;
  std::vector<std::string> env = mergedEnvironment(environment);
  std::vector<char*> argp = pointers(args);
  std::vector<char*> envp = pointers(env);
  // The search runs in the parent, so an unknown program throws here and does not surface as exit
  // status 127. A name with a slash is used as it stands.
  const std::string program =
      argv.at(0).find('/') == std::string::npos ? findProgram(argv[0]) : argv[0];
  if (program.empty()) throw std::runtime_error(argv[0] + " is not in PATH");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    ::setpgid(0, 0);  // its own group, so a terminal's signals do not reach it twice
    // Copies made by dup2 lack the close-on-exec flag, so they stay open in the new program while
    // the original descriptor is closed by exec.
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    if (passFd >= 0) ::dup2(passFd, 3);
    ::execve(program.c_str(), argp.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// Death by a signal is reported as shells do it: SIGKILL, number 9, gives 137.
int statusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

}  // namespace

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // The bound includes the end of the string so that an empty last entry, as in "/bin:", is still
  // tried; it means the current folder.
  while (start <= folders.size()) {
    const size_t end = folders.find(':', start);
    const std::string folder =
        folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, const std::string& logPath,
                           int passFd) {
  const int out = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) throw std::runtime_error("cannot write " + logPath);
  // The parent's descriptor is closed whether or not the start succeeds, since the child writes
  // through its own copies.
  try {
    pid_ = spawn(argv, environment, out, passFd);
  } catch (...) {
    ::close(out);
    throw;
  }
  ::close(out);
}

ChildProcess::~ChildProcess() {
  // Once the status has been collected, the system may give the same process id to another
  // program, so no signal may be sent.
  if (pid_ <= 0 || status_) return;
  ::kill(pid_, SIGTERM);
  // The child gets five seconds to end by itself before it is killed, so destruction can block for
  // that long and more.
  if (waitForExit(std::chrono::seconds(5))) return;
  ::kill(pid_, SIGKILL);
  waitForExit(std::chrono::seconds(5));
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  if (status_) return status_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int raw = 0;
    const pid_t done = ::waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      status_ = statusOf(raw);
      return status_;
    }
    if (done < 0 && errno != EINTR) return std::nullopt;
    // The deadline is checked after waitpid, so even a timeout of zero looks once. running()
    // depends on this.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool ChildProcess::running() {
  return !waitForExit(std::chrono::milliseconds(0));
}

std::optional<std::string> runProgram(const std::vector<std::string>& argv,
                                      const std::vector<std::string>& environment,
                                      std::chrono::milliseconds timeout) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  pid_t pid;
  try {
    pid = spawn(argv, environment, pipeFds[1], -1);
  } catch (...) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    // A program that cannot be started looks the same to the caller as one that fails: no output.
    return std::nullopt;
  }
  ::close(pipeFds[1]);
  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool timedOut = false;
  for (;;) {
    // Worked out anew in each round, so a program that keeps printing cannot stretch the total
    // time.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd readable{pipeFds[0], POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      timedOut = ready == 0;
      break;
    }
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    // Zero means that no write end is open any more. This can only happen because the parent
    // closed its own above.
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  if (timedOut) ::kill(pid, SIGKILL);
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  // Output counts only if the program exited with 0 in time; otherwise whatever was read is
  // dropped.
  if (timedOut || statusOf(raw) != 0) return std::nullopt;
  return output;
}

}  // namespace corvane::testing

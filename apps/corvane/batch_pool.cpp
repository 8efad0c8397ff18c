/*
 * Converts files in forked child processes, a limited number at a time, and reports on each.
 * Pool::run repeats three steps: pass on interrupts, start jobs while there is room, and wait
 * briefly for output from the children. Each child's stderr is a pipe to the parent; when it
 * reaches its end, the parent reaps the child, prints its messages if it failed and advances the
 * progress bar. The SIGINT handler only counts, and the loop acts on the count.
 */
#include "apps/corvane/batch_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <sstream>

#include "apps/corvane/batch_progress.h"
#include "apps/corvane/cli_files.h"
#include "core/error.h"

namespace corvane::cli {
namespace {

constexpr int kFailedStatus = 1;
constexpr int kInterruptedStatus = 130;  // 128 + SIGINT, as shells report an interrupted program
// The longest wait before the loop looks at the interrupt count again. It matters when a signal
// lands just before poll starts and so cannot cut the wait short.
constexpr int kPollMilliseconds = 100;

// Written by the signal handler and read by the loop, hence volatile sig_atomic_t.
volatile std::sig_atomic_t interrupts = 0;

void onInterrupt(int) {
  interrupts = interrupts + 1;
}

// Routes SIGINT to the counter while the pool runs, and puts the earlier handler back after.
class InterruptCounter {
 public:
  InterruptCounter() {
    interrupts = 0;
    // The flags stay zero, without SA_RESTART, so a SIGINT makes a blocked call fail with EINTR;
    // the read and waitpid calls below allow for that.
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptCounter() { sigaction(SIGINT, &previous_, nullptr); }
  InterruptCounter(const InterruptCounter&) = delete;
  InterruptCounter& operator=(const InterruptCounter&) = delete;

 private:
  struct sigaction previous_ {};
};

struct RunningJob {
  pid_t pid = -1;
  int errors = -1;  // read end of the child's stderr
  // Points into Pool's jobs_, which must therefore not be resized or reordered while a job runs.
  const BatchJob* job = nullptr;
  std::string messages;
};

// The child: its stderr goes to the pipe, SIGINT from the terminal is left to the conversion
// (an export cancels itself; the others finish their file), and the status is the command's.
[[noreturn]] void runChild(const BatchJob& job, const ConvertOne& convert, int errors) {
  ::dup2(errors, STDERR_FILENO);
  ::close(errors);
  ::signal(SIGINT, SIG_IGN);
  int status = kFailedStatus;
  try {
    status = convert(job.input, job.output);
  } catch (const Error& e) {
    std::cerr << "error " << e.number() << ": " << e.what() << '\n';
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
  }
  // _exit does not flush the C++ streams, so whatever the conversion left in them has to go out
  // here.
  std::cout.flush();
  std::cerr.flush();
  ::_exit(status);
}

bool startJob(const BatchJob& job, const ConvertOne& convert, RunningJob& running) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
  // Text still buffered at the fork would be copied into the child and printed twice.
  std::cout.flush();
  std::cerr.flush();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return false;
  }
  if (pid == 0) {
    ::close(pipeEnds[0]);
    runChild(job, convert, pipeEnds[1]);
  }
  ::close(pipeEnds[1]);
  // The parent's write end must be closed by now. An open copy would keep the pipe from ever
  // reaching its end, and children forked later would inherit it too.
  running = RunningJob{pid, pipeEnds[0], &job, {}};
  return true;
}

// What a failed child said, one "corvane: FILE: ..." line per line of it.
void reportFailure(const RunningJob& running, int status) {
  std::istringstream lines(running.messages);
  bool said = false;
  for (std::string line; std::getline(lines, line);) {
    // The child's own prefix is dropped so that it does not appear twice: "corvane: error 53: x"
    // is shown as "corvane: FILE: error 53: x".
    if (line.rfind("corvane: ", 0) == 0) line.erase(0, 9);
    if (line.find_first_not_of(" \r") == std::string::npos) continue;
    // Through the terminal filter: the file name and the child's words may hold anything.
    printError("corvane: " + running.job->input + ": " + line + '\n');
    said = true;
  }
  // A child that died without a word, for instance from a signal, is described by its wait status
  // instead.
  if (said) return;
  if (WIFSIGNALED(status))
    printError("corvane: " + running.job->input + ": stopped by signal " +
               std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")\n");
  else
    printError("corvane: " + running.job->input + ": failed with exit status " +
               std::to_string(WEXITSTATUS(status)) + '\n');
}

class Pool {
 public:
  Pool(std::vector<BatchJob> jobs, size_t parallel, const ConvertOne& convert)
      : jobs_(std::move(jobs)), parallel_(parallel), convert_(convert), progress_(jobs_) {}

  int run() {
    InterruptCounter counter;
    while (next_ < jobs_.size() || !running_.empty()) {
      handleInterrupts();
      if (!interrupts) startJobs();
      // Nothing runs and nothing was started: after an interrupt this ends the loop although jobs
      // are left.
      if (running_.empty()) break;
      collectOutput();
    }
    progress_.finish();
    // An interrupt decides the result even when some files failed or all of them were finished.
    if (interrupts) {
      std::cerr << "corvane: interrupted: " << converted_ << " of " << jobs_.size()
                << " files converted\n";
      return kInterruptedStatus;
    }
    return failed_ ? kFailedStatus : 0;
  }

 private:
  void startJobs() {
    while (running_.size() < parallel_ && next_ < jobs_.size()) {
      RunningJob running;
      if (!startJob(jobs_[next_], convert_, running)) {
        if (!running_.empty()) return;  // no process to spare now: retry when one ends
        // With no child running there is no ending to wait for, so the file counts as failed and
        // the next one is tried.
        const Error failed = Error::fromErrno(errno, jobs_[next_].input);
        progress_.clear();
        printError("corvane: " + jobs_[next_].input + ": error " + std::to_string(failed.number()) +
                   ": " + failed.what() + '\n');
        ++failed_;
        progress_.fileDone(jobs_[next_]);
        ++next_;
        continue;
      }
      running_.push_back(std::move(running));
      ++next_;
    }
  }

  // The first interrupt is passed on to the running conversions (an export cancels, the
  // others finish their file); a second one ends them at once.
  void handleInterrupts() {
    if (interrupts == handled_) return;
    // The count goes from 0 to 1 and sends SIGINT; a later rise to 2 sends SIGKILL. Between
    // presses the count equals handled_ and nothing is sent.
    const int signal = handled_ == 0 ? SIGINT : SIGKILL;
    for (const auto& running : running_) ::kill(running.pid, signal);
    handled_ = interrupts;
  }

  void collectOutput() {
    std::vector<pollfd> fds;
    for (const auto& running : running_) fds.push_back(pollfd{running.errors, POLLIN, 0});
    // A timeout or an interrupted wait goes back to run, which checks the interrupts and tries to
    // start more jobs.
    if (::poll(fds.data(), fds.size(), kPollMilliseconds) <= 0) return;
    // finish(i) erases running_[i] and shifts the later entries down. Going from the end keeps
    // fds[i] and running_[i] on the same child for the indices still to come.
    for (size_t i = fds.size(); i-- > 0;) {
      if (!fds[i].revents) continue;
      char buffer[4096];
      // One read for each wake-up is enough, since whatever stays in the pipe makes the next poll
      // return at once.
      const ssize_t got = ::read(running_[i].errors, buffer, sizeof buffer);
      if (got > 0) {
        running_[i].messages.append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        finish(i);
      }
    }
  }

  void finish(size_t index) {
    RunningJob running = std::move(running_[index]);
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
    ::close(running.errors);
    int status = 0;
    // The pipe can close shortly before the process is gone, so this waits for the real end and
    // retries when a signal breaks in.
    while (::waitpid(running.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Status 130 is left out of both counts only if this pool saw an interrupt too; otherwise it
    // is reported as a failure.
    const bool cancelled = WIFEXITED(status) && WEXITSTATUS(status) == kInterruptedStatus;
    progress_.clear();
    if (ok) {
      ++converted_;
    } else if (!(cancelled && interrupts)) {
      reportFailure(running, status);
      ++failed_;
    }
    progress_.fileDone(*running.job);
  }

  // Must stay declared before progress_, whose constructor reads it, because members are built in
  // declaration order.
  std::vector<BatchJob> jobs_;
  size_t parallel_;
  const ConvertOne& convert_;
  BatchProgress progress_;
  std::vector<RunningJob> running_;
  size_t next_ = 0;
  size_t converted_ = 0;
  size_t failed_ = 0;
  std::sig_atomic_t handled_ = 0;
};

size_t processorCount() {
  // sysconf gives -1 when the number is not known; one worker is used then.
  const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
  return count > 0 ? static_cast<size_t>(count) : 1;
}

}  // namespace

int runBatchJobs(std::vector<BatchJob> jobs, int parallel, const ConvertOne& convert) {
  // Files of equal size keep their given order. With sizes 1, 9 and 5 and two workers, 9 and 5
  // start first and 1 follows when either ends.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const BatchJob& a, const BatchJob& b) { return a.bytes > b.bytes; });
  const size_t workers = parallel > 0 ? static_cast<size_t>(parallel) : processorCount();
  return Pool(std::move(jobs), std::max<size_t>(1, workers), convert).run();
}

}  // namespace corvane::cli

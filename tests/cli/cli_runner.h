#pragma once

// A test fixture that runs the corvane tool as a user would: in a fresh temporary folder, with
// standard output and error captured in files there, an empty standard input, and drive C
// mapped inside the folder.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace corvane::test {

// What one run of the tool left behind: its exit status (-1 when it did not exit normally) and
// what it printed.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class CliRunner : public ::testing::Test {
 protected:
  // Starts `corvane ARGS...` in the test's folder, without waiting for it. Relative paths in
  // ARGS name files in that folder.
  pid_t start(const std::vector<std::string>& args) {
    std::vector<std::string> argv{CORVANE_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (auto& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    std::vector<std::string> env{"CORVANE_DRIVE_C=" + folder.file("C")};
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("CORVANE_DRIVE_C=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envPointers;
    for (auto& e : env) envPointers.push_back(e.data());
    envPointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // An empty standard input of its own, so that nothing waits for the terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, folder.file("stdin").c_str(),
                                     O_RDONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, folder.file("stdout").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, folder.file("stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, CORVANE_CLI, &actions, nullptr, pointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    return pid;
  }

  // Waits for a run begun with start() and collects what it printed.
  CliRun finish(pid_t pid) {
    int raw = 0;
    if (pid <= 0 || waitpid(pid, &raw, 0) != pid) return CliRun{-1, "", ""};
    return CliRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(folder.file("stdout")),
                  readFile(folder.file("stderr"))};
  }

  // Runs `corvane ARGS...` to the end.
  CliRun corvane(const std::vector<std::string>& args) { return finish(start(args)); }

  std::filesystem::path path(const std::string& name) const { return folder.file(name); }

  TempFolder folder{"cli"};
};

}  // namespace corvane::test

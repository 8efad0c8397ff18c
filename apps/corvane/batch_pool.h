#pragma once

// The process pool behind `--jobs`: each file is converted in a child process of its own, so a
// conversion shares no state with another and a crash or an out-of-memory ends only its file.

#include <cstdint>
#include <string>
#include <vector>

#include "apps/corvane/batch.h"

namespace corvane::cli {

struct BatchJob {
  std::string input;
  std::string output;
  uint64_t bytes = 0;  // the input's size, for the progress bar
};

// Runs every job, at most `parallel` at once (0: one per online processor), the largest first
// so that the pool ends evenly. A failed file is reported on stderr as "corvane: FILE: error"
// with the child's own message. A progress bar of files and bytes done is drawn on stderr when
// it is a terminal. SIGINT starts no new file and lets the running ones end (an export cancels
// itself, the other conversions finish their file, so no output is half-written); a second
// SIGINT kills them. Returns 0, 1 when any file failed, or 130 when interrupted.
int runBatchJobs(std::vector<BatchJob> jobs, int parallel, const ConvertOne& convert);

}  // namespace corvane::cli

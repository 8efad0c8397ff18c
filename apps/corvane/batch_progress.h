#pragma once

// One progress bar for a whole batch: files and bytes done, drawn on stderr when it is a
// terminal and redrawn as each file ends.

#include <cstdint>
#include <vector>

#include "apps/corvane/batch_pool.h"

namespace corvane::cli {

class BatchProgress {
 public:
  explicit BatchProgress(const std::vector<BatchJob>& jobs);

  void fileDone(const BatchJob& job);
  // Takes the bar off its line, so that a message can be printed there.
  void clear();
  // Ends the bar's line once the batch is over.
  void finish();

 private:
  void draw();

  bool shown_;
  bool drawn_ = false;
  size_t files_ = 0;
  size_t filesDone_ = 0;
  uint64_t bytes_ = 0;
  uint64_t bytesDone_ = 0;
};

}  // namespace corvane::cli

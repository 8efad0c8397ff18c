/*
 * Adds up a batch's files and bytes and shows them as one line on stderr. Each draw returns to the
 * line's start and writes over the last one; drawn_ tells clear and finish whether there is a bar
 * to deal with.
 */
#include "apps/corvane/batch_progress.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace corvane::cli {
namespace {

constexpr int kBarWidth = 30;

std::string megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
  return text;
}

}  // namespace

BatchProgress::BatchProgress(const std::vector<BatchJob>& jobs)
    : shown_(::isatty(STDERR_FILENO) == 1), files_(jobs.size()) {
  for (const auto& job : jobs) bytes_ += job.bytes;
  draw();
}

void BatchProgress::fileDone(const BatchJob& job) {
  ++filesDone_;
  bytesDone_ += job.bytes;
  draw();
}

void BatchProgress::clear() {
  if (!drawn_) return;
  // Blanks out 78 columns: 30 for the bar and 48 for the brackets and counts.
  std::cerr << '\r' << std::string(kBarWidth + 48, ' ') << '\r' << std::flush;
  drawn_ = false;
}

void BatchProgress::finish() {
  if (drawn_) std::cerr << '\n' << std::flush;
  drawn_ = false;
}

void BatchProgress::draw() {
  if (!shown_) return;
  // Rounded down: 5 of 20 MB fills 5 * 30 / 20 = 7 cells. A batch of 0 bytes goes by files
  // instead.
  const uint64_t done = bytes_ > 0 ? bytesDone_ * kBarWidth / bytes_
                                   : (files_ > 0 ? filesDone_ * kBarWidth / files_ : kBarWidth);
  std::cerr << "\r[" << std::string(done, '#') << std::string(kBarWidth - done, ' ') << "] "
            << filesDone_ << '/' << files_ << " files, " << megabytes(bytesDone_) << '/'
            << megabytes(bytes_) << " MB" << std::flush;
  drawn_ = true;
}

}  // namespace corvane::cli

/*
 * Merges progress updates: the first queues one call, later ones only replace the numbers, and
 * that call shows the latest pair.
 */
#include "platform/qt/export_progress_bar.h"

namespace corvane::qt {

void ExportProgressBar::setProgress(int32_t total, int32_t actual) {
  total_ = total;
  actual_ = actual;
  if (posted_) return;
  posted_ = true;
  QMetaObject::invokeMethod(
      this, [this] { showProgress(); }, Qt::QueuedConnection);
}

void ExportProgressBar::showProgress() {
  posted_ = false;
  if (maximum() != total_) setMaximum(total_);
  setValue(actual_);
}

}  // namespace corvane::qt

#pragma once

#include <QProgressBar>
#include <cstdint>

namespace corvane::qt {

// A progress bar that an export's RTF2HTMLProgress handler can update at every event, as the
// export raises one per position: setProgress() only records the two numbers, and the bar
// shows them on the event loop's next turn (the export's yields run it about a hundred times a
// second). QProgressBar::setValue works out the bar's groove through the style at every call
// and repaints at once whenever the bar grows by a pixel, which costs more than the export's
// whole step; values set through QProgressBar's own setters show as usual.
class ExportProgressBar : public QProgressBar {
 public:
  explicit ExportProgressBar(QWidget* parent = nullptr) : QProgressBar(parent) {}

  // Shows `actual` of `total` from the next turn of the event loop on.
  void setProgress(int32_t total, int32_t actual);

 private:
  void showProgress();

  int32_t total_ = 0, actual_ = 0;
  bool posted_ = false;
};

}  // namespace corvane::qt

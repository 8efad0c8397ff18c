// The export's progress bar: an update at every event costs a record, and the bar shows the
// last one on the event loop's next turn.
#include "platform/qt/export_progress_bar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace corvane::qt {
namespace {

TEST(ExportProgressBar, ShowsTheLastProgressOnTheNextTurn) {
  ExportProgressBar bar;
  bar.show();
  QCoreApplication::processEvents();
  int changes = 0;
  QObject::connect(&bar, &QProgressBar::valueChanged, [&changes] { ++changes; });
  for (int32_t actual = 0; actual <= 500; ++actual) bar.setProgress(1000, actual);
  EXPECT_EQ(changes, 0) << "nothing shown during the burst";
  QCoreApplication::processEvents();
  EXPECT_EQ(bar.maximum(), 1000);
  EXPECT_EQ(bar.value(), 500);
  EXPECT_EQ(changes, 1);
  bar.setProgress(2000, 1999);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar.maximum(), 2000) << "a new total";
  EXPECT_EQ(bar.value(), 1999);
}

}  // namespace
}  // namespace corvane::qt

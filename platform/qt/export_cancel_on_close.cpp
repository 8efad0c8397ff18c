#include "platform/qt/export_cancel_on_close.h"

#include <QEvent>
#include <QWidget>

#include "editor/vellora.h"
#include "platform/qt/qt_host.h"

namespace corvane::qt {

ExportCancelOnClose::ExportCancelOnClose(QWidget& widget, Vellora& editor, QtHost& host)
    : widget_(widget), editor_(editor) {
  widget.installEventFilter(this);
  host.onClosing(this, [this] { editor_.CancelConversion(); });
}

// A closing window hides its shown children, and is no longer visible when they hear of it.
bool ExportCancelOnClose::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &widget_ && event->type() == QEvent::Hide && !widget_.window()->isVisible())
    editor_.CancelConversion();
  return false;
}

}  // namespace corvane::qt

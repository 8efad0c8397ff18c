#pragma once

#include <QObject>

class QWidget;

namespace corvane {
class Vellora;
}

namespace corvane::qt {

class QtHost;

// Cancels the export of an editor through its own rule (CancelConversion) when the window that
// shows the editor closes or is hidden, or when the host closes: an export running inside an
// event handler would otherwise walk on, yield after yield, after the window is gone. A hidden
// widget whose window stays visible (another tab) cancels nothing. The editor's CancelC stays
// set, as after any cancel, until the host writes false to it. Its owner deletes it before the
// editor.
class ExportCancelOnClose : public QObject {
 public:
  ExportCancelOnClose(QWidget& widget, Vellora& editor, QtHost& host);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& widget_;
  Vellora& editor_;
};

}  // namespace corvane::qt

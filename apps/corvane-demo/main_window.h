#pragma once

#include <QMainWindow>
#include <QString>

#include "editor/vellora_events.h"
#include "platform/qt/export_progress_bar.h"
#include "platform/qt/html_text_box_widget.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/vellora_widget.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;

namespace corvane::demo {

// The demo's window: a Vellora editor over an HTMLTextBox source box in a splitter, with the
// document commands in a menu and a toolbar. The export reports its progress in the status bar,
// where a Cancel button stops it during the export's yields.
class MainWindow : public QMainWindow, private VelloraEvents {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  qt::VelloraWidget& editor() { return *editor_; }
  qt::HTMLTextBoxWidget& source() { return *source_; }
  qt::QtHost& host() { return host_; }

  // Fills the editor with a formatted sample and shows its HTML in the source box.
  void loadSample();

  // The commands.
  void openRtf();
  void saveRtf();
  // The editor's HTML into the source box, painted; false when cancelled or failed.
  bool exportHtml();
  void importHtml();
  void printSelectionToPdf();
  void showAbout();

 private:
  void buildActions();
  void buildStatusBar();
  void setExporting(bool exporting);
  // Runs a command; an error becomes a message box naming the error number.
  template <class Command>
  bool runCommand(const QString& what, Command command);

  // The export's events.
  void RTF2HTMLStart(Variant& ActualTime) override;
  void RTF2HTMLProgress(Variant& Total, Variant& Actual) override;
  void RTF2HTMLEnd(Variant& ActualTime) override;

  qt::QtHost host_;
  qt::VelloraWidget* editor_ = nullptr;
  qt::HTMLTextBoxWidget* source_ = nullptr;
  qt::ExportProgressBar* progress_ = nullptr;  // updated at every progress event
  QPushButton* cancel_ = nullptr;
  QLabel* status_ = nullptr;
  QList<QAction*> documentActions_;
  bool exporting_ = false;
  int32_t printDevice_ = 0;
};

}  // namespace corvane::demo

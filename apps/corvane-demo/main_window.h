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
class QPushButton;
class QSplitter;

namespace corvane::demo {

class DocumentFile;
class EditMenu;
class HtmlCommands;

// The demo's window: a Vellora editor over an HTMLTextBox source box in a splitter, the File,
// Edit, HTML and Help menus, the file name and a modified mark in the title, and the export's
// progress in the status bar, where a Cancel button stops it during the export's yields.
//
// The editor's toolbar follows the selection and speaks English. The window never gets so small
// that the toolbar's row or the colour palette is cut: its minimum size holds both, and when the
// editor reports that one does not fit (a window manager that ignores the minimum), the window
// grows until it does.
class MainWindow : public QMainWindow, private VelloraEvents {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  qt::VelloraWidget& editor() { return *editor_; }
  qt::HTMLTextBoxWidget& source() { return *source_; }
  qt::QtHost& host() { return host_; }
  DocumentFile& file() { return *file_; }
  HtmlCommands& html() { return *html_; }
  EditMenu& edit() { return *edit_; }

  // Fills the editor with a formatted sample and shows its HTML in the source box; the sample
  // counts as unchanged.
  void loadSample();
  // The file named on the command line (an empty document under that name when it does not
  // exist yet).
  void openFromCommandLine(const QString& path);

  // The smallest editor that shows the toolbar's whole row and the palette below it.
  QSize editorMinimumSize();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildStatusBar();
  void translateToolbar();
  void updateTitle();
  void setExporting(bool exporting);
  void printSelectionToPdf();
  // Grows the editor (and the window when needed) to its minimum size.
  void fitEditor();

  // The editor's events.
  void OnToolbarOversize() override;
  void OnColorPaletteOversize() override;
  void OnEditBoxChange() override;
  // The formatting the person applies: each marks the document changed.
  void OnColorChange(Variant& NewColor) override;
  void OnBoldClick() override;
  void OnItalicClick() override;
  void OnUnderlineClick() override;
  void OnStrikeThruClick() override;
  void OnBulletsClick() override;
  void OnAlignmentChange(Variant& NewAlignment) override;
  void OnFontChange(Variant& NewFontCaption) override;
  void OnFontSizeChange(Variant& NewSizeIndex) override;
  void OnEditBoxKeyPress(Variant& KeyCode) override;
  void markChanged();
  void OnEditBoxSelectChange(Variant& SelectionStart, Variant& SelectionLength) override;
  void RTF2HTMLStart(Variant& ActualTime) override;
  void RTF2HTMLProgress(Variant& Total, Variant& Actual) override;
  void RTF2HTMLEnd(Variant& ActualTime) override;

  qt::QtHost host_;
  QSplitter* splitter_ = nullptr;
  qt::VelloraWidget* editor_ = nullptr;
  qt::HTMLTextBoxWidget* source_ = nullptr;
  DocumentFile* file_ = nullptr;
  HtmlCommands* html_ = nullptr;
  EditMenu* edit_ = nullptr;
  qt::ExportProgressBar* progress_ = nullptr;  // updated at every progress event
  QPushButton* cancel_ = nullptr;
  QLabel* status_ = nullptr;
  QList<QAction*> documentActions_;
  int32_t printDevice_ = 0;
};

}  // namespace corvane::demo

#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/error.h"
#include "platform/qt/about_page_widget.h"
#include "platform/qt/kept_view.h"

namespace corvane::demo {
namespace {

constexpr int32_t kRed = 255;  // colour value 0x00BBGGRR

// fontconfig draws these classic names with metric-compatible faces, so the font list offers
// them even where the database lists only the substitutes.
std::vector<std::string> screenFonts() {
  std::vector<std::string> fonts = qt::QtHost::databaseFonts();
  for (const char* classic : {"Times New Roman", "Arial", "Courier New"})
    if (std::find(fonts.begin(), fonts.end(), classic) == fonts.end()) fonts.push_back(classic);
  return fonts;
}

// The import's dialect: one attribute per font tag, nothing restored by a closing font tag,
// line ends as they are written.
const char* kSampleHtml =
    "<p align=center><font face=arial><font size=5><font color=#000080><b>Corvane</b>\n"
    "<p align=left><font size=3><font color=#000000>A <b>WYSIWYG</b> HTML editor with "
    "<i>italic</i>, <u>underlined</u> and <s>struck</s> text, "
    "<font color=#C00000>colours<font color=#000000> from the palette and "
    "<font face=courier new>font faces<font face=arial>.\n"
    "<p align=right><i>Export it to HTML below, edit the code, import it back.</i>";

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(tr("Corvane demo"));
  host_.setScreenFonts(screenFonts());
  host_.setDialogParent(this);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  editor_ = new qt::VelloraWidget(host_, this, splitter);
  source_ = new qt::HTMLTextBoxWidget(host_, nullptr, splitter);
  splitter->addWidget(editor_);
  splitter->addWidget(source_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  setCentralWidget(splitter);

  HTMLTextBox& code = source_->control();
  code.SetFont(-1, Variant("Courier New"), Variant(10));  // the tag style
  code.SetFont(0, Variant("Courier New"), Variant(10));   // the text style
  code.SetTagColor(Variant(kRed));

  buildActions();
  buildStatusBar();
  resize(760, 620);
}

MainWindow::~MainWindow() {
  editor_->control().disconnect(this);
}

void MainWindow::buildActions() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  QMenu* html = menuBar()->addMenu(tr("&HTML"));
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  QToolBar* bar = addToolBar(tr("Commands"));
  bar->setMovable(false);
  auto add = [&](QMenu* menu, const QString& text, QKeySequence keys, auto slot) {
    QAction* action = menu->addAction(text, this, slot);
    action->setShortcut(keys);
    bar->addAction(action);
    documentActions_.append(action);
    return action;
  };
  add(file, tr("&Open RTF..."), QKeySequence::Open, [this] { openRtf(); });
  add(file, tr("&Save RTF..."), QKeySequence::Save, [this] { saveRtf(); });
  add(file, tr("&Print selection to PDF..."), QKeySequence::Print,
      [this] { printSelectionToPdf(); });
  file->addSeparator();
  file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
  add(html, tr("&Export to HTML"), QKeySequence(Qt::Key_F5), [this] { exportHtml(); });
  add(html, tr("&Import HTML into the editor"), QKeySequence(Qt::Key_F6), [this] { importHtml(); });
  bar->addSeparator();
  QAction* about = help->addAction(tr("&About Corvane"), this, [this] { showAbout(); });
  bar->addAction(about);
}

void MainWindow::buildStatusBar() {
  status_ = new QLabel(this);
  progress_ = new qt::ExportProgressBar(this);
  progress_->setMaximumWidth(240);
  cancel_ = new QPushButton(tr("Cancel"), this);
  // The click arrives during one of the export's yields and stops it at its next position.
  connect(cancel_, &QPushButton::clicked, this, [this] { editor_->control().CancelConversion(); });
  statusBar()->addWidget(status_, 1);
  statusBar()->addPermanentWidget(progress_);
  statusBar()->addPermanentWidget(cancel_);
  setExporting(false);
}

void MainWindow::setExporting(bool exporting) {
  exporting_ = exporting;
  progress_->setVisible(exporting);
  cancel_->setVisible(exporting);
  // Nothing else may start while the export yields to the event loop.
  for (QAction* action : documentActions_) action->setEnabled(!exporting);
}

template <class Command>
bool MainWindow::runCommand(const QString& what, Command command) {
  try {
    command();
    return true;
  } catch (const Error& error) {
    QMessageBox::critical(this, what, tr("Error %1: %2").arg(error.number()).arg(error.what()));
  } catch (const std::exception& error) {
    QMessageBox::critical(this, what, QString::fromUtf8(error.what()));
  }
  return false;
}

void MainWindow::loadSample() {
  editor_->control().SetHTMLCode(kSampleHtml);
  exportHtml();
  editor_->control().SelectText(Variant(0), Variant(0));
}

void MainWindow::openRtf() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open RTF"), {},
                                                    tr("Rich text (*.rtf);;All files (*)"));
  if (path.isEmpty()) return;
  if (runCommand(tr("Open RTF"), [&] { editor_->control().OpenRTF(Variant(path.toStdString())); }))
    status_->setText(tr("Opened %1").arg(path));
}

void MainWindow::saveRtf() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save RTF"), {},
                                                    tr("Rich text (*.rtf);;All files (*)"));
  if (path.isEmpty()) return;
  if (runCommand(tr("Save RTF"), [&] { editor_->control().SaveRTF(Variant(path.toStdString())); }))
    status_->setText(tr("Saved %1").arg(path));
}

bool MainWindow::exportHtml() {
  if (exporting_) return false;
  Vellora& editor = editor_->control();
  editor.CancelC = 0;  // only the host sets the flag back
  Variant html;
  setExporting(true);
  const bool ran = runCommand(tr("Export to HTML"), [&] {
    const qt::KeptView kept(editor.box());  // the user's selection and scroll come back after
    html = editor.GetHTMLCode();
  });
  setExporting(false);
  if (!ran || host_.closing()) return false;  // nothing more once the window is gone
  if (html.isEmpty()) {
    status_->setText(tr("Export cancelled"));
    return false;
  }
  const std::string code = html.toText(host_.decimalSeparator());
  if (!runCommand(tr("Export to HTML"), [&] { source_->control().SetHTMLCode(code); }))
    return false;
  status_->setText(tr("Exported %1 characters of HTML").arg(QString::fromStdString(code).size()));
  return true;
}

void MainWindow::importHtml() {
  runCommand(tr("Import HTML"),
             [&] { editor_->control().SetHTMLCode(source_->control().GetHTMLCode()); });
}

void MainWindow::printSelectionToPdf() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Print selection to PDF"),
                                                    tr("selection.pdf"), tr("PDF (*.pdf)"));
  if (path.isEmpty()) return;
  if (printDevice_ == 0 || !host_.printers().setPath(printDevice_, path))
    printDevice_ = host_.printers().add(path);
  if (runCommand(tr("Print selection"),
                 [&] { editor_->control().PrintSelected(Variant(printDevice_)); }))
    status_->setText(tr("Printed the selection to %1").arg(path));
}

void MainWindow::showAbout() {
  QDialog dialog(this);
  auto* page = new qt::AboutPageWidget(&dialog);
  dialog.setWindowTitle(page->windowTitle());
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  dialog.exec();
}

void MainWindow::RTF2HTMLStart(Variant&) {
  progress_->setValue(0);
  status_->setText(tr("Exporting..."));
}

void MainWindow::RTF2HTMLProgress(Variant& Total, Variant& Actual) {
  progress_->setProgress(Total.toLong(), Actual.toLong());
}

void MainWindow::RTF2HTMLEnd(Variant&) {
  progress_->setValue(progress_->maximum());
}

}  // namespace corvane::demo

#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "dialogs.h"
#include "edit_menu.h"
#include "editor/toolbar.h"
#include "file_commands.h"
#include "html_commands.h"
#include "platform/qt/qt_units.h"

namespace corvane::demo {
namespace {

constexpr int32_t kRed = 255;  // colour value 0x00BBGGRR
constexpr int kSourceMinimumHeight = 80;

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

qt::QtRichTextBox& qtBox(qt::VelloraWidget& editor) {
  return dynamic_cast<qt::QtRichTextBox&>(editor.control().box());
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  host_.setScreenFonts(screenFonts());
  host_.setDialogParent(this);

  splitter_ = new QSplitter(Qt::Vertical, this);
  editor_ = new qt::VelloraWidget(host_, this, splitter_);
  source_ = new qt::HTMLTextBoxWidget(host_, nullptr, splitter_);
  splitter_->addWidget(editor_);
  splitter_->addWidget(source_);
  splitter_->setStretchFactor(0, 3);
  splitter_->setStretchFactor(1, 2);
  splitter_->setChildrenCollapsible(false);
  source_->setMinimumHeight(kSourceMinimumHeight);
  setCentralWidget(splitter_);

  HTMLTextBox& code = source_->control();
  code.SetFont(-1, Variant("Courier New"), Variant(10));  // the tag style
  code.SetFont(0, Variant("Courier New"), Variant(10));   // the text style
  code.SetTagColor(Variant(kRed));

  editor_->setToolbarFollowsSelection(true);
  translateToolbar();

  file_ = new DocumentFile(this, editor_->control(), qtBox(*editor_));
  html_ = new HtmlCommands(this, host_, editor_->control(), source_->control(), *file_);
  connect(file_, &DocumentFile::titleChanged, this, &MainWindow::updateTitle);
  connect(html_, &HtmlCommands::exportingChanged, this, &MainWindow::setExporting);

  buildMenus();
  buildStatusBar();
  connect(file_, &DocumentFile::status, status_, &QLabel::setText);
  connect(html_, &HtmlCommands::status, status_, &QLabel::setText);

  editor_->setMinimumSize(editorMinimumSize());
  resize(760, 620);
  updateTitle();
  editor_->setFocus();
}

MainWindow::~MainWindow() {
  editor_->control().disconnect(this);
}

// English tool tips in place of the control's own.
void MainWindow::translateToolbar() {
  editor_->control().TranslateInterface(
      Variant(tr("Bold").toStdString()), Variant(tr("Italic").toStdString()),
      Variant(tr("Underline").toStdString()), Variant(tr("Strikethrough").toStdString()),
      Variant(tr("Bullets").toStdString()), Variant(tr("Align left").toStdString()),
      Variant(tr("Centre").toStdString()), Variant(tr("Align right").toStdString()),
      Variant(tr("Font").toStdString()), Variant(tr("Font size").toStdString()),
      Variant(tr("Text colour").toStdString()));
}

void MainWindow::buildMenus() {
  QToolBar* bar = addToolBar(tr("Commands"));
  bar->setMovable(false);
  auto add = [&](QMenu* menu, const QString& text, QKeySequence keys, auto slot, bool onBar) {
    QAction* action = menu->addAction(text, this, slot);
    action->setShortcut(keys);
    if (onBar) bar->addAction(action);
    documentActions_.append(action);
    return action;
  };

  QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
  add(
      fileMenu, tr("&New"), QKeySequence::New, [this] { file_->newDocument(); }, true);
  add(
      fileMenu, tr("&Open..."), QKeySequence::Open, [this] { file_->open(); }, true);
  add(
      fileMenu, tr("&Save"), QKeySequence::Save, [this] { file_->save(); }, true);
  add(
      fileMenu, tr("Save &As..."), QKeySequence::SaveAs, [this] { file_->saveAs(); }, false);
  fileMenu->addSeparator();
  add(
      fileMenu, tr("&Print Selection to PDF..."), QKeySequence::Print,
      [this] { printSelectionToPdf(); }, false);
  fileMenu->addSeparator();
  fileMenu->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

  edit_ = new EditMenu(menuBar(), editor_->control(), qtBox(*editor_), this);

  QMenu* htmlMenu = menuBar()->addMenu(tr("&HTML"));
  bar->addSeparator();
  add(
      htmlMenu, tr("&Export to HTML"), QKeySequence(Qt::Key_F5), [this] { html_->exportHtml(); },
      true);
  add(
      htmlMenu, tr("&Import HTML into the Editor"), QKeySequence(Qt::Key_F6),
      [this] { html_->importHtml(); }, true);
  add(
      htmlMenu, tr("&Save HTML Code As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H),
      [this] { html_->saveHtmlAs(); }, false);
  htmlMenu->addSeparator();
  add(
      htmlMenu, tr("Export as &Web Page..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
      [this] { html_->exportWebPage(); }, false);

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(tr("&About Corvane"), this, [this] { showAboutPage(this); });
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

void MainWindow::updateTitle() {
  setWindowTitle(tr("%1[*] - Corvane demo").arg(file_->displayName()));
  setWindowModified(file_->isModified());
}

void MainWindow::setExporting(bool exporting) {
  progress_->setVisible(exporting);
  cancel_->setVisible(exporting);
  // Nothing else may start while the export yields to the event loop.
  for (QAction* action : documentActions_) action->setEnabled(!exporting);
}

void MainWindow::loadSample() {
  editor_->control().SetHTMLCode(kSampleHtml);
  html_->exportHtml();
  editor_->control().SelectText(Variant(0), Variant(0));
  file_->setModified(false);
}

void MainWindow::openFromCommandLine(const QString& path) {
  file_->openFromCommandLine(path);
}

QSize MainWindow::editorMinimumSize() {
  const float paletteHeight = editor_->control().palette().pal().Height();
  return QSize(qt::toPixels(Toolbar::kRowWidth), qt::toPixels(Toolbar::kHeight + paletteHeight));
}

void MainWindow::fitEditor() {
  const QSize needed = editorMinimumSize();
  editor_->setMinimumSize(needed);
  const QSize have = editor_->size();
  QList<int> sizes = splitter_->sizes();
  int growHeight = 0;
  if (have.height() < needed.height() && sizes.size() == 2) {
    // The source box gives what it can spare, the window grows by the rest.
    const int deficit = needed.height() - have.height();
    const int spare = std::max(0, sizes[1] - kSourceMinimumHeight);
    const int taken = std::min(spare, deficit);
    sizes[0] += taken;
    sizes[1] -= taken;
    splitter_->setSizes(sizes);
    growHeight = deficit - taken;
  }
  const int growWidth = std::max(0, needed.width() - have.width());
  if (growWidth > 0 || growHeight > 0) resize(width() + growWidth, height() + growHeight);
}

void MainWindow::printSelectionToPdf() {
  const QString folder = file_->dialogFolder();
  const QString path = QFileDialog::getSaveFileName(
      this, tr("Print Selection to PDF"),
      (folder.isEmpty() ? QString() : folder + '/') + tr("selection.pdf"), tr("PDF (*.pdf)"));
  if (path.isEmpty()) return;
  if (printDevice_ == 0 || !host_.printers().setPath(printDevice_, path))
    printDevice_ = host_.printers().add(path);
  try {
    editor_->control().PrintSelected(Variant(printDevice_));
    status_->setText(tr("Printed the selection to %1").arg(path));
  } catch (const std::exception& error) {
    showFailure(this,
                FailureReport{tr("Could not print"),
                              tr("The selection could not be printed to %1.").arg(path),
                              {},
                              tr("Choose another file name or folder.")},
                error);
  }
}

// A running export stops once the person has agreed to quit (the question comes during one of
// its yields).
void MainWindow::closeEvent(QCloseEvent* event) {
  if (!file_->maybeSave(tr("quitting"))) {
    event->ignore();
    return;
  }
  if (html_->exporting()) editor_->control().CancelConversion();
  event->accept();
}

// The resize handling raises these while Qt lays the window out: the window grows once that
// has finished.
void MainWindow::OnToolbarOversize() {
  QTimer::singleShot(0, this, [this] { fitEditor(); });
}

void MainWindow::OnColorPaletteOversize() {
  QTimer::singleShot(0, this, [this] { fitEditor(); });
}

// The document's changes are heard as the editor reports them, when they happen: the Qt box may
// put a program's writes into its document later, so the document's own signals would mark a
// document changed after it was saved or opened. The start-up's list choices come before the
// file exists and mark nothing.
void MainWindow::markChanged() {
  if (file_) file_->setModified(true);
}

// Undo and Redo follow the history; the export's walk, which selects every position, changes
// nothing there.
void MainWindow::OnEditBoxChange() {
  markChanged();
  if (edit_ && !html_->exporting()) edit_->updateActions();
}

void MainWindow::OnColorChange(Variant&) {
  markChanged();
}
void MainWindow::OnBoldClick() {
  markChanged();
}
void MainWindow::OnItalicClick() {
  markChanged();
}
void MainWindow::OnUnderlineClick() {
  markChanged();
}
void MainWindow::OnStrikeThruClick() {
  markChanged();
}
void MainWindow::OnBulletsClick() {
  markChanged();
}
void MainWindow::OnAlignmentChange(Variant&) {
  markChanged();
}
void MainWindow::OnFontChange(Variant&) {
  markChanged();
}
void MainWindow::OnFontSizeChange(Variant&) {
  markChanged();
}

// Ctrl+B, Ctrl+I and Ctrl+U reach KeyPress as their control codes before they format.
void MainWindow::OnEditBoxKeyPress(Variant& KeyCode) {
  constexpr int16_t kCtrlB = 2, kCtrlI = 9, kCtrlU = 21;
  const int16_t code = KeyCode.toInteger();
  if (code == kCtrlB || code == kCtrlI || code == kCtrlU) markChanged();
}

void MainWindow::OnEditBoxSelectChange(Variant&, Variant&) {
  if (edit_ && !html_->exporting()) edit_->updateActions();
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

/*
 * Ties the editor's document to a file path and a modified mark, and announces changes of either
 * through titleChanged. The commands that would lose changes first pass maybeSave, then replace
 * the content, and set the path and the mark last. Opening runs inside replaceKeepingOnFailure,
 * which takes a snapshot and puts it back when the command throws. Saving adopts the new path
 * after the write has succeeded.
 */
#include "file_commands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <exception>
#include <stdexcept>

#include "core/error.h"

namespace corvane::demo {
namespace {

// Marked for translation in the DocumentFile context, the one in which that class's tr looks it up
// when a dialog is opened.
const char* kRtfFilter = QT_TRANSLATE_NOOP("DocumentFile", "Rich text (*.rtf);;All files (*)");

// What a new editor types in (its start-up choices of the font and size lists).
constexpr const char* kNewDocumentFont = "Times New Roman";
constexpr float kNewDocumentPoints = 10;

QString quoted(const QString& path) {
  return QStringLiteral("\u201C%1\u201D").arg(QFileInfo(path).fileName());
}

}  // namespace

QString withRtfExtension(const QString& path) {
  // An empty path stays empty, so that it does not turn into a file called ".rtf".
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + QStringLiteral(".rtf");
}

DocumentFile::DocumentFile(QWidget* window, Vellora& editor, qt::QtRichTextBox& box)
    : QObject(window), window_(window), editor_(editor), box_(box) {}

QString DocumentFile::displayName() const {
  return path_.isEmpty() ? tr("Untitled") : QFileInfo(path_).fileName();
}

void DocumentFile::setModified(bool modified) {
  // Changes are reported as often as the user types, so the title signal goes out just when the
  // mark flips.
  if (modified_ == modified) return;
  modified_ = modified;
  emit titleChanged();
}

void DocumentFile::setPath(const QString& path) {
  path_ = path;
  emit titleChanged();
}

QString DocumentFile::dialogFolder() const {
  const QString folder = qEnvironmentVariable("CORVANE_DEMO_DIALOG_DIR");
  if (!folder.isEmpty()) return folder;
  return path_.isEmpty() ? QString() : QFileInfo(path_).absolutePath();
}

bool DocumentFile::maybeSave(const QString& action) {
  if (!modified_) return true;
  switch (askToSaveChanges(window_, quoted(displayName()), action)) {
    case UnsavedChoice::Save:
      // A Save As that is cancelled or a write that fails returns false here, which stops the
      // caller from replacing the unsaved document.
      return save();
    case UnsavedChoice::Discard:
      return true;
    case UnsavedChoice::Cancel:
      return false;
  }
  return false;
}

void DocumentFile::newDocument() {
  if (!maybeSave(tr("starting a new document"))) return;
  // The content is replaced before the mark is cleared, so a change reported during the
  // replacement does not leave the new document marked. The empty path makes the next Save ask for
  // a name.
  clearDocument();
  setPath(QString());
  setModified(false);
  emit status(tr("New document"));
}

void DocumentFile::open() {
  if (!maybeSave(tr("opening another file"))) return;
  const QString path =
      QFileDialog::getOpenFileName(window_, tr("Open"), dialogFolder(), tr(kRtfFilter));
  // Cancelling the file dialog leaves the document and its mark alone, even after the user chose
  // not to save.
  if (!path.isEmpty()) openPath(path);
}

void DocumentFile::openFromCommandLine(const QString& path) {
  // Made absolute at once, so the path does not depend on the working folder later.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (QFileInfo::exists(absolute)) {
    openPath(absolute);
    return;
  }
  clearDocument();
  // The path is set although no file exists yet, so the first Save writes there without asking for
  // a name.
  setPath(absolute);
  setModified(false);
  emit status(tr("New document %1: Save creates it").arg(quoted(absolute)));
}

// An empty document types as a new editor does, in its start-up font and size, whatever the
// document before it had at its start.
void DocumentFile::clearDocument() {
  richtext::StyledText empty;
  empty.paragraphs.front().endFormat.fontName = kNewDocumentFont;
  empty.paragraphs.front().endFormat.size = kNewDocumentPoints;
  const UndoGroup step(box_);
  box_.setStyledText(empty);
}

// Does not ask about unsaved changes; open does that before it calls this. On failure the old path
// stays, together with the restored document.
bool DocumentFile::openPath(const QString& path) {
  const FailureReport report{
      tr("Could not open"), tr("%1 could not be opened.").arg(quoted(path)),
      tr("The file is not a rich text file the editor can read, or it is damaged."),
      tr("Your document was left as it was. Choose a rich text (.rtf) file.")};
  if (!replaceKeepingOnFailure([&] { editor_.OpenRTF(Variant(path.toStdString())); }, report))
    return false;
  setPath(path);
  setModified(false);
  emit status(tr("Opened %1").arg(path));
  return true;
}

bool DocumentFile::save() {
  return path_.isEmpty() ? saveAs() : saveTo(path_);
}

bool DocumentFile::saveAs() {
  QFileDialog dialog(window_, tr("Save As"), dialogFolder(), tr(kRtfFilter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("rtf"));
  if (!path_.isEmpty()) dialog.selectFile(path_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const QString chosen = dialog.selectedFiles().constFirst();
  // Covers a dialog that returns a name without the default suffix: "letter" becomes "letter.rtf"
  // here.
  const QString path = withRtfExtension(chosen);
  // The dialog asked about replacing the name it was given; a name the extension changed is
  // asked about here.
  if (path != chosen && QFileInfo::exists(path) &&
      QMessageBox::question(
          window_, tr("Replace file?"),
          tr("%1 already exists. Do you want to replace it?").arg(quoted(path))) !=
          QMessageBox::Yes)
    return false;
  return saveTo(path);
}

// Both Save and Save As end here. A failed write returns before the path and the mark are touched,
// so a failed Save As leaves the document tied to its earlier file.
bool DocumentFile::saveTo(const QString& path) {
  try {
    editor_.SaveRTF(Variant(path.toStdString()));
  } catch (const std::exception& error) {
    showFailure(window_,
                FailureReport{tr("Could not save"),
                              tr("The document could not be saved to %1.").arg(quoted(path)),
                              tr("The file could not be written."),
                              tr("Your document is still open. Use Save As to save it under "
                                 "another name or in another folder.")},
                error);
    return false;
  }
  setPath(path);
  setModified(false);
  emit status(tr("Saved %1").arg(path));
  return true;
}

// On success the modified mark is left to the caller, since opening a file clears it and importing
// HTML sets it.
bool DocumentFile::replaceKeepingOnFailure(const std::function<void()>& replace,
                                           const FailureReport& report) {
  const richtext::StyledText before = box_.styledText();
  const int32_t selStart = box_.SelStart(), selLength = box_.SelLength();
  const bool wasModified = modified_;
  // Kept until the block below has ended, so the undo group is closed before the error box opens
  // and waits for the user.
  std::exception_ptr failure;
  {
    // A failed command's writes and their undoing are one step of the history.
    const UndoGroup group(box_);
    try {
      replace();
    } catch (...) {
      failure = std::current_exception();
      box_.setStyledText(before);
      box_.setSelStart(selStart);
      box_.setSelLength(selLength);
    }
  }
  if (!failure) return true;
  // Set after the restore, because putting the old text back may itself be reported as a change.
  setModified(wasModified);
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    showFailure(window_, report, error);
  } catch (...) {
    showFailure(window_, report, std::runtime_error("unknown failure"));
  }
  return false;
}

}  // namespace corvane::demo

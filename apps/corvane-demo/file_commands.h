#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "dialogs.h"
#include "editor/vellora.h"
#include "platform/qt/qt_rich_text_box.h"

class QWidget;

namespace corvane::demo {

// The editor's document as a file: New, Open, Save (to the known file; the first time asks for
// a name), Save As, the question about unsaved changes before the document is replaced or the
// program ends, and the modified mark.
//
// Modified: the window marks it at every change the editor reports (typing, deleting, pasting,
// undo, the toolbar's and the palette's formatting, the formatting keys) and after an import;
// New, Open and a successful Save clear the mark. Undoing back to the saved state keeps it.
class DocumentFile : public QObject {
  Q_OBJECT

 public:
  DocumentFile(QWidget* window, Vellora& editor, qt::QtRichTextBox& box);

  // The file's name for the title, "Untitled" before the first save.
  QString displayName() const;
  const QString& path() const { return path_; }
  bool isModified() const { return modified_; }
  // Marks the document changed or clean.
  void setModified(bool modified);

  // The commands of the File menu, each asking about unsaved changes first where it replaces
  // the document.
  void newDocument();
  void open();
  bool save();
  bool saveAs();

  // Opens a file given on the command line; a name that does not exist yet starts an empty
  // document under that name, which the first Save creates.
  void openFromCommandLine(const QString& path);

  // Asks whether to save the changes before `action` ("quitting", "opening another file");
  // true when the caller may go on (saved, discarded, or nothing to save).
  bool maybeSave(const QString& action);

  // Runs a command that replaces the document; when it fails, the document is put back as it
  // was (text, formatting, selection and modified mark) and the failure is shown. True on
  // success.
  bool replaceKeepingOnFailure(const std::function<void()>& replace, const FailureReport& report);

  // Where the file dialogs start: $CORVANE_DEMO_DIALOG_DIR when set, else the folder of the
  // known file, else the working folder.
  QString dialogFolder() const;

 signals:
  // The name or the modified mark changed.
  void titleChanged();
  // A command's outcome in a few words, for the status bar.
  void status(const QString& text);

 private:
  void clearDocument();
  bool openPath(const QString& path);
  bool saveTo(const QString& path);
  void setPath(const QString& path);

  QWidget* window_;
  Vellora& editor_;
  qt::QtRichTextBox& box_;
  QString path_;
  bool modified_ = false;
};

// The name with ".rtf" added when it has no extension ("letter" becomes "letter.rtf"; a name
// that has one, "letter.rtf" or "notes.v2", is kept).
QString withRtfExtension(const QString& path);

}  // namespace corvane::demo

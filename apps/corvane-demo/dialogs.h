#pragma once

// The demo's dialogs: errors in plain words, the question about unsaved changes, the about page
// and the find box.

#include <QDialog>
#include <QString>
#include <exception>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace corvane::demo {

// Why a file or a conversion failed, in words a person understands, from the runtime error
// number the controls raise (file errors come from the system's error number); `otherwise` for
// the numbers without words of their own.
QString reasonInWords(int errorNumber, const QString& otherwise);
// What a person can do about it.
QString adviceInWords(int errorNumber, const QString& otherwise);

// What failed, why and what to do, in an error box; the technical message (error number and
// what the library says) goes into the box's details.
struct FailureReport {
  QString title;       // "Could not save"
  QString whatFailed;  // "The document could not be saved to letter.rtf."
  // For an error number without words of its own, and for error 380 (a value the editor does
  // not take), whose meaning depends on the command.
  QString unknownReason;
  QString unknownAdvice;
};
void showFailure(QWidget* parent, const FailureReport& report, const std::exception& error);

enum class UnsavedChoice { Save, Discard, Cancel };
// "Save changes to NAME before ACTION?" with Save (the default), Don't Save and Cancel.
UnsavedChoice askToSaveChanges(QWidget* parent, const QString& documentName, const QString& action);

// The about page in a dialog of its own with a Close button.
void showAboutPage(QWidget* parent);

// A small box that finds text in the editor: "Find next" searches from the end of the selection
// and wraps around once to the start.
class FindDialog : public QDialog {
  Q_OBJECT

 public:
  // `find` searches for the text from the end of the selection, wrapping around, selects the
  // match and returns true; false when the text is nowhere.
  FindDialog(QWidget* parent, std::function<bool(const QString&)> find);

  // Shows the box with its text selected, ready for a new search.
  void open() override;
  // Searches again for the last text (the F3 key); opens the box when there is none yet.
  void findNext();

 private:
  QLineEdit* text_;
  QLabel* result_;
  std::function<bool(const QString&)> find_;
};

}  // namespace corvane::demo

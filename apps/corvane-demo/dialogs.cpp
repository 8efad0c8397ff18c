/*
 * Turns failures and questions into dialogs for the rest of the demo. An exception goes through
 * showFailure, which takes its error number, has the two lookup functions word it, and shows
 * reason, advice and technical text in one modal box. The unsaved-changes question and the about
 * page are modal too, built on the stack for a single showing. The find box instead stays open
 * beside the editor and hands its text to a search callback given at construction, so it needs no
 * knowledge of the editor.
 */
#include "dialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/error.h"
#include "platform/qt/about_page_widget.h"

namespace corvane::demo {

QString reasonInWords(int errorNumber, const QString& otherwise) {
  switch (errorNumber) {
    case err::kBadFileNameOrNumber:
      return QObject::tr("The file name is not one the system accepts.");
    case err::kFileNotFound:
      return QObject::tr("There is no file of that name.");
    case err::kPathNotFound:
      return QObject::tr("The folder does not exist.");
    case err::kPermissionDenied:
      return QObject::tr("You do not have permission to use this file or its folder.");
    case err::kPathFileAccess:
      return QObject::tr(
          "The name is not that of an ordinary file: it may be a folder or a "
          "device, or the system refused access to it.");
    case err::kDiskFull:
      return QObject::tr("The disk is full.");
    case err::kDeviceIO:
      return QObject::tr("The disk reported an error while the file was read or written.");
    case err::kTooManyFiles:
      return QObject::tr("Too many files are open at once.");
    case err::kOutOfMemory:
      return QObject::tr("There is not enough memory.");
    default:
      return otherwise;
  }
}

// Has the same cases as reasonInWords, so a number with its own reason also gets specific advice,
// sometimes shared with another number. A number added to one switch needs a case in the other, or
// the box pairs a specific reason with the caller's general advice.
QString adviceInWords(int errorNumber, const QString& otherwise) {
  switch (errorNumber) {
    case err::kBadFileNameOrNumber:
      return QObject::tr("Choose a shorter name without special characters.");
    case err::kFileNotFound:
    case err::kPathNotFound:
      return QObject::tr("Check the name and the folder, then try again.");
    case err::kPermissionDenied:
      return QObject::tr("Choose a folder of your own, or ask for permission.");
    case err::kPathFileAccess:
      return QObject::tr("Choose an ordinary file.");
    case err::kDiskFull:
      return QObject::tr("Free some space, or choose another disk.");
    case err::kDeviceIO:
      return QObject::tr("Try again, or use another disk.");
    case err::kTooManyFiles:
    case err::kOutOfMemory:
      return QObject::tr("Close other programs and try again.");
    default:
      return otherwise;
  }
}

void showFailure(QWidget* parent, const FailureReport& report, const std::exception& error) {
  // An exception that is not an Error has no number: it counts as 0 here, and the details show its
  // text without the "Error" prefix.
  const auto* failure = dynamic_cast<const Error*>(&error);
  const int number = failure ? failure->number() : 0;
  // A report that leaves unknownReason empty, as the HTML export does, falls back on the
  // exception's own text.
  const QString otherReason =
      report.unknownReason.isEmpty() ? QString::fromUtf8(error.what()) : report.unknownReason;
  QMessageBox box(QMessageBox::Critical, report.title, report.whatFailed, QMessageBox::Ok, parent);
  box.setInformativeText(reasonInWords(number, otherReason) + "\n\n" +
                         adviceInWords(number, report.unknownAdvice));
  // The number is filled in first, so a percent sign in the exception's message cannot be taken
  // for a place marker.
  box.setDetailedText(failure ? QObject::tr("Error %1: %2").arg(number).arg(error.what())
                              : QString::fromUtf8(error.what()));
  box.exec();
}

UnsavedChoice askToSaveChanges(QWidget* parent, const QString& documentName,
                               const QString& action) {
  // Both values go in with one call of arg, so a document named "a%2.rtf" keeps its name instead
  // of having the action put into it.
  QMessageBox box(QMessageBox::Warning, QObject::tr("Save changes?"),
                  QObject::tr("Save the changes to %1 before %2?").arg(documentName, action),
                  QMessageBox::NoButton, parent);
  box.setInformativeText(QObject::tr("If you do not save them, your changes are lost."));
  QPushButton* save = box.addButton(QObject::tr("&Save"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QObject::tr("&Don't Save"), QMessageBox::DestructiveRole);
  box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(save);
  box.exec();
  // The buttons added with their own text have no standard button value to compare with exec's
  // result, so the clicked one is matched by pointer. Escape and closing the box end as Cancel,
  // which keeps the document.
  if (box.clickedButton() == save) return UnsavedChoice::Save;
  if (box.clickedButton() == discard) return UnsavedChoice::Discard;
  return UnsavedChoice::Cancel;
}

void showAboutPage(QWidget* parent) {
  QDialog dialog(parent);
  // The page, the buttons and the layout belong to the dialog, which deletes them when it leaves
  // scope.
  auto* page = new qt::AboutPageWidget(&dialog);
  dialog.setWindowTitle(page->windowTitle().isEmpty() ? QObject::tr("About Corvane")
                                                      : page->windowTitle());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(page);
  layout->addWidget(buttons);
  // Holds the dialog at its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  dialog.exec();
}

FindDialog::FindDialog(QWidget* parent, std::function<bool(const QString&)> find)
    : QDialog(parent),
      text_(new QLineEdit(this)),
      result_(new QLabel(this)),
      find_(std::move(find)) {
  setWindowTitle(tr("Find"));
  auto* label = new QLabel(tr("Fi&nd:"), this);
  label->setBuddy(text_);
  auto* buttons = new QDialogButtonBox(this);
  // The action role leaves the box open after a click, ready for the next match. As the default
  // button it also answers Enter in the text field.
  QPushButton* next = buttons->addButton(tr("&Find Next"), QDialogButtonBox::ActionRole);
  next->setDefault(true);
  buttons->addButton(QDialogButtonBox::Close);
  connect(next, &QPushButton::clicked, this, &FindDialog::findNext);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The message under the field speaks of the text last searched for, so editing the text clears
  // it.
  connect(text_, &QLineEdit::textChanged, result_, &QLabel::clear);

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(text_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(result_);
  layout->addWidget(buttons);
}

// Uses show, where QDialog::open would make the box window-modal, so the editor stays usable
// beside it. Raising and activating matter when the box is already open behind another window.
void FindDialog::open() {
  show();
  raise();
  activateWindow();
  text_->selectAll();
  text_->setFocus();
}

// The button and the F3 action both arrive here. The callback searches and selects; the label is
// emptied on a match and names the missing text otherwise.
void FindDialog::findNext() {
  if (text_->text().isEmpty()) {
    open();
    return;
  }
  result_->setText(find_(text_->text()) ? QString()
                                        : tr("\"%1\" is not in the document.").arg(text_->text()));
}

}  // namespace corvane::demo

/*
 * Moves the document between the editor and HTML: into the source box, back from it, and out to
 * files. The two conversions out of the editor set exporting_ and announce it while they run,
 * because a conversion lets events through and another command could start in the middle. An empty
 * result is taken as a cancelled run, a caught exception as a failure with an error box. Import
 * relies on DocumentFile to ask about unsaved changes and to restore the document when the code is
 * refused.
 */
#include "html_commands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <stdexcept>

#include "core/error.h"
#include "core/file_writer.h"
#include "platform/qt/kept_view.h"

namespace corvane::demo {

HtmlCommands::HtmlCommands(QWidget* window, qt::QtHost& host, Vellora& editor, HTMLTextBox& source,
                           DocumentFile& file)
    : QObject(window),
      window_(window),
      host_(host),
      editor_(editor),
      source_(source),
      file_(file) {}

bool HtmlCommands::exportHtml() {
  // A second call can arrive through the event loop while the first is still converting, so it is
  // turned away.
  if (exporting_) return false;
  editor_.CancelC = 0;  // only the host sets the flag back
  Variant html;
  exporting_ = true;
  emit exportingChanged(true);
  bool ran = true;
  try {
    // Declared inside the try block, so it is destroyed before an error box from the handler below
    // appears.
    const qt::KeptView kept(editor_.box());  // the user's selection and scroll come back after
    html = editor_.GetHTMLCode();
  } catch (const std::exception& error) {
    ran = false;
    showFailure(window_,
                FailureReport{tr("Could not export"),
                              tr("The document could not be exported to HTML."),
                              {},
                              tr("Your document is unchanged. Try the export again.")},
                error);
  }
  // Reached after a caught failure too, and placed before the early returns: left set, the flag
  // would refuse later exports and imports, and the window would keep its document commands
  // disabled.
  exporting_ = false;
  emit exportingChanged(false);
  if (!ran || host_.closing()) return false;  // nothing more once the window is gone
  if (html.isEmpty()) {
    emit status(tr("Export cancelled"));
    return false;
  }
  const std::string code = html.toText(host_.decimalSeparator());
  try {
    // Has its own handler because the conversion has succeeded by now, and the message must speak
    // of the source box, not of the export.
    source_.SetHTMLCode(code);
  } catch (const std::exception& error) {
    showFailure(window_,
                FailureReport{tr("Could not show the HTML"),
                              tr("The HTML code could not be shown in the source box."),
                              {},
                              tr("Your document is unchanged.")},
                error);
    return false;
  }
  // Counts UTF-16 units after decoding, not bytes: an "é" takes two bytes in the UTF-8 code but
  // counts as one.
  emit status(tr("Exported %1 characters of HTML").arg(QString::fromStdString(code).size()));
  return true;
}

void HtmlCommands::importHtml() {
  // The running export is checked first, so the user is not asked about saving for an import that
  // would not start.
  if (exporting_ || !file_.maybeSave(tr("importing the HTML code"))) return;
  const std::string code = source_.GetHTMLCode();
  const FailureReport report{
      tr("Could not import"), tr("The HTML code could not be imported into the editor."),
      tr("The code holds a value the editor cannot take."),
      tr("Your document was left as it was. Correct the code in the lower box and import "
         "again.")};
  // The lambda may refer to the local code, because it runs before this call returns. After a
  // failure the old document and its mark are back, and the error has been shown.
  if (file_.replaceKeepingOnFailure([&] { editor_.SetHTMLCode(code); }, report)) {
    // The import's walk leaves its last character selected; the caret goes to the start, as
    // after opening a file.
    editor_.SelectText(Variant(0), Variant(0));
    // The imported text does not come from the document's file, so it counts as unsaved, unlike a
    // document just opened.
    file_.setModified(true);
    emit status(tr("Imported %1 characters of HTML").arg(QString::fromStdString(code).size()));
  }
}

QString HtmlCommands::chooseHtmlFile(const QString& title) {
  QFileDialog dialog(window_, title, file_.dialogFolder(),
                     tr("Web page (*.html *.htm);;All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("html"));
  // The empty string tells the callers that the dialog was cancelled, and they then write nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

// The product's one file writer: the old file stays whole until the new one is complete, and a
// folder, device or FIFO under that name is refused.
bool HtmlCommands::writeFile(const QString& path, const QByteArray& bytes, const QString& what) {
  try {
    // The view carries its own length and points into the caller's bytes, which stay alive for the
    // call.
    replaceFile(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
    return true;
  } catch (const std::exception& error) {
    showFailure(
        window_,
        FailureReport{tr("Could not save"),
                      tr("%1 could not be saved to %2.").arg(what, QFileInfo(path).fileName()),
                      tr("The file could not be written."), tr("Use another name or folder.")},
        error);
    return false;
  }
}

void HtmlCommands::saveHtmlAs() {
  const QString path = chooseHtmlFile(tr("Save HTML As"));
  if (!path.isEmpty()) saveHtmlTo(path);
}

// Writes the code as it stands in the source box, including the user's edits, without a new export
// from the editor.
bool HtmlCommands::saveHtmlTo(const QString& path) {
  if (!writeFile(path, QByteArray::fromStdString(source_.GetHTMLCode()), tr("The HTML code")))
    return false;
  emit status(tr("Saved the HTML code to %1").arg(path));
  return true;
}

// The name is asked for before the conversion starts, so cancelling the dialog costs no export.
void HtmlCommands::exportWebPage() {
  const QString path = chooseHtmlFile(tr("Export as Web Page"));
  if (!path.isEmpty()) writeWebPage(path);
}

// Follows the same course as exportHtml, but the result goes to a file and the source box keeps
// its code. The file is not touched until the conversion has finished, so a cancelled or failed
// run leaves an existing page as it was.
bool HtmlCommands::writeWebPage(const QString& path) {
  if (exporting_) return false;
  editor_.CancelC = 0;  // only the host sets the flag back
  Variant page;
  exporting_ = true;
  emit exportingChanged(true);
  bool ran = true;
  try {
    page = editor_.GetHTML5Code(false);
  } catch (const std::exception& error) {
    ran = false;
    showFailure(window_,
                FailureReport{tr("Could not export"),
                              tr("The document could not be exported as a web page."),
                              {},
                              tr("Your document is unchanged. Try the export again.")},
                error);
  }
  exporting_ = false;
  emit exportingChanged(false);
  if (!ran) return false;
  if (page.isEmpty()) {
    emit status(tr("Export cancelled"));
    return false;
  }
  if (!writeFile(path, QByteArray::fromStdString(page.toText(host_.decimalSeparator())),
                 tr("The web page")))
    return false;
  emit status(tr("Exported the web page to %1").arg(path));
  return true;
}

}  // namespace corvane::demo

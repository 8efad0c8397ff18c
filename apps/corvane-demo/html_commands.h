#pragma once

#include <QObject>
#include <QString>

#include "file_commands.h"
#include "platform/qt/html_text_box_widget.h"
#include "platform/qt/qt_host.h"

namespace corvane::demo {

// The HTML menu: the editor's HTML into the source box (painted), the source box's HTML back
// into the editor, and the source box's code saved as a file.
class HtmlCommands : public QObject {
  Q_OBJECT

 public:
  HtmlCommands(QWidget* window, qt::QtHost& host, Vellora& editor, HTMLTextBox& source,
               DocumentFile& file);

  // The editor's HTML into the source box; false when cancelled or failed.
  bool exportHtml();
  // Asks about unsaved changes, then replaces the editor's document with the source box's HTML;
  // an import that fails leaves the document as it was.
  void importHtml();
  // Writes the source box's code to a file chosen in a dialog (".html" added when the name has
  // no extension), replacing it only once the whole file is written.
  void saveHtmlAs();
  // The same, to the file named; false (after an error box) when it failed.
  bool saveHtmlTo(const QString& path);
  // The editor's document as a standards web page (GetHTML5Code) in a file chosen in a dialog.
  void exportWebPage();
  // The same, to the file named; false (after an error box) when it failed or was cancelled.
  bool writeWebPage(const QString& path);
  bool exporting() const { return exporting_; }

 signals:
  void exportingChanged(bool exporting);
  void status(const QString& text);

 private:
  // The file chosen in a save dialog for web pages, empty when cancelled.
  QString chooseHtmlFile(const QString& title);
  // Writes the bytes to the file, replacing it only once all are written; false after an error
  // box.
  bool writeFile(const QString& path, const QByteArray& bytes, const QString& what);

  QWidget* window_;
  qt::QtHost& host_;
  Vellora& editor_;
  HTMLTextBox& source_;
  DocumentFile& file_;
  bool exporting_ = false;
};

}  // namespace corvane::demo

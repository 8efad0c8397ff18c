#pragma once

#include <QObject>

#include "dialogs.h"
#include "editor/vellora.h"
#include "platform/qt/qt_rich_text_box.h"

class QAction;
class QMenu;
class QMenuBar;

namespace corvane::demo {

// The Edit menu of the editor: Undo, Redo, Cut, Copy, Paste, Select All, Find (Ctrl+F, through
// the editor's FindText) and Find Next (F3). Cut, Copy, Paste and Select All reach the box as
// their keys do, so they follow the box's editing rules (protected text stays, pasted text
// takes the insertion format); Undo and Redo call the box's history.
class EditMenu : public QObject {
  Q_OBJECT

 public:
  EditMenu(QMenuBar* bar, Vellora& editor, qt::QtRichTextBox& box, QWidget* window);

  // Greys Undo and Redo when the history has no step to take.
  void updateActions();
  // Finds the text from the end of the selection, wrapping around once; selects the match.
  bool find(const QString& text);

 private:
  void sendKeysOf(int standardKey);

  Vellora& editor_;
  qt::QtRichTextBox& box_;
  FindDialog* findDialog_;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
};

}  // namespace corvane::demo

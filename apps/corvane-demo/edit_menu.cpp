/*
 * Builds the Edit menu and carries out its commands on the text box. Undo and Redo call the box
 * directly, the clipboard commands and Select All are replayed as key events, and the find box
 * calls back into find, which searches through the editor control. The enabled state of Undo and
 * Redo is read from the box after these commands and whenever the menu is about to show.
 */
#include "edit_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>

namespace corvane::demo {

// The find box is a child of the window and keeps a callback to this object, so a search must not
// run once this object is gone.
EditMenu::EditMenu(QMenuBar* bar, Vellora& editor, qt::QtRichTextBox& box, QWidget* window)
    : QObject(window),
      editor_(editor),
      box_(box),
      findDialog_(new FindDialog(window, [this](const QString& text) { return find(text); })) {
  QMenu* menu = bar->addMenu(tr("&Edit"));
  undo_ = menu->addAction(tr("&Undo"), this, [this] {
    box_.Undo();
    updateActions();
  });
  undo_->setShortcuts(QKeySequence::Undo);
  redo_ = menu->addAction(tr("&Redo"), this, [this] {
    box_.Redo();
    updateActions();
  });
  redo_->setShortcuts(QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  menu->addSeparator();
  const std::pair<QString, QKeySequence::StandardKey> keyed[] = {
      {tr("Cu&t"), QKeySequence::Cut},
      {tr("&Copy"), QKeySequence::Copy},
      {tr("&Paste"), QKeySequence::Paste},
  };
  for (const auto& [text, key] : keyed) {
    // The key is copied into the lambda, which outlives the loop and its array.
    QAction* action = menu->addAction(text, this, [this, key = key] { sendKeysOf(key); });
    action->setShortcuts(key);
  }
  menu->addSeparator();
  QAction* all =
      menu->addAction(tr("Select &All"), this, [this] { sendKeysOf(QKeySequence::SelectAll); });
  all->setShortcuts(QKeySequence::SelectAll);
  menu->addSeparator();
  QAction* findAction = menu->addAction(tr("&Find..."), findDialog_, &FindDialog::open);
  findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  QAction* next = menu->addAction(tr("Find &Next"), findDialog_, &FindDialog::findNext);
  next->setShortcut(QKeySequence(Qt::Key_F3));
  connect(menu, &QMenu::aboutToShow, this, &EditMenu::updateActions);
  updateActions();
}

void EditMenu::updateActions() {
  undo_->setEnabled(box_.CanUndo());
  redo_->setEnabled(box_.CanRedo());
}

// The first key of the platform's binding, pressed and released in the box's widget.
void EditMenu::sendKeysOf(int standardKey) {
  const QList<QKeySequence> bindings =
      QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(standardKey));
  if (bindings.isEmpty()) return;
  // For Copy bound to Ctrl+C this is the key C with the Control modifier. The events go straight
  // to the widget, past the shortcut lookup, so they do not trigger the menu action again.
  const QKeyCombination keys = bindings.constFirst()[0];
  QWidget* target = box_.widget();
  QKeyEvent press(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, keys.key(), keys.keyboardModifiers());
  QCoreApplication::sendEvent(target, &release);
  updateActions();
}

bool EditMenu::find(const QString& text) {
  const Variant what(text.toStdString());
  // A selection at 4 with length 3 gives 7, so repeating the search moves past the current match.
  const int32_t from = box_.SelStart() + box_.SelLength();
  int32_t found = editor_.FindText(what, Variant(from)).toLong();
  // A search that began at 0 has already covered the whole text, so it is not repeated.
  if (found < 0 && from > 0) found = editor_.FindText(what).toLong();
  if (found < 0) return false;
  // Counts code points, not UTF-16 units: a letter followed by an emoji is 3 units in the QString
  // but has length 2 here.
  const auto length = static_cast<int32_t>(text.toUcs4().size());
  editor_.SelectText(Variant(found), Variant(length));
  editor_.C();
  return true;
}

}  // namespace corvane::demo

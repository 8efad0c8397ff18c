// The Qt box's undo beyond the shared contract: its context menu, its command keys against a
// window's shortcuts, and drops.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <memory>

#include "platform/qt/qt_rich_text_box.h"
#include "platform/qt/qt_rich_text_box_editor.h"
#include "tests/qt/qt_box_input.h"

namespace corvane::qt {
namespace {

using namespace corvane::qt::testing;

// Drives a QtRichTextBox and checks what undo and redo bring back. Edits arrive as Qt events, as
// context menu actions or as direct calls, and the outcome is read from the box's text, selection
// and CanUndo. gtest builds a new fixture for each test, so no history passes from one to the
// next. The menu helpers make a new menu at each call, so the enabled state they read belongs to
// that moment.
class QtUndoTest : public ::testing::Test {
 protected:
  BoxEditor& editor() { return *dynamic_cast<BoxEditor*>(box.widget()); }
  // The context menu's action of that name, from a menu made now.
  struct MenuAction {
    // Owns the action below as a child object, so the two are returned together: the pointer is
    // valid only while this menu lives.
    std::unique_ptr<QMenu> menu;
    QAction* action = nullptr;
  };
  MenuAction menuAction(const char* name) {
    MenuAction found{std::unique_ptr<QMenu>(editor().createBoxContextMenu())};
    found.action = found.menu->findChild<QAction*>(QLatin1String(name));
    return found;
  }
  bool enabled(const char* name) {
    const MenuAction found = menuAction(name);
    // A missing action is recorded as a failure here and then reads as disabled, so an
    // EXPECT_FALSE on a wrong name still fails the test.
    EXPECT_NE(found.action, nullptr) << name;
    return found.action && found.action->isEnabled();
  }
  void trigger(const char* name) {
    const MenuAction found = menuAction(name);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_NE(found.action, nullptr) << name;
    ASSERT_TRUE(found.action->isEnabled()) << name;
    found.action->trigger();
  }
  void typeText(std::u32string_view text) {
    for (char32_t c : text) typeCharacter(box.widget(), c);
  }

  QtRichTextBox box;
};

TEST_F(QtUndoTest, TheContextMenuUndoesAndRedoes) {
  EXPECT_FALSE(enabled("edit-undo"));
  EXPECT_FALSE(enabled("edit-redo"));
  typeText(U"one two");
  EXPECT_TRUE(enabled("edit-undo"));
  trigger("edit-undo");
  // One undo takes back a word, not a letter or the whole text: the typing splits after the space
  // into "one " and "two".
  EXPECT_EQ(box.Text(), "one ");
  EXPECT_TRUE(enabled("edit-redo"));
  trigger("edit-redo");
  EXPECT_EQ(box.Text(), "one two");
  EXPECT_EQ(box.widget()->toPlainText(), QStringLiteral("one two"));
}

TEST_F(QtUndoTest, TheContextMenuEditsThroughTheBox) {
  box.setText("abcd");
  box.setSelStart(0);
  box.setSelLength(2);
  box.setSelProtected(Variant::boolean(true));
  EXPECT_FALSE(enabled("edit-cut"));
  EXPECT_FALSE(enabled("edit-delete"));
  EXPECT_TRUE(enabled("edit-copy"));
  // Moves on to "c", outside the protected "ab", so the delete action is enabled again and leaves
  // "abd".
  box.setSelStart(2);
  box.setSelLength(1);
  trigger("edit-delete");
  EXPECT_EQ(box.Text(), "abd");
  trigger("edit-undo");
  EXPECT_EQ(box.Text(), "abcd");
  trigger("select-all");
  EXPECT_EQ(box.SelLength(), 4);
}

// A window's shortcut on the same keys does not take them from the box while it has the focus.
TEST_F(QtUndoTest, CommandKeysOverrideTheWindowsShortcuts) {
  struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool overridden;
  };
  for (const Key k :
       {Key{Qt::Key_Z, Qt::ControlModifier, true},
        Key{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, true},
        Key{Qt::Key_Y, Qt::ControlModifier, true}, Key{Qt::Key_B, Qt::ControlModifier, true},
        Key{Qt::Key_I, Qt::ControlModifier, true}, Key{Qt::Key_U, Qt::ControlModifier, true},
        Key{Qt::Key_A, Qt::ControlModifier, true}, Key{Qt::Key_Q, Qt::ControlModifier, false},
        Key{Qt::Key_B, Qt::ControlModifier | Qt::AltModifier, false}}) {
    // Qt sends ShortcutOverride before it matches shortcuts; a widget that accepts it gets the key
    // as an ordinary press instead.
    QKeyEvent probe(QEvent::ShortcutOverride, k.key, k.modifiers);
    // Starts from ignored, so that an accepted probe can only be the widget's answer.
    probe.ignore();
    QCoreApplication::sendEvent(box.widget(), &probe);
    EXPECT_EQ(probe.isAccepted(), k.overridden) << k.key << " " << int(k.modifiers);
  }
}

TEST_F(QtUndoTest, AMoveWithinTheBoxUndoesAsOneStep) {
  box.setText("one two three");
  box.setSelStart(4);
  box.setSelLength(4);
  // The target 13 is the end of the text counted before "two " is taken out, so the word lands
  // after "three".
  box.userMove(4, 4, 13, "two ");
  EXPECT_EQ(box.Text(), "one threetwo ");
  box.Undo();
  EXPECT_EQ(box.Text(), "one two three");
  EXPECT_EQ(box.SelStart(), 4);
  EXPECT_EQ(box.SelLength(), 4);
  box.Redo();
  EXPECT_EQ(box.Text(), "one threetwo ");
}

TEST_F(QtUndoTest, ADropFromElsewhereUndoes) {
  box.setText("ab");
  QCoreApplication::processEvents();
  QMimeData data;
  data.setText(QStringLiteral("XY"));
  QWidget* viewport = box.widget()->viewport();
  // Qt's drop protocol is enter, move, drop, sent to the viewport because a scroll area takes its
  // drags there. The point (1, 1) falls before the first letter, which puts "XY" in front of "ab".
  QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &enter);
  QDragMoveEvent move(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &move);
  QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &drop);
  ASSERT_EQ(box.Text(), "XYab");
  box.Undo();
  EXPECT_EQ(box.Text(), "ab");
}

// What QTextEdit changes by itself (dragged text removed once it is dropped in another program)
// is not known to the history, which starts again.
TEST_F(QtUndoTest, AChangeMadeBehindTheBoxClearsTheHistory) {
  typeText(U"abc");
  ASSERT_TRUE(box.CanUndo());
  QTextCursor behind(box.widget()->document());
  // Selects "a" with a cursor of the document itself, so the removal does not pass through the
  // box's own methods.
  behind.setPosition(0);
  behind.setPosition(1, QTextCursor::KeepAnchor);
  behind.removeSelectedText();
  QCoreApplication::processEvents();
  EXPECT_EQ(box.Text(), "bc");
  EXPECT_FALSE(box.CanUndo());
}

}  // namespace
}  // namespace corvane::qt

// The Qt toolbar following the selection: a person's selection in the QTextEdit shows its
// formatting on the real Qt buttons and lists, with no toolbar event and no write to the box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/qt/qt_buttons.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_graphical_button.h"
#include "platform/qt/qt_rich_text_box.h"
#include "platform/qt/vellora_widget.h"

namespace corvane::qt {
namespace {

using Look = GraphicalButton::Look;

// Counts the toolbar's events, which a quiet showing must not raise.
struct ToolbarEvents : VelloraEvents {
  int count = 0;
  void OnBoldClick() override { ++count; }
  void OnItalicClick() override { ++count; }
  void OnUnderlineClick() override { ++count; }
  void OnStrikeThruClick() override { ++count; }
  void OnBulletsClick() override { ++count; }
  void OnAlignmentChange(Variant&) override { ++count; }
  void OnFontChange(Variant&) override { ++count; }
  void OnFontSizeChange(Variant&) override { ++count; }
};

class ToolbarFollowWidgetTest : public ::testing::Test {
 protected:
  ToolbarFollowWidgetTest() {
    host_.setScreenFonts({"Arial", "Times New Roman", "Verdana"});
    widget_ = std::make_unique<VelloraWidget>(host_);
    widget_->resize(447, 389);
    widget_->show();
    // "plain " in the start-up format, "bold" bold Arial at 18 points, centred in its own line.
    widget_->control().SetHTMLCode(
        "plain <b><font face=arial><font size=4>bold</font></font></b>\n<p align=center>"
        "<font size=4>centred");
    widget_->control().connect(&events_);
    QCoreApplication::processEvents();
  }
  ~ToolbarFollowWidgetTest() override { widget_->control().disconnect(&events_); }

  QTextEdit* edit() { return dynamic_cast<QtRichTextBox&>(widget_->control().box()).widget(); }
  Look look(const char* name) {
    return static_cast<GraphicalButton*>(widget_->surface().childWidget(name))->look();
  }
  QString shownText(const char* name) {
    return static_cast<QComboBox*>(widget_->surface().childWidget(name))->currentText();
  }
  // The person's selection, made in the widget as the mouse or the keys make it.
  void selectInWidget(int start, int end) {
    QTextCursor cursor(edit()->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit()->setTextCursor(cursor);
    QCoreApplication::processEvents();
  }

  QtHost host_;
  std::unique_ptr<VelloraWidget> widget_;
  ToolbarEvents events_;
};

TEST_F(ToolbarFollowWidgetTest, ThePropertyIsOffByDefaultAndSetThroughQt) {
  EXPECT_FALSE(widget_->property("toolbarFollowsSelection").toBool());
  selectInWidget(7, 9);
  EXPECT_EQ(look("negrita"), Look::Grey) << "the start value stays";
  ASSERT_TRUE(widget_->setProperty("toolbarFollowsSelection", true));
  EXPECT_TRUE(widget_->toolbarFollowsSelection());
  EXPECT_EQ(look("negrita"), Look::Sunken) << "turning it on shows the selection at once";
}

TEST_F(ToolbarFollowWidgetTest, APersonsSelectionIsShownOnTheButtonsAndLists) {
  widget_->setToolbarFollowsSelection(true);
  const int writesBefore = events_.count;

  selectInWidget(7, 9);  // inside "bold"
  EXPECT_EQ(look("negrita"), Look::Sunken);
  EXPECT_EQ(look("cursiva"), Look::Raised);
  EXPECT_EQ(shownText("fuentes"), "Arial");
  EXPECT_EQ(shownText("tamanos"), "5 (18 pts)") << "18 points: the size the fifth entry applies";
  EXPECT_EQ(look("izquierda"), Look::Sunken);

  selectInWidget(2, 8);  // plain and bold
  EXPECT_EQ(look("negrita"), Look::Grey);
  EXPECT_EQ(shownText("fuentes"), "");
  EXPECT_EQ(shownText("tamanos"), "");

  selectInWidget(12, 14);  // in the centred line
  EXPECT_EQ(look("centrada"), Look::Sunken);
  EXPECT_EQ(look("izquierda"), Look::Raised);
  EXPECT_EQ(look("negrita"), Look::Raised);

  selectInWidget(0, 14);  // both lines
  for (const char* name : {"izquierda", "centrada", "derecha"}) EXPECT_EQ(look(name), Look::Raised);

  EXPECT_EQ(events_.count, writesBefore) << "no toolbar event was raised";
  EXPECT_EQ(widget_->control().box().SelStart(), 0) << "the selection stays the person's";
  EXPECT_EQ(widget_->control().box().SelLength(), 14);
}

// After the quiet showing, a real click still works by the button's rule.
TEST_F(ToolbarFollowWidgetTest, AClickAfterTheShowingFormatsTheSelection) {
  widget_->setToolbarFollowsSelection(true);
  selectInWidget(7, 9);
  auto* bold = static_cast<GraphicalButton*>(widget_->surface().childWidget("negrita"));
  bold->click();
  EXPECT_EQ(look("negrita"), Look::Raised);
  EXPECT_EQ(widget_->control().box().SelBold(), Variant::boolean(false));
  EXPECT_EQ(events_.count, 1);
}

// Ctrl+B formats the selection without a notification of the box: the toolbar shows it once the
// key has been handled.
TEST_F(ToolbarFollowWidgetTest, AFormattingKeyIsShownOnTheNextTurnOfTheEventLoop) {
  widget_->setToolbarFollowsSelection(true);
  selectInWidget(0, 4);  // "plai"
  ASSERT_EQ(look("negrita"), Look::Raised);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier);
  QCoreApplication::sendEvent(edit(), &press);
  QCoreApplication::processEvents();
  ASSERT_EQ(widget_->control().box().SelBold(), Variant::boolean(true));
  EXPECT_EQ(look("negrita"), Look::Sunken);
  EXPECT_EQ(events_.count, 0) << "no toolbar event was raised";
}

}  // namespace
}  // namespace corvane::qt

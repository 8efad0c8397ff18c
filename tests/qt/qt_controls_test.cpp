// The Qt child controls behave as the headless ones do (notifications, errors), and show what
// they hold.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QTextEdit>
#include <memory>

#include "core/error.h"
#include "platform/qt/qt_buttons.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_container.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_picture_box.h"
#include "qt_widget_input.h"
#include "support/raised_error.h"

namespace corvane::qt {
namespace {

using testing::click;
using testing::clickAt;
using testing::screenshot;
using testing::sendMouse;

using corvane::test::errorNumberOf;

// A shown surface of 6000 x 4500 twips (400 x 300 pixels) with a frame for the buttons.
class QtControlsTest : public ::testing::Test {
 protected:
  // The members are built in the order of their declaration: the host makes the container, and the
  // two references then point into it. The reference cast throws std::bad_cast if the host returns
  // something other than a Qt surface. At 15 twips to the pixel, the frame of 6000 x 375 twips
  // measures 400 x 25 pixels.
  QtControlsTest()
      : owned_(host_.createContainer("Test", 6000, 4500)),
        surface_(dynamic_cast<QtContainer&>(*owned_)),
        frame_(surface_.addFrame(ChildSpec{"frame", Place{0, 0, 6000, 375}, ""})) {
    // Qt calls a child visible only when its window is shown, and a hidden widget gets its resize
    // event late, so the surface must be on screen before a test body starts.
    surface_.widget()->show();
  }

  // The handler is set once the button exists, so creating it with a value adds nothing to
  // clicks_. Buttons made here share that one list, which therefore also keeps the order of clicks
  // between them. The name must be new on the surface.
  QtCheckButton& checkButton(const char* name, int16_t value) {
    auto& added =
        surface_.addCheckButton(ChildSpec{name, Place{0, 0, 375, 375}, ""}, value, &frame_);
    auto& button = dynamic_cast<QtCheckButton&>(added);
    button.onClick = [this, &button] { clicks_.push_back(button.Value()); };
    return button;
  }

  QtHost host_;
  std::unique_ptr<Container> owned_;
  QtContainer& surface_;
  Frame& frame_;
  std::vector<int> clicks_;  // what the handlers saw
};

TEST_F(QtControlsTest, TheSurfaceMeasuresTwipsAndRaisesResize) {
  int resizes = 0;
  surface_.onResize = [&] { ++resizes; };
  // The new size in pixels comes back in twips: 300 * 15 = 4500 and 200 * 15 = 3000.
  surface_.widget()->resize(300, 200);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(surface_.ScaleWidth(), 4500);
  EXPECT_EQ(surface_.ScaleHeight(), 3000);
  // A resize by the program takes twips, 1500 / 15 = 100 and 750 / 15 = 50, and raises the event
  // once, as a resize of the widget does.
  surface_.resize(1500, 750);
  EXPECT_EQ(surface_.widget()->size(), QSize(100, 50));
  EXPECT_EQ(resizes, 2);
  // The size is checked before it is applied, so the valid height of 10 doesn't get through beside
  // the bad width.
  EXPECT_EQ(errorNumberOf([&] { surface_.resize(-1, 10); }), 380);
  EXPECT_EQ(surface_.widget()->size(), QSize(100, 50));
}

TEST_F(QtControlsTest, MovePlacesTheWidgetInPixelsAndRejectsNegativeSizes) {
  Control& frame = frame_;
  // The height left out stays at 375 twips, which is 25 pixels.
  frame.Move(150, 300, 1500);
  EXPECT_EQ(frame.place(), (Place{150, 300, 1500, 375}));
  EXPECT_EQ(surface_.childWidget("frame")->geometry(), QRect(10, 20, 100, 25));
  // A refused Move changes nothing: the valid position 0, 0 in the same call must not be applied
  // either.
  EXPECT_EQ(errorNumberOf([&] { frame.Move(0, 0, -15); }), 380);
  EXPECT_EQ(frame.place(), (Place{150, 300, 1500, 375}));
  EXPECT_EQ(errorNumberOf([&] { frame.Move(0, 0, 15, -1); }), 380);
}

TEST_F(QtControlsTest, ChildrenHaveUniqueNamesAndLieOnlyInFramesOrPictureBoxes) {
  // The fixture's own frame already holds this name.
  EXPECT_EQ(errorNumberOf([&] { surface_.addFrame(ChildSpec{"frame", Place{}, ""}); }), 5);
  // A parent is passed as a plain Control, so a button compiles as one and must be refused at run
  // time.
  Control& button = checkButton("bold", 0);
  EXPECT_EQ(errorNumberOf([&] {
              surface_.addCheckButton(ChildSpec{"inner", Place{}, ""}, 0, &button);
            }),
            5);
  EXPECT_EQ(errorNumberOf([&] {
              surface_.addFrame(ChildSpec{"bad", Place{0, 0, -1, 10}, ""});
            }),
            380);
  // The failed call must leave no half-made control that a lookup by name could find.
  EXPECT_EQ(surface_.findChild<Control>("bad"), nullptr);
}

TEST_F(QtControlsTest, VisibleIsTheControlsOwnFlag) {
  Control& inner = checkButton("bold", 0);
  // Hiding the frame hides the button on screen, while the button's own flag stays true.
  // QWidget::isVisible takes the ancestors into account, so the two answers differ here.
  frame_.setVisible(false);
  EXPECT_TRUE(inner.Visible());
  EXPECT_FALSE(surface_.childWidget("bold")->isVisible());
  frame_.setVisible(true);
  EXPECT_TRUE(surface_.childWidget("bold")->isVisible());
  inner.setToolTipText("Negrita");
  EXPECT_EQ(surface_.childWidget("bold")->toolTip(), "Negrita");
}

TEST_F(QtControlsTest, ACheckButtonClickedWithTheMouseFollowsThePlatformRule) {
  QtCheckButton& grey = checkButton("grey", 2);
  QtCheckButton& clear = checkButton("clear", 0);
  click(grey.button());
  click(clear.button());
  click(clear.button());
  // A click turns the grey value 2 into 1. The other button goes from 0 to 1 and back to 0, and
  // each handler call sees the value after the change.
  EXPECT_EQ(clicks_, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(grey.button()->look(), GraphicalButton::Look::Sunken);
  EXPECT_EQ(clear.button()->look(), GraphicalButton::Look::Raised);
}

TEST_F(QtControlsTest, WritingACheckValueNotifiesOnlyAChange) {
  QtCheckButton& button = checkButton("bold", 0);
  // Writing the 0 it already holds is silent, so the list below has just the entry for 2.
  button.setValue(0);
  button.setValue(2);
  EXPECT_EQ(clicks_, (std::vector<int>{2}));
  EXPECT_EQ(button.button()->look(), GraphicalButton::Look::Grey);
  EXPECT_EQ(errorNumberOf([&] { button.setValue(3); }), 380);
  EXPECT_EQ(button.Value(), 2);
  // The starting value is checked as a later write is.
  EXPECT_EQ(errorNumberOf([&] { checkButton("bad", -1); }), 380);
}

TEST_F(QtControlsTest, TheGreyLookDiffersFromTheSetLook) {
  QtCheckButton& grey = checkButton("grey", 2);
  QtCheckButton& set = checkButton("set", 1);
  // Both buttons are created at the same place. Moving one apart keeps its size, as width and
  // height are left out, so the pictures can't differ through their dimensions.
  set.Move(600, 0);
  EXPECT_NE(screenshot(grey.button()), screenshot(set.button()));
}

TEST_F(QtControlsTest, OptionButtonsOfOneParentFormOneGroup) {
  std::vector<std::string> clicked;
  // Passing nullptr as the parent puts the button outside the frame, and so into another group.
  // The handler copies the name pointer, which stays valid because the callers pass string
  // literals.
  auto option = [&](const char* name, bool chosen, Control* parent) -> QtOptionButton& {
    auto& button = dynamic_cast<QtOptionButton&>(
        surface_.addOptionButton(ChildSpec{name, Place{0, 0, 375, 375}, ""}, chosen, parent));
    button.onClick = [&clicked, name] { clicked.push_back(name); };
    return button;
  };
  QtOptionButton& left = option("left", true, &frame_);
  QtOptionButton& right = option("right", false, &frame_);
  QtOptionButton& other = option("other", true, nullptr);
  click(right.button());
  // Clicking the chosen option again notifies again but doesn't clear it.
  click(right.button());
  EXPECT_EQ(clicked, (std::vector<std::string>{"right", "right"}));
  EXPECT_FALSE(left.Value());
  EXPECT_TRUE(right.Value());
  EXPECT_TRUE(other.Value()) << "another parent is another group";
  EXPECT_EQ(left.button()->look(), GraphicalButton::Look::Raised);
  EXPECT_EQ(right.button()->look(), GraphicalButton::Look::Sunken);
  // A write by the program also clears the rest of the group and notifies the button that was set.
  left.setValue(true);
  EXPECT_FALSE(right.Value());
  EXPECT_EQ(clicked.back(), "left");
}

class QtComboBoxTest : public QtControlsTest {
 protected:
  QtComboBoxTest()
      : combo_(dynamic_cast<QtComboBox&>(
            surface_.addComboBox(ChildSpec{"fonts", Place{0, 0, 1500, 315}, ""}, &frame_))) {
    // Two entries differ only in case, so the tests can tell an exact match from a loose one.
    for (const char* item : {"Arial", "Times New Roman", "arial"}) combo_.AddItem(item);
    combo_.onClick = [this] { chosen_.push_back(combo_.ListIndex()); };
  }
  QtComboBox& combo_;
  std::vector<int32_t> chosen_;
};

TEST_F(QtComboBoxTest, ANewListChoosesNothing) {
  EXPECT_EQ(combo_.ListIndex(), -1);
  // A QComboBox normally picks its first entry when items enter an empty list, so the widget has
  // to be kept at -1 to agree with ListIndex.
  EXPECT_EQ(combo_.comboBox()->currentIndex(), -1);
  EXPECT_EQ(combo_.Text(), "");
}

TEST_F(QtComboBoxTest, WritingListIndexOrTextNotifiesAndShowsTheChoice) {
  combo_.setListIndex(1);
  // Writing the same index again still notifies, unlike writing an unchanged check value.
  combo_.setListIndex(1);
  // No entry is spelled this way, so the first match without regard to case wins, index 0. The
  // exact "arial" on the next line gives 2, although entry 0 would match loosely.
  combo_.setText("ARIAL");
  combo_.setText("arial");
  EXPECT_EQ(chosen_, (std::vector<int32_t>{1, 1, 0, 2}));
  EXPECT_EQ(combo_.comboBox()->currentText(), "arial");
  combo_.setText("Verdana");
  EXPECT_EQ(combo_.ListIndex(), -1);
  EXPECT_EQ(combo_.comboBox()->currentIndex(), -1);
  EXPECT_EQ(chosen_.size(), 4u) << "a text no entry has notifies nothing";
}

TEST_F(QtComboBoxTest, IndicesOutsideTheListFail) {
  // The valid entries are 0 to 2. A bad index raises 380 when written but 381 when used to read an
  // entry.
  EXPECT_EQ(errorNumberOf([&] { combo_.setListIndex(3); }), 380);
  EXPECT_EQ(errorNumberOf([&] { combo_.setListIndex(-2); }), 380);
  EXPECT_EQ(errorNumberOf([&] { combo_.List(3); }), 381);
  EXPECT_EQ(combo_.List(1), "Times New Roman");
  EXPECT_TRUE(chosen_.empty());
}

TEST_F(QtComboBoxTest, TheUsersChoiceWithTheKeyboardNotifies) {
  // This write notifies too, hence the 0 before the user's 1 in the expected list.
  combo_.setListIndex(0);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(combo_.comboBox(), &down);
  EXPECT_EQ(chosen_, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(combo_.Text(), "Times New Roman");
}

TEST_F(QtControlsTest, ACommandButtonShowsItsBackColor) {
  auto& button = dynamic_cast<QtCommandButton&>(
      surface_.addCommandButton(ChildSpec{"color", Place{0, 0, 450, 450}, ""}, &frame_));
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  button.setBackColor(0x0000FF);  // red in the low byte
  const QImage shown = screenshot(button.button());
  // The centre pixel lies clear of the button's edges.
  EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(255, 0, 0));
  // One above 0xFFFFFF, the largest colour three bytes can hold; the earlier colour stays.
  EXPECT_EQ(errorNumberOf([&] { button.setBackColor(0x1000000); }), 380);
  EXPECT_EQ(button.BackColor(), 0x0000FF);
  EXPECT_EQ(errorNumberOf([&] { button.setCaptionFont(CaptionFont{"Arial", 0, false}); }), 380);
  click(button.button());
  EXPECT_EQ(clicks, 1);
}

class QtPictureBoxTest : public QtControlsTest {
 protected:
  QtPictureBoxTest()
      : box_(dynamic_cast<QtPictureBox&>(
            surface_.addPictureBox(ChildSpec{"pal", Place{150, 150, 1500, 1500}, ""}))) {
    // The picture takes red in the high byte, while Point returns it in the low one: 0x102030
    // reads back as 0x302010.
    Image picture(4, 3, opaqueRgb(0x102030));
    picture.set(2, 1, opaqueRgb(0xFF0000));
    box_.setPicture(picture);
  }
  QtPictureBox& box_;
};

TEST_F(QtPictureBoxTest, PointReadsThePictureAlsoWhileHidden) {
  // Point must answer from the stored picture, since a hidden widget has nothing on screen to
  // read.
  box_.setVisible(false);
  EXPECT_EQ(box_.Point(2 * 15, 15), 0x0000FF);
  // 44 / 15 and 29 / 15 round down to column 2, row 1, the red pixel.
  EXPECT_EQ(box_.Point(44, 29), 0x0000FF) << "the pixel is 15 twips square";
  EXPECT_EQ(box_.Point(0, 0), 0x302010);
  // 60 twips is column 4, one past the last of the four.
  EXPECT_EQ(box_.Point(4 * 15, 0), -1);
  // Dividing -1 by 15 as integers would give column 0, so negative positions need a check of their
  // own.
  EXPECT_EQ(box_.Point(-1, 0), -1);
}

TEST_F(QtPictureBoxTest, ItShowsThePictureFromItsTopLeftCorner) {
  const QImage shown = screenshot(box_.widget());
  EXPECT_EQ(QColor(shown.pixel(2, 1)), QColor(0xFF, 0, 0));
  EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(0x10, 0x20, 0x30));
}

TEST_F(QtPictureBoxTest, TheMouseIsReportedInTwipsWithItsButton) {
  std::vector<std::array<float, 4>> reports;
  // Button and shift share one number: the right button, 2, with Shift, 1, gives 21.
  auto record = [&](float kind) {
    return [&reports, kind](int16_t button, int16_t shift, float x, float y) {
      reports.push_back({kind, float(button * 10 + shift), x, y});
    };
  };
  box_.onMouseDown = record(0);
  box_.onMouseMove = record(1);
  box_.onMouseUp = record(2);
  QWidget* widget = box_.widget();
  sendMouse(widget, QEvent::MouseButtonPress, QPoint(3, 4), Qt::RightButton, Qt::RightButton,
            Qt::ShiftModifier);
  // A move event names no button of its own, so the 2 reported must come from the buttons held
  // down.
  sendMouse(widget, QEvent::MouseMove, QPoint(5, 6), Qt::NoButton, Qt::RightButton);
  // 200 pixels is beyond the 100-pixel box, and the release is still reported, at 200 * 15 = 3000
  // twips.
  sendMouse(widget, QEvent::MouseButtonRelease, QPoint(200, 7), Qt::RightButton, Qt::NoButton);
  const std::vector<std::array<float, 4>> expected{
      {0, 21, 45, 60}, {1, 20, 75, 90}, {2, 20, 3000, 105}};
  EXPECT_EQ(reports, expected);
}

TEST_F(QtPictureBoxTest, ItLiesAboveSiblingsAddedLaterAndWhenShownAgain) {
  RichTextBox& box = surface_.addRichTextBox(ChildSpec{"rtf", Place{0, 0, 3000, 3000}, ""});
  (void)box;
  // Qt keeps child widgets in stacking order, so the last child is the topmost.
  const auto& children = surface_.widget()->children();
  EXPECT_EQ(children.last(), box_.widget());
  box_.setVisible(false);
  // This puts the text box on top, so showing the picture box again has to raise it.
  surface_.childWidget("rtf")->raise();
  box_.setVisible(true);
  EXPECT_EQ(surface_.widget()->children().last(), box_.widget());
}

TEST_F(QtPictureBoxTest, TheMousePointerIsTheCursorWithItsHotSpot) {
  MousePointer pointer{Image(32, 32, opaqueRgb(0)), 0, 30};
  box_.setMousePointer(pointer);
  const QCursor cursor = box_.widget()->cursor();
  EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursor.hotSpot(), QPoint(0, 30));
  EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
}

}  // namespace
}  // namespace corvane::qt

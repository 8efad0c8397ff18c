// A Vellora on the Qt host, undone as a person undoes: real key events in the box and real
// clicks on the toolbar, then Ctrl+Z and Ctrl+Y.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/qt/qt_rich_text_box.h"
#include "platform/qt/vellora_widget.h"
#include "qt_box_input.h"
#include "qt_widget_input.h"

namespace corvane::qt {
namespace {

// Checks undo and redo through a whole VelloraWidget, with keys sent to its box and clicks on its
// toolbar. The listener is handed over when the widget is made and gathers the code of each key
// press the widget reports, so a test can compare the keys heard as well as the resulting text and
// formatting. Both the listener and the host are declared before the widget, and so outlive it.
class KeyCodes : public VelloraEvents {
 public:
  void OnEditBoxKeyPress(Variant& KeyCode) override { codes.push_back(KeyCode.toInteger()); }
  std::vector<int16_t> codes;
};

class VelloraUndoTest : public ::testing::Test {
 protected:
  VelloraUndoTest() {
    host_.setScreenFonts({"Arial", "Times New Roman", "Verdana"});
    widget_ = std::make_unique<VelloraWidget>(host_, &events_);
    widget_->resize(447, 389);
    widget_->show();
    QCoreApplication::processEvents();
  }
  Vellora& editor() { return widget_->control(); }
  RichTextBox& box() { return editor().box(); }
  QWidget* boxWidget() { return widget_->surface().childWidget("rtf"); }
  void type(std::u32string_view text) {
    for (char32_t c : text) testing::typeCharacter(boxWidget(), c);
  }
  void ctrl(char32_t letter, bool shift = false) {
    testing::pressControlKey(boxWidget(), letter, shift);
    // Lets work queued by the key finish before the test reads the box.
    QCoreApplication::processEvents();
  }

  QtHost host_;
  KeyCodes events_;
  std::unique_ptr<VelloraWidget> widget_;
};

TEST_F(VelloraUndoTest, TypeBoldUndoRedo) {
  type(U"Hello world");
  ctrl(U'A');
  ctrl(U'B');
  EXPECT_EQ(box().SelBold(), Variant::boolean(true));
  // The first undo takes back the bold, the second the last typed word. Ctrl+Y then restores the
  // word and Ctrl+Shift+Z the bold.
  ctrl(U'Z');
  EXPECT_EQ(box().SelBold(), Variant::boolean(false));
  ctrl(U'Z');
  EXPECT_EQ(box().Text(), "Hello ");
  ctrl(U'Y');
  ctrl(U'Z', true);
  EXPECT_EQ(box().Text(), "Hello world");
  editor().SelectText(Variant(int32_t{0}), Variant(int32_t{5}));
  EXPECT_EQ(box().SelBold(), Variant::boolean(true));
  // The host hears each key's code, as the box's KeyPress gives it.
  const std::vector<int16_t> commands(events_.codes.end() - 6, events_.codes.end());
  // Each code is the letter's place in the alphabet, A = 1 to Z = 26, and Shift does not change
  // it. The typed text comes earlier in the list, so only the last six are compared.
  EXPECT_EQ(commands, (std::vector<int16_t>{1, 2, 26, 26, 25, 26}));
}

TEST_F(VelloraUndoTest, AToolbarClickUndoesAsOneStep) {
  editor().SetPlainText(Variant("abc"));
  editor().SelectText(Variant(int32_t{0}), Variant(int32_t{3}));
  testing::click(widget_->surface().childWidget("cursiva"));
  ASSERT_EQ(box().SelItalic(), Variant::boolean(true));
  ctrl(U'Z');
  EXPECT_EQ(box().SelItalic(), Variant::boolean(false));
  // Setting the text was a step of its own, while selecting was not: two undos empty the box and
  // the history.
  ctrl(U'Z');
  EXPECT_EQ(box().Text(), "");
  EXPECT_FALSE(box().CanUndo());
}

}  // namespace
}  // namespace corvane::qt

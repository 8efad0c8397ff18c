// An export in a shown editor: the walk leaves the view where the person had it, and a
// KeptView gives back their selection (with its anchor side) and scroll position afterwards,
// also after a cancel; the box's own selection after the export stays the walk's.
#include "platform/qt/kept_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextEdit>
#include <string>

#include "platform/qt/vellora_widget.h"

namespace corvane::qt {
namespace {

class ExportInAShownEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    host.setYieldInterval(std::chrono::milliseconds(0));  // the widget gets every turn
    widget.resize(450, 300);
    widget.show();
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\n";
    widget.control().SetPlainText(Variant(text));
    QCoreApplication::processEvents();
    edit = static_cast<QTextEdit*>(widget.surface().childWidget("rtf"));
    // The person selects lines 100 to 102 from right to left and scrolls elsewhere.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum() / 3);
    top = edit->verticalScrollBar()->value();
    QCoreApplication::processEvents();
  }
  RichTextBox& box() { return widget.control().box(); }

  QtHost host;
  VelloraWidget widget{host};
  QTextEdit* edit = nullptr;
  const int anchor = 1030, caret = 1001;
  int top = 0;
};

TEST_F(ExportInAShownEditor, TheWalkNeverScrollsAndTheViewComesBackAfterIt) {
  ASSERT_GT(top, 0);
  int scrolledYields = 0;
  host.setYieldHook([&] {
    if (edit->verticalScrollBar()->value() != top) ++scrolledYields;
  });
  Variant html;
  {
    KeptView kept(box());
    html = widget.control().GetHTMLCode();
    EXPECT_EQ(box().SelStart(), box().TextLength()) << "the export leaves the caret at the end";
  }
  host.setYieldHook(nullptr);
  EXPECT_FALSE(html.isEmpty());
  EXPECT_EQ(scrolledYields, 0);
  EXPECT_EQ(box().SelStart(), caret);
  EXPECT_EQ(box().SelLength(), anchor - caret);
  EXPECT_EQ(edit->textCursor().anchor(), anchor);
  EXPECT_EQ(edit->textCursor().position(), caret);
  QCoreApplication::processEvents();
  EXPECT_EQ(edit->verticalScrollBar()->value(), top);
}

TEST_F(ExportInAShownEditor, ACancelledExportGivesTheViewBackToo) {
  struct CancelAt : VelloraEvents {
    Vellora& editor;
    explicit CancelAt(Vellora& e) : editor(e) {}
    void RTF2HTMLProgress(Variant&, Variant& Actual) override {
      if (Actual.toLong() == 1500) editor.CancelConversion();
    }
  } cancel(widget.control());
  widget.control().connect(&cancel);
  Variant html("not yet");
  {
    KeptView kept(box());
    html = widget.control().GetHTMLCode();
    EXPECT_EQ(box().SelStart(), 1500) << "the cancelled walk's character stays selected";
  }
  widget.control().disconnect(&cancel);
  widget.control().CancelC = 0;
  EXPECT_TRUE(html.isEmpty());
  EXPECT_EQ(box().SelStart(), caret);
  EXPECT_EQ(edit->textCursor().anchor(), anchor);
  QCoreApplication::processEvents();
  EXPECT_EQ(edit->verticalScrollBar()->value(), top);
}

}  // namespace
}  // namespace corvane::qt

// An HTMLTextBox on the Qt host: the box fills the widget and the code is painted.
#include "platform/qt/html_text_box_widget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace corvane::qt {
namespace {

TEST(HTMLTextBoxWidget, TheBoxFillsTheWidgetAfterEveryResize) {
  HTMLTextBoxWidget widget;
  widget.resize(300, 200);
  widget.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(widget.surface().childWidget("rtf")->geometry(), QRect(0, 0, 300, 200));
  widget.resize(200, 100);
  EXPECT_EQ(widget.control().box().place(), (Place{0, 0, 3000, 1500}));
}

TEST(HTMLTextBoxWidget, SetHTMLCodePaintsTheTagsInTheTagColour) {
  QtHost host;
  host.setYieldInterval(std::chrono::milliseconds(0));
  HTMLTextBoxWidget widget(host);
  HTMLTextBox& source = widget.control();
  source.SetTagColor();
  source.SetHTMLCode("<b>bold</b>");
  EXPECT_GT(host.yieldCount(), 0) << "the pass yields";
  RichTextBox& box = source.box();
  // "<" up to the character before ">" in the tag style, the rest in the text style.
  box.setSelStart(0);
  box.setSelLength(2);
  EXPECT_EQ(box.SelColor().toText("."), "255");
  box.setSelStart(2);
  box.setSelLength(5);
  EXPECT_EQ(box.SelColor().toText("."), "0");
  EXPECT_EQ(source.GetHTMLCode(), "<b>bold</b>");
}

}  // namespace
}  // namespace corvane::qt

// Format writes to one-character selections on the Qt box: they wait, in the box, until
// anything needs the document's own formats, and read the same as the headless box's at every
// step; and the widget during a program's walk of one-character selections (a paint pass): the
// document is left alone and the view neither follows the walk nor scrolls.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdint>
#include <string>

#include "core/error.h"
#include "core/html_import.h"
#include "platform/headless/headless_rich_text_box.h"
#include "platform/qt/html_text_box_widget.h"
#include "platform/qt/qt_rich_text_box.h"

namespace corvane::qt {
namespace {

std::string shown(const Variant& value) {
  return value.isNull() ? "Null" : value.toText();
}

// Every read of a selection that the conversions and the controls make, as one text.
std::string reads(RichTextBox& box, int32_t start, int32_t length) {
  box.setSelStart(start);
  box.setSelLength(length);
  return "\"" + box.SelText() + "\" " + shown(box.SelBold()) + " " + shown(box.SelItalic()) + " " +
         shown(box.SelFontName()) + " " + shown(box.SelFontSize()) + " " + shown(box.SelColor()) +
         " " + shown(box.SelProtected());
}

// One step of a mixed sequence: mostly a write to one character, walking right as a paint pass
// does and sometimes back; now and then a read of a longer selection, an insertion, a deletion
// or a write to a longer selection. The error number of a refused step (0 for none).
int step(RichTextBox& box, uint32_t r, int i) {
  const int32_t length = box.TextLength();
  const int32_t at = (i % 7 == 6) ? static_cast<int32_t>(r % length) : (i / 2) % length;
  try {
    switch (r % 23) {
      case 0:
        box.setSelStart(at);
        box.setSelText("x\ny");
        break;
      case 1:
        box.setSelStart(at);
        box.setSelLength(2);
        box.setSelText("");
        break;
      case 2:
        box.setSelStart(at);
        box.setSelLength(5);
        box.setSelItalic(Variant::boolean(true));
        break;
      case 3:
        box.setSelStart(at);
        box.setSelLength(1);
        box.setSelProtected(Variant::boolean(r % 2 == 0));
        break;
      default:
        box.setSelStart(at);
        box.setSelLength(1);
        box.setSelColor(Variant(static_cast<int32_t>(r % 3 == 0 ? 255 : 0)));
        box.setSelBold(Variant::boolean(r % 5 == 0));
        box.setSelFontName(Variant(r % 4 == 0 ? "Courier New" : "Arial"));
        box.setSelFontSize(Variant(static_cast<int16_t>(r % 2 == 0 ? 10 : 12)));
        break;
    }
  } catch (const Error& error) {
    return error.number();
  }
  return 0;
}

TEST(QtBoxFormatWrites, ReadAsTheHeadlessBoxAtEveryStepAndReachTheDocument) {
  QtRichTextBox box;
  headless::HeadlessRichTextBox reference;
  const std::string text = "<p class=\"a\">one <b>two</b>\nthree \xF0\x9F\x98\x80 four</p>";
  box.setText(text);
  reference.setText(text);
  uint32_t r = 12345;
  for (int i = 0; i < 1500; ++i) {
    r = r * 1103515245u + 12345u;
    const uint32_t pick = r >> 8;
    ASSERT_EQ(step(box, pick, i), step(reference, pick, i)) << "step " << i;
    const int32_t start = static_cast<int32_t>(pick % box.TextLength());

    const int32_t length = 1 + static_cast<int32_t>(pick % 3);
    ASSERT_EQ(reads(box, start, length), reads(reference, start, length)) << "step " << i;
    if (i % 50 == 49) {
      // What the document holds, as the widget draws it and a file saves it.
      ASSERT_EQ(box.styledText(), reference.styledText()) << "step " << i;
    }
  }
  EXPECT_EQ(box.Text(), reference.Text());
  EXPECT_EQ(box.styledText(), reference.styledText());
}

TEST(QtBoxFormatWrites, APendingProtectionGuardsTheCharacterAgainstTheUser) {
  QtRichTextBox box;
  box.setText("abc");
  box.setSelStart(1);
  box.setSelLength(1);
  box.setSelProtected(Variant::boolean(true));
  box.setSelStart(1);
  box.setSelLength(1);
  box.userType(U'z');  // over the selected protected character
  box.userDeleteForward();
  EXPECT_EQ(box.Text(), "abc");
  EXPECT_TRUE(box.rangeIsProtected(0, 2));
  EXPECT_THROW(box.setSelText("q"), Error);
}

TEST(QtBoxFormatWrites, AnImportWritesItsRunsIntoTheDocumentInOneEdit) {
  std::string html;
  for (int i = 0; i < 300; ++i)
    html += (i % 2 ? "<b>bold " : "</b><font color=#FF0000>red ") + std::to_string(i) + " ";
  html += "<br>second <i>line</i>";
  QtRichTextBox box;
  headless::HeadlessRichTextBox reference;
  int changes = 0;
  QObject context;
  QObject::connect(box.widget()->document(), &QTextDocument::contentsChange, &context,
                   [&changes](int, int, int) { ++changes; });
  SetHTMLCode(box, html);
  SetHTMLCode(reference, html);
  EXPECT_LE(changes, 2) << "the emptying, then nothing until the runs are needed";
  EXPECT_EQ(box.Text(), reference.Text());
  EXPECT_EQ(box.styledText(), reference.styledText());
  EXPECT_LE(changes, 3) << "the runs go in as one edit";
}

// The source box's widget on the Qt host, shown, with code long enough for the pass to yield
// many times.
class ShownSourceBox : public ::testing::Test {
 protected:
  void SetUp() override {
    // Turns far enough apart that even a loaded machine walks many positions between two.
    host.setYieldInterval(std::chrono::milliseconds(30));
    widget.resize(400, 120);
    widget.show();
    HTMLTextBox& source = widget.control();
    source.SetTagColor(Variant(int32_t{255}));
    for (int i = 0; i < 1500; ++i) code += "<td align=\"right\">" + std::to_string(i) + "</td>\n";
    box().setText(code);
    QCoreApplication::processEvents();
    // Held here: asking the box for its widget writes what waits into the document.
    edit_ = static_cast<QTextEdit*>(widget.surface().childWidget("rtf"));
  }
  QTextEdit* edit() { return edit_; }
  QtRichTextBox& box() { return static_cast<QtRichTextBox&>(widget.control().box()); }
  int redCharacters() {
    int red = 0;
    for (QTextBlock block = edit()->document()->begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().foreground().color() == QColor(255, 0, 0))
          red += it.fragment().length();
    return red;
  }

  QtHost host;
  HTMLTextBoxWidget widget{host};
  std::string code;
  QTextEdit* edit_ = nullptr;
};

TEST_F(ShownSourceBox, APaintPassLeavesTheDocumentAndTheViewAloneUntilItsEnd) {
  QTextDocument* document = edit()->document();
  int changes = 0;
  QObject context;
  QObject::connect(document, &QTextDocument::contentsChange, &context,
                   [&changes](int, int, int) { ++changes; });
  const int top = edit()->verticalScrollBar()->value();
  int walkYields = 0, cursorMoves = 0, changesBeforeWalk = -1, changesAtLastYield = -1;
  int shownPosition = edit()->textCursor().position();
  host.setYieldHook([&] {
    if (host.yieldCount() < 64) return;  // the first turns come before the walk is seen
    if (changesBeforeWalk < 0) changesBeforeWalk = changes;
    changesAtLastYield = changes;
    ++walkYields;
    if (edit()->textCursor().position() != shownPosition) ++cursorMoves;
    shownPosition = edit()->textCursor().position();
  });
  widget.control().PaintCode();
  host.setYieldHook(nullptr);
  ASSERT_GT(host.processCount(), 2) << "the pass must yield to the event loop a few times";
  EXPECT_EQ(changesAtLastYield, changesBeforeWalk) << "no document edit during the walk";
  EXPECT_LE(cursorMoves, 1) << "the widget does not follow the walk";
  QCoreApplication::processEvents();  // the turn after the pass
  EXPECT_EQ(changes, changesBeforeWalk + 1) << "the formats go in as one edit";
  EXPECT_EQ(redCharacters(), 1500 * 21);  // "<td align="right"" and "</td"
  EXPECT_EQ(edit()->textCursor().position(), box().TextLength()) << "the caret at the end";
  EXPECT_EQ(edit()->verticalScrollBar()->value(), top) << "the view stays where it was";
  EXPECT_GT(walkYields, 0);
}

TEST_F(ShownSourceBox, AProgramSelectionKeepsTheViewAndAFoundMatchIsShown) {
  QScrollBar* vertical = edit()->verticalScrollBar();
  ASSERT_GT(vertical->maximum(), 0);
  box().setSelStart(box().TextLength());
  QCoreApplication::processEvents();
  EXPECT_EQ(vertical->value(), 0);
  EXPECT_EQ(edit()->textCursor().position(), box().TextLength());
  EXPECT_GT(box().Find("1499", Variant(0), Variant(box().TextLength())), 0);
  QCoreApplication::processEvents();
  EXPECT_GT(vertical->value(), 0) << "the match scrolled into view";
}

}  // namespace
}  // namespace corvane::qt

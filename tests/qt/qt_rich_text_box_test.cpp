// What the Qt box must get right beyond the shared contract: code points over a UTF-16
// document, protection against real key events, bullets as lists, PDF printing, rich text files,
// the widget's view of the selection, and conversions that agree with the headless box.
#include <gtest/gtest.h>

#include <QDrag>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/generated_document.h"
#include "core/error.h"
#include "core/html_export.h"
#include "core/html_import.h"
#include "core/utf8.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"
#include "platform/qt/qt_rich_text_box.h"
#include "support/temp_folder.h"
#include "tests/qt/qt_box_input.h"

namespace corvane::qt {
namespace {

using namespace corvane::qt::testing;

using corvane::test::TempFolder;

class Recorder : public RichTextBoxListener {
 public:
  void Change() override { ++changes; }
  void SelChange() override { ++selChanges; }
  void MouseDown(int16_t button, int16_t shift, float& x, float& y) override {
    downButton = button, downShift = shift, downX = x, downY = y;
  }
  int changes = 0, selChanges = 0;
  int16_t downButton = -1, downShift = -1;
  float downX = -1, downY = -1;
};

class QtBoxTest : public ::testing::Test {
 protected:
  void select(int32_t start, int32_t length) {
    box.setSelStart(start);
    box.setSelLength(length);
  }
  QTextDocument& document() { return *box.widget()->document(); }

  QtRichTextBox box;
};

// --- positions over UTF-16

TEST_F(QtBoxTest, CharactersAboveTheBmpAreOnePosition) {
  box.setText(
      "a\xF0\x9F\x98\x80"
      "b\r\nc");  // a, U+1F600, b, line end, c
  EXPECT_EQ(box.TextLength(), 5);
  EXPECT_EQ(document().characterCount() - 1, 6);  // the document counts UTF-16 units
  EXPECT_EQ(box.CharAt(1), U'\U0001F600');
  EXPECT_EQ(box.CharAt(2), U'b');
  EXPECT_EQ(box.CharAt(3), U'\n');
  select(1, 1);
  EXPECT_EQ(box.SelText(), "\xF0\x9F\x98\x80");
  select(2, 1);
  box.setSelBold(Variant::boolean(true));
  select(1, 1);
  EXPECT_EQ(box.SelBold(), Variant::boolean(false));
  select(2, 1);
  EXPECT_EQ(box.SelBold(), Variant::boolean(true));
  EXPECT_EQ(box.Text(),
            "a\xF0\x9F\x98\x80"
            "b\nc");
}

TEST_F(QtBoxTest, PositionsFollowEditsBeforeAndAfterSurrogatePairs) {
  box.setText("xy");
  select(1, 0);
  box.setSelText("\xF0\x9F\x98\x80\xF0\x9F\x8E\x89");  // two pairs between x and y
  EXPECT_EQ(box.SelStart(), 3);
  EXPECT_EQ(box.CharAt(3), U'y');
  select(0, 0);
  box.setSelText("\xF0\x9F\x90\x8D");
  EXPECT_EQ(box.TextLength(), 5);
  EXPECT_EQ(box.CharAt(4), U'y');
  select(2, 2);  // the two emoji after the x
  box.setSelText("-");
  EXPECT_EQ(box.Text(),
            "\xF0\x9F\x90\x8D"
            "x-y");
  EXPECT_EQ(box.TextLength(), 4);
  EXPECT_EQ(box.Find("Y", Variant(int32_t{0}), Variant(int32_t{4})), 3);
}

TEST_F(QtBoxTest, EditsMadeThroughTheWidgetKeepPositionsAndNotify) {
  Recorder recorder;
  box.setListener(&recorder);
  box.setText("ab");
  recorder.changes = 0;
  QTextCursor cursor(&document());
  cursor.setPosition(1);
  cursor.insertText(QString::fromUcs4(U"\U0001F600", 1));  // as an input method would
  EXPECT_EQ(box.TextLength(), 3);
  EXPECT_EQ(box.CharAt(2), U'b');
  EXPECT_EQ(recorder.changes, 1);
  box.setListener(nullptr);
}

TEST_F(QtBoxTest, TheWidgetShowsTheSelectionInUtf16AndReportsTheUsersInCodePoints) {
  Recorder recorder;
  box.setText(
      "\xF0\x9F\x98\x80"
      "abc");
  box.setListener(&recorder);
  select(1, 2);
  QCoreApplication::processEvents();
  QTextCursor shown = box.widget()->textCursor();
  EXPECT_EQ(shown.selectionStart(), 2);
  EXPECT_EQ(shown.selectionEnd(), 4);
  recorder.selChanges = 0;
  sendKey(box.widget(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(box.SelStart(), 1);
  EXPECT_EQ(box.SelLength(), 3);
  EXPECT_EQ(recorder.selChanges, 1);
  box.setListener(nullptr);
}

// --- protection against real input

TEST_F(QtBoxTest, ProtectedTextResistsKeysCutPasteAndDeleteWords) {
  Recorder recorder;
  box.setText("ab cd ef");
  select(3, 2);
  box.setSelProtected(Variant::boolean(true));
  box.setListener(&recorder);
  QWidget* w = box.widget();
  select(3, 2);
  typeCharacter(w, U'x');
  sendKey(w, Qt::Key_X, Qt::ControlModifier);  // cut
  pasteText(w, "pasted");
  sendKey(w, Qt::Key_Delete);
  select(4, 0);  // inside the protected word
  typeCharacter(w, U'y');
  typeCharacter(w, U'\r');
  select(5, 0);                                        // right after it
  sendKey(w, Qt::Key_Backspace, Qt::ControlModifier);  // delete the word before
  typeCharacter(w, U'\b');
  EXPECT_EQ(box.Text(), "ab cd ef");
  EXPECT_EQ(recorder.changes, 0);
  select(0, 2);
  typeCharacter(w, U'Z');  // unprotected text stays editable
  EXPECT_EQ(box.Text(), "Z cd ef");
  box.setListener(nullptr);
}

// The drags a widget starts: QTextEdit makes each one a child of its viewport.
class DragCatcher : public QObject {
 public:
  explicit DragCatcher(QWidget* viewport) { viewport->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded) last = static_cast<QChildEvent*>(event)->child();
    return false;
  }
  QPointer<QObject> last;
};

// What a drag of the selection [start, start + length) offers when a person starts it: a press
// on the selected text and a move of more than the drag distance.
Qt::DropActions dragActions(QtRichTextBox& box, int32_t start, int32_t length) {
  box.setSelStart(start);
  box.setSelLength(length);
  QCoreApplication::processEvents();  // the widget shows the selection
  QTextEdit* edit = box.widget();
  QTextCursor inside(edit->document());
  inside.setPosition(start + length / 2);
  const QPoint from = edit->cursorRect(inside).center();
  const QPoint to = from + QPoint(3 * QApplication::startDragDistance(), 0);
  DragCatcher catcher(edit->viewport());
  sendMouse(edit, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  sendMouse(edit, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  const auto* drag = qobject_cast<QDrag*>(catcher.last.data());
  const Qt::DropActions actions = drag ? drag->supportedActions() : Qt::DropActions();
  sendMouse(edit, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  QCoreApplication::processEvents();
  return actions;
}

// Dropped in another program, a moved text is deleted here: protected text may only be copied.
TEST_F(QtBoxTest, ADragOfProtectedTextOffersToCopyItOnly) {
  box.setText("free locked free");
  select(5, 6);
  box.setSelProtected(Variant::boolean(true));
  box.widget()->resize(400, 200);
  box.widget()->show();
  EXPECT_EQ(dragActions(box, 0, 4), Qt::CopyAction | Qt::MoveAction);
  EXPECT_EQ(dragActions(box, 5, 6), Qt::DropActions(Qt::CopyAction));
  EXPECT_EQ(dragActions(box, 2, 6), Qt::DropActions(Qt::CopyAction));
  // The box is editable again once the drag has begun.
  select(0, 0);
  typeCharacter(box.widget(), U'x');
  EXPECT_EQ(box.Text(), "xfree locked free");
}

TEST_F(QtBoxTest, PasteInsertsPlainTextInTheInsertionFormat) {
  box.setText("ab");
  select(0, 1);
  box.setSelBold(Variant::boolean(true));
  select(1, 0);
  pasteText(box.widget(), "x\r\ny");
  EXPECT_EQ(box.Text(), "ax\nyb");
  EXPECT_EQ(box.SelStart(), 4);
  select(1, 3);
  EXPECT_EQ(box.SelBold(), Variant::boolean(true));
}

// --- bullets and alignment in the document

TEST_F(QtBoxTest, BulletsAreOneDiscListAndAlignmentIsTheBlocks) {
  box.setText("one\ntwo\nthree");
  select(0, 5);
  box.setSelBullet(Variant::boolean(true));
  box.setSelAlignment(Variant(int32_t{kAlignCenter}));
  const QTextBlock first = document().begin();
  const QTextBlock second = first.next();
  const QTextBlock third = second.next();
  ASSERT_NE(first.textList(), nullptr);
  EXPECT_EQ(first.textList(), second.textList());
  EXPECT_EQ(first.textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(third.textList(), nullptr);
  EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  select(4, 0);
  box.setSelBullet(Variant::boolean(false));
  EXPECT_EQ(document().begin().next().textList(), nullptr);
  EXPECT_NE(document().begin().textList(), nullptr);
}

TEST_F(QtBoxTest, EnterInABulletContinuesTheList) {
  box.setText("item");
  box.setSelBullet(Variant::boolean(true));
  box.setSelStart(4);
  typeCharacter(box.widget(), U'\r');
  typeCharacter(box.widget(), U'n');
  select(5, 1);
  EXPECT_EQ(box.SelBullet(), Variant::boolean(true));
  EXPECT_EQ(document().begin().textList(), document().begin().next().textList());
}

// --- layout during long program edits

TEST_F(QtBoxTest, AShownBoxLaysOutAgainWhenTheEventLoopRunsAfterManyProgramEdits) {
  box.widget()->resize(300, 200);
  box.widget()->show();
  QCoreApplication::processEvents();
  EXPECT_GT(document().pageSize().width(), 0);  // laid out while shown
  // Insertions before the end, which are document edits each (appends wait and go in as one).
  for (int i = 0; i < 200; ++i) {
    box.setSelStart(0);
    box.setSelText(i % 20 == 19 ? "\r" : "w");
  }
  EXPECT_EQ(document().pageSize(), QSizeF(0, 0));  // paused for the burst of edits
  QCoreApplication::processEvents();
  EXPECT_EQ(document().pageSize().width(), box.widget()->viewport()->width());
  EXPECT_EQ(box.TextLength(), 200);
  EXPECT_EQ(box.widget()->textCursor().position(), 1);  // the caret shown where the box has it
  box.widget()->hide();
}

// --- mouse

TEST_F(QtBoxTest, MouseEventsCarryTwipsRelativeToTheBox) {
  Recorder recorder;
  box.setListener(&recorder);
  const QPoint point(10, 20);
  sendMouse(box.widget(), QEvent::MouseButtonPress, point, Qt::RightButton, Qt::RightButton);
  const QPoint inBox = box.widget()->viewport()->mapTo(box.widget(), point);
  EXPECT_EQ(recorder.downButton, 2);
  EXPECT_EQ(recorder.downShift, 0);
  EXPECT_FLOAT_EQ(recorder.downX, float(inBox.x() * 15));
  EXPECT_FLOAT_EQ(recorder.downY, float(inBox.y() * 15));
  box.setListener(nullptr);
}

TEST_F(QtBoxTest, MovePlacesTheWidgetInPixels) {
  box.Move(150, 300, 1500, 750);
  EXPECT_EQ(box.widget()->geometry(), QRect(10, 20, 100, 50));
}

// --- printing

bool havePdfToText() {
  return std::system("command -v pdftotext >/dev/null 2>&1") == 0;
}

std::string pdfText(const std::string& path) {
  const std::string command = "pdftotext -q '" + path + "' -";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

TEST_F(QtBoxTest, SelPrintWritesTheSelectionAsAPdfFile) {
  TempFolder folder;
  const std::string path = folder.file("printed.pdf");
  box.setPrintTarget([&](int32_t device) -> std::optional<QString> {
    if (device != 7) return std::nullopt;
    return QString::fromStdString(path);
  });
  box.setText("Hello printed world");
  select(6, 7);
  box.SelPrint(7);
  ASSERT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".printing"));
  if (!havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string text = pdfText(path);
  EXPECT_NE(text.find("printed"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hello"), std::string::npos) << text;
}

TEST_F(QtBoxTest, SelPrintFailsForUnknownDevicesAndMissingFolders) {
  TempFolder folder;
  box.setText("text");
  try {
    box.SelPrint(3);
    ADD_FAILURE() << "no error without a print target";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 5);
  }
  box.setPrintTarget([&](int32_t) -> std::optional<QString> {
    return QString::fromStdString(folder.file("no/such/out.pdf"));
  });
  try {
    box.SelPrint(1);
    ADD_FAILURE() << "no error for a missing folder";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 76) << e.what();
  }
}

// --- rich text files and agreement with the headless box

richtext::StyledText sampleDocument() {
  richtext::StyledText doc = bench::generatedDocument(3000);
  doc.paragraphs[1].runs[0].text += U"\U0001F600 ü";
  doc.paragraphs[2].runs[1].format.protectedText = true;
  return doc;
}

TEST_F(QtBoxTest, SavedFileLoadsIntoBothBoxesAlike) {
  TempFolder folder;
  box.setStyledText(sampleDocument());
  box.SaveFile(folder.file("doc.rtf"));
  QtRichTextBox loaded;
  loaded.LoadFile(folder.file("doc.rtf"));
  headless::HeadlessRichTextBox reference;
  reference.LoadFile(folder.file("doc.rtf"));
  EXPECT_EQ(loaded.styledText(), reference.styledText());
  EXPECT_EQ(loaded.Text(), box.Text());
  EXPECT_EQ(loaded.SelStart(), 0);
}

TEST_F(QtBoxTest, StyledTextRoundTripsThroughTheDocument) {
  const richtext::StyledText doc = sampleDocument();
  box.setStyledText(doc);
  headless::HeadlessRichTextBox reference;
  reference.setStyledText(doc);
  EXPECT_EQ(box.styledText(), reference.styledText());
  select(100, 250);
  reference.select(100, 250);
  EXPECT_EQ(box.SelRTF(), reference.SelRTF());
}

class SilentEvents : public ExportEvents {
 public:
  void RTF2HTMLStart(Variant&) override {}
  void OnDiskAccess(Variant&, Variant&, Variant&) override {}
  void RTF2HTMLProgress(Variant&, Variant&) override {}
  void RTF2HTMLEnd(Variant&) override {}
};

// Appends as the import makes them, one character and its format at a time, with the reads a
// host may make in between; the Qt box keeps the appended text out of its document meanwhile.
void appendFormatted(RichTextBox& box, char32_t c, int i) {
  std::string character;
  utf8::append(character, c);
  box.setSelStart(box.TextLength());
  box.setSelLength(0);
  box.setSelText(character);
  box.setSelStart(box.TextLength() - 1);
  box.setSelLength(1);
  box.setSelBold(Variant::boolean(i / 3 % 2 == 0));
  box.setSelItalic(Variant::boolean(i / 5 % 2 == 1));
  box.setSelFontName(Variant(i / 7 % 2 == 0 ? "Arial" : "Courier New"));
  box.setSelFontSize(Variant(i / 4 % 2 == 0 ? 10.0f : 14.5f));
  box.setSelAlignment(Variant(int32_t{i / 9 % 3}));
  box.setSelColor(Variant(int32_t{i / 6 % 2 == 0 ? 0 : 255}));
}

std::string readsBetweenAppends(RichTextBox& box, int i) {
  const int32_t length = box.TextLength();
  std::string reads = std::to_string(length) + " " + std::to_string(box.CharAt(length - 1)) +
                      " \"" + box.SelText() + "\"";
  box.setSelStart(length);  // the caret after the text: its insertion format
  reads += " " + box.SelBold().toText() + " " + box.SelFontName().toText() + " " +
           box.SelFontSize().toText() + " " + box.SelColor().toText();
  if (i % 10 == 9) reads += " " + box.SelAlignment().toText() + " " + box.Text();
  return reads;
}

TEST_F(QtBoxTest, AppendedTextReadsAsTheHeadlessBoxBetweenTheAppends) {
  headless::HeadlessRichTextBox reference;
  box.setText("start\n");
  reference.setText("start\n");
  const std::u32string text = U"ab\ncd\U0001F600 e\tf\n\ngh\u00E9ij\nklmnopqrstuvwxyz";
  for (size_t i = 0; i < text.size(); ++i) {
    const int n = static_cast<int>(i);
    appendFormatted(box, text[i], n);
    appendFormatted(reference, text[i], n);
    EXPECT_EQ(readsBetweenAppends(box, n), readsBetweenAppends(reference, n)) << "append " << i;
  }
  EXPECT_EQ(box.styledText(), reference.styledText());
}

// The document, and the widget, get the appended text on the event loop's next turn, in one
// edit, as the document keeps it.
TEST_F(QtBoxTest, AppendedTextReachesTheDocumentOnTheNextTurn) {
  QTextDocument* shown = box.widget()->document();
  int changes = 0;
  QObject::connect(shown, &QTextDocument::contentsChange, [&changes](int, int, int) { ++changes; });
  for (const char* c : {"a", "b", "\xE2\x80\xA9", "c"}) {  // U+2029 would be a block boundary
    box.setSelStart(box.TextLength());
    box.setSelText(c);
  }
  EXPECT_EQ(shown->characterCount(), 1);  // just the end of the empty document
  EXPECT_EQ(box.CharAt(2), U'\uFFFD');
  QCoreApplication::processEvents();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(shown->toPlainText(), QString::fromUtf8("ab\xEF\xBF\xBD"
                                                    "c"));
  EXPECT_EQ(box.Text(),
            "ab\xEF\xBF\xBD"
            "c");
}

TEST_F(QtBoxTest, ExportAndImportGiveWhatTheyGiveOnTheHeadlessBox) {
  headless::HeadlessHost host;
  SilentEvents events;
  headless::HeadlessRichTextBox reference;
  box.setStyledText(sampleDocument());
  reference.setStyledText(sampleDocument());
  ExportContext onQt{box, host, events, [] { return false; }};
  ExportContext onHeadless{reference, host, events, [] { return false; }};
  const Variant html = GetHTMLCode(onHeadless);
  EXPECT_EQ(GetHTMLCode(onQt), html);

  QtRichTextBox imported;
  headless::HeadlessRichTextBox importedReference;
  SetHTMLCode(imported, html.stringValue());
  SetHTMLCode(importedReference, html.stringValue());
  EXPECT_EQ(imported.styledText(), importedReference.styledText());
}

}  // namespace
}  // namespace corvane::qt

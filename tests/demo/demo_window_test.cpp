// The demo's window offscreen: its file commands, the questions and error boxes it shows, the
// Edit menu, the tool tips and the sizes that keep the toolbar row and the palette whole.
// Dialogs are answered by a DialogAnswerer, as a person would press one of their buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "edit_menu.h"
#include "file_commands.h"
#include "html_commands.h"
#include "main_window.h"
#include "platform/qt/qt_rich_text_box.h"
#include "platform/qt/qt_units.h"
#include "support/temp_folder.h"

namespace corvane::demo {
namespace {

using test::TempFolder;

// Takes its own copy, so the caller's caption stays as it was. Each '&' goes, so "Cu&t" and "&Cut"
// both compare equal to "Cut".
QString withoutMnemonic(QString text) {
  return text.remove('&');
}

// Answers every modal dialog that opens while it lives: notes what the dialog said and presses
// the button with the given caption (without its mnemonic), or closes the dialog when it has
// none.
class DialogAnswerer : public QObject {
 public:
  // What one dialog said at the moment it was answered. For a dialog that is not a QMessageBox,
  // such as the file dialog, `text` and `informative` stay empty.
  struct Seen {
    QString title, text, informative;
    QStringList buttons;
  };

  // `prepare`, when given, runs on each dialog before the button is pressed (to fill in a field).
  explicit DialogAnswerer(QString button, std::function<void(QDialog&)> prepare = {})
      : button_(std::move(button)), prepare_(std::move(prepare)) {
    // The commands under test block until their dialog closes, so the answer has to come from
    // inside the dialog's own event loop. A timer still fires there.
    connect(&timer_, &QTimer::timeout, this, &DialogAnswerer::answer);
    // The timer repeats, so a command that opens several dialogs one after another gets an answer
    // for each. An answerer must be made before the command that opens the dialog.
    timer_.start(10);
  }

  // One entry for each answer given, in order. A dialog that stays open after its answer is noted
  // again at a later tick, so a size of 1 also shows that one press was enough to close it.
  std::vector<Seen> seen;

 private:
  void answer() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Most ticks find no dialog. One that exists but is not shown is left for a later tick.
    if (!dialog || !dialog->isVisible()) return;
    Seen what{dialog->windowTitle(), {}, {}, {}};
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      what.text = box->text();
      what.informative = box->informativeText();
    }
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
      // Buttons elsewhere in the dialog, such as the tool buttons of Qt's file dialog, are neither
      // listed nor pressed.
      if (!qobject_cast<QDialogButtonBox*>(button->parent())) continue;
      what.buttons << withoutMnemonic(button->text());
      if (withoutMnemonic(button->text()) == button_) chosen = button;
    }
    // Noted before `prepare_` and the press, so the entry shows the dialog as it opened, whatever
    // the answer then sets off.
    seen.push_back(what);
    if (prepare_) prepare_(*dialog);
    if (chosen)
      chosen->click();
    else
      dialog->reject();
  }

  QString button_;
  std::function<void(QDialog&)> prepare_;
  // Goes with the answerer, which ends the polling. An answerer in a block of its own therefore
  // answers nothing after that block.
  QTimer timer_;
};

// Each test gets a new window and a new folder of its own. A command that may open a dialog needs
// a DialogAnswerer alive, or the test waits for a person.
class DemoWindowTest : public ::testing::Test {
 protected:
  DemoWindowTest() {
    // The members are already built when this body runs, so the variable is there for the dialogs
    // opened later, not for the making of the window.
    qputenv("CORVANE_DEMO_DIALOG_DIR", QByteArray::fromStdString(folder.path()));
    window.show();
    // Handles the events that showing the window has queued, so that tests which read sizes start
    // from a window already laid out.
    QCoreApplication::processEvents();
  }
  // The answerers of the test body are gone by now, so a question about unsaved changes would find
  // nobody to press a button.
  ~DemoWindowTest() override {
    // Nothing to save: the window closes without asking.
    window.file().setModified(false);
    // The environment belongs to the whole process, and the folder is about to be removed. A later
    // test must not inherit its path.
    qunsetenv("CORVANE_DEMO_DIALOG_DIR");
  }

  Vellora& editor() { return window.editor().control(); }
  DocumentFile& file() { return window.file(); }
  std::string text() { return editor().GetPlainText().toText(); }
  // Searches the submenus too and returns the first match. A missing caption is recorded as a
  // failure and gives null.
  QAction* menuAction(const QString& caption) {
    for (QAction* action : window.menuBar()->findChildren<QAction*>())
      if (withoutMnemonic(action->text()) == caption) return action;
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return nullptr;
  }

  // Declared before the window and so destroyed after it: the folder is still there while the
  // window goes down.
  TempFolder folder{"demo-window"};
  MainWindow window;
};

TEST_F(DemoWindowTest, TheTitleShowsTheFileNameAndTheModifiedMark) {
  // "[*]" is Qt's placeholder for the modified mark, and windowTitle() returns it unreplaced. The
  // title therefore reads the same for a changed document, and the mark is checked through
  // isWindowModified().
  EXPECT_EQ(window.windowTitle(), "Untitled[*] - Corvane demo");
  const std::string path = folder.file("draft.rtf");
  // The file does not exist yet. That is no error here: the document starts empty under that name.
  window.openFromCommandLine(QString::fromStdString(path));
  EXPECT_EQ(window.windowTitle(), "draft.rtf[*] - Corvane demo");
  EXPECT_FALSE(window.isWindowModified());
  EXPECT_EQ(text(), "");

  editor().SetPlainText(Variant("typed"));
  EXPECT_TRUE(window.isWindowModified());

  // The known file is saved without a dialog; the mark goes.
  DialogAnswerer answerer("OK");
  ASSERT_TRUE(file().save());
  // The answerer is a guard here: an unexpected box is closed and shows up in this check instead
  // of blocking the test.
  EXPECT_TRUE(answerer.seen.empty());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(window.isWindowModified());

  // An export only reads the document.
  ASSERT_TRUE(window.html().exportHtml());
  EXPECT_FALSE(window.isWindowModified());

  // Formatting is a change too.
  editor().SelectText(Variant(0), Variant(5));
  // The five letters of "typed" are selected (start 0, length 5), so the click has text to format.
  // The flag was clear just before, so the mark below can only come from this click.
  static_cast<QAbstractButton*>(window.editor().surface().childWidget("cursiva"))->click();
  EXPECT_TRUE(window.isWindowModified());
}

// The first Save asks for a name in the file dialog, which starts in the dialog folder; a name
// without an extension gets ".rtf".
TEST_F(DemoWindowTest, TheFirstSaveAsksForANameAndAddsRtf) {
  editor().SetPlainText(Variant("named"));
  DialogAnswerer answerer("Save", [](QDialog& dialog) {
    // "fileNameEdit" is the object name of the name field in Qt's own file dialog. The field is
    // filled before Save is pressed, because Save reads it.
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) name->setText("letter");
  });
  ASSERT_TRUE(file().save());
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].title, "Save As");
  const std::string saved = folder.file("letter.rtf");
  EXPECT_TRUE(std::filesystem::exists(saved));
  // The document keeps the name with the extension added, not "letter" as it was typed.
  EXPECT_EQ(file().path().toStdString(), saved);
  EXPECT_EQ(window.windowTitle(), "letter.rtf[*] - Corvane demo");
  EXPECT_FALSE(window.isWindowModified());
}

// Only the last part of the path counts: the dot in "/home/a.b/letter" belongs to a folder, so
// ".rtf" is added. Any extension is kept, ".v2" and the capitals of ".RTF" included.
TEST(DemoFileNames, RtfIsAddedWhenTheNameHasNoExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/a/letter", "/home/a/letter.rtf"},     {"/home/a/letter.rtf", "/home/a/letter.rtf"},
      {"/home/a/LETTER.RTF", "/home/a/LETTER.RTF"}, {"/home/a/notes.v2", "/home/a/notes.v2"},
      {"/home/a.b/letter", "/home/a.b/letter.rtf"},
  };
  for (const auto& [chosen, saved] : cases) EXPECT_EQ(withRtfExtension(chosen), saved) << chosen;
}

TEST_F(DemoWindowTest, AFailedSaveSaysItCouldNotBeSavedAndWhy) {
  // No answerer lives yet, so this step has to pass without a box: a name in a missing folder is
  // accepted, and the failure comes at the save.
  window.openFromCommandLine(QString::fromStdString(folder.file("no-such-folder/x.rtf")));
  editor().SetPlainText(Variant("keep me"));
  DialogAnswerer answerer("OK");
  EXPECT_FALSE(file().save());
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].title, "Could not save");
  EXPECT_TRUE(answerer.seen[0].text.contains("could not be saved"))
      << answerer.seen[0].text.toStdString();
  EXPECT_TRUE(answerer.seen[0].informative.contains("The folder does not exist."))
      << answerer.seen[0].informative.toStdString();
  // The mark has to survive the failure, or the text could later be dropped without a question.
  EXPECT_TRUE(window.isWindowModified()) << "nothing was saved";
  EXPECT_EQ(text(), "keep me");
}

// The document's text, formatting and selection as they were before a failed command.
struct DocumentState {
  richtext::StyledText styled;
  int32_t selStart, selLength;
  // Compares the members one by one, so a single check covers text, formatting and selection.
  friend bool operator==(const DocumentState&, const DocumentState&) = default;
};

TEST_F(DemoWindowTest, AFailedImportOrOpenLeavesTheDocumentAsItWas) {
  // The reference cast throws when the box is of another class, so a wrong box ends the test here.
  // The Qt class is needed for styledText().
  auto& box = dynamic_cast<qt::QtRichTextBox&>(editor().box());
  editor().SetHTMLCode("<b>keep</b> me");
  // A selection away from the start and not empty, so that one reset to 0 would be noticed.
  editor().SelectText(Variant(1), Variant(2));
  // Cleared for two reasons: the import and the open below ask no question first, so the error box
  // is the one dialog seen, and a mark found afterwards must come from the failed command.
  file().setModified(false);
  const DocumentState before{box.styledText(), box.SelStart(), box.SelLength()};

  // An import that fails half-way, at a colour the editor does not take.
  window.source().control().SetHTMLCode("new <font color=#GGHHII>bad</font>");
  {
    DialogAnswerer answerer("OK");
    window.html().importHtml();
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].title, "Could not import");
    EXPECT_TRUE(answerer.seen[0].informative.contains("left as it was"));
  }
  // The outer parentheses keep the commas between the braces from splitting the macro's arguments.
  EXPECT_EQ((DocumentState{box.styledText(), box.SelStart(), box.SelLength()}), before);
  EXPECT_FALSE(window.isWindowModified());

  // A folder is no rich text file.
  const std::string folderNamedRtf = folder.file("folder.rtf");
  // The path exists but cannot be read as a file. A path that does not exist would open as a new,
  // empty document instead.
  std::filesystem::create_directory(folderNamedRtf);
  {
    DialogAnswerer answerer("OK");
    window.openFromCommandLine(QString::fromStdString(folderNamedRtf));
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].title, "Could not open");
  }
  EXPECT_EQ((DocumentState{box.styledText(), box.SelStart(), box.SelLength()}), before);
  EXPECT_EQ(window.windowTitle(), "Untitled[*] - Corvane demo") << "the name stays";
}

TEST_F(DemoWindowTest, UnsavedChangesAreAskedAboutBeforeNewAndQuit) {
  editor().SetPlainText(Variant("unsaved"));
  {
    // Each step has its answerer in a block of its own, so the dialogs are counted from zero and
    // two answerers never poll at once.
    DialogAnswerer answerer("Cancel");
    file().newDocument();
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].title, "Save changes?");
    EXPECT_EQ(answerer.seen[0].buttons, (QStringList{"Save", "Don't Save", "Cancel"}));
    EXPECT_EQ(text(), "unsaved") << "cancelled";
  }
  {
    DialogAnswerer answerer("Cancel");
    file().open();
    ASSERT_EQ(answerer.seen.size(), 1u) << "the question, and no file dialog after Cancel";
    EXPECT_EQ(answerer.seen[0].title, "Save changes?");
    EXPECT_TRUE(answerer.seen[0].text.contains("before opening another file"));
  }
  {
    DialogAnswerer answerer("Cancel");
    // The close is refused by the answer, so the same window serves the steps below.
    window.close();
    EXPECT_EQ(answerer.seen.size(), 1u);
    EXPECT_TRUE(window.isVisible()) << "Quit was cancelled";
  }
  {
    DialogAnswerer answerer("Don't Save");
    file().newDocument();
    EXPECT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(window.isWindowModified());
  }
  // The new document types as a new editor does, whatever the old one's start was.
  editor().SetHTMLCode("<font face=arial><font size=6><b>big</b>");
  // No answerer lives at this point, so the flag is cleared to keep newDocument() from asking.
  file().setModified(false);
  file().newDocument();
  // The old document started in Arial, larger and bold. Each of the three values checked here
  // would differ if its start had been carried over.
  EXPECT_EQ(editor().box().SelFontName(), Variant("Times New Roman"));
  EXPECT_EQ(editor().box().SelFontSize(), Variant(10.0f));
  EXPECT_EQ(editor().box().SelBold(), Variant::boolean(false));
  DialogAnswerer none("OK");
  file().newDocument();
  EXPECT_TRUE(none.seen.empty()) << "nothing to ask about";
}

TEST_F(DemoWindowTest, TheToolbarSpeaksEnglishAndFollowsTheSelection) {
  Toolbar& toolbar = editor().toolbar();
  const std::vector<std::string> tips = {"Bold",    "Italic",     "Underline",  "Strikethrough",
                                         "Bullets", "Align left", "Centre",     "Align right",
                                         "Font",    "Font size",  "Text colour"};
  const auto controls = toolbar.translatableControls();
  // Tips and controls are paired by position, and the loop runs over the controls. A control added
  // to the toolbar needs its tip in the list above, at the same place.
  for (size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(controls[i]->ToolTipText(), tips[i]);
  EXPECT_TRUE(editor().toolbarFollowsSelection());
}

TEST_F(DemoWindowTest, FindSelectsTheNextMatchAndWrapsAround) {
  editor().SetPlainText(Variant("one two one"));
  // Puts the caret at the start with nothing selected, so that the first search begins at 0.
  editor().SelectText(Variant(0), Variant(0));
  EditMenu& edit = window.edit();
  // Case is ignored, and a match right at the caret counts: "ONE" selects characters 0 to 2.
  ASSERT_TRUE(edit.find("ONE"));
  EXPECT_EQ(editor().box().SelStart(), 0);
  EXPECT_EQ(editor().box().SelLength(), 3);
  // The search goes on behind the present selection, or it would find the same word again. The
  // next match starts at 8, after "one two ".
  ASSERT_TRUE(edit.find("one"));
  EXPECT_EQ(editor().box().SelStart(), 8);
  ASSERT_TRUE(edit.find("one"));
  EXPECT_EQ(editor().box().SelStart(), 0) << "wrapped around";
  EXPECT_FALSE(edit.find("three"));
  EXPECT_EQ(editor().box().SelStart(), 0) << "the selection stays";
}

TEST_F(DemoWindowTest, CutAndPasteFollowTheBoxsRules) {
  editor().SetPlainText(Variant("keep cut"));
  editor().SelectText(Variant(0), Variant(4));
  editor().LockSelectedText();
  // The selection now covers the locked "keep" and the free " cut". The cut is refused as a whole,
  // and the free part stays too.
  editor().SelectText(Variant(0), Variant(8));
  menuAction("Cut")->trigger();
  EXPECT_EQ(text(), "keep cut") << "protected text is not cut";

  // Start 4, length 4 is " cut" with its space, which lies wholly outside the locked part.
  editor().SelectText(Variant(4), Variant(4));
  menuAction("Cut")->trigger();
  EXPECT_EQ(text(), "keep");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), " cut");
  // The cut left the caret at 4, behind "keep", so pasting there restores the line.
  menuAction("Paste")->trigger();
  EXPECT_EQ(text(), "keep cut");
}

TEST_F(DemoWindowTest, TheWindowKeepsTheToolbarRowAndThePaletteWhole) {
  const QSize needed = window.editorMinimumSize();
  // The toolbar's measures are in units of its own, so they are converted before they are compared
  // with Qt's pixels.
  EXPECT_EQ(needed.width(), qt::toPixels(Toolbar::kRowWidth));
  EXPECT_EQ(needed.height(), qt::toPixels(Toolbar::kHeight + 4260));
  EXPECT_GE(window.editor().minimumSize().width(), needed.width());
  EXPECT_GE(window.editor().minimumSize().height(), needed.height());

  // A window manager that ignores the minimum gives the editor less room: the editor's report
  // puts the minimum back, and the window's layout gives the row its width again.
  window.editor().setMinimumSize(0, 0);
  // The minimum had to go first, since Qt does not resize a widget below it. The height is kept,
  // so this step is about the width alone.
  window.editor().resize(200, window.editor().height());
  QCoreApplication::processEvents();
  // A second round, so that layout work set off by the first is done too before the sizes are
  // read.
  QCoreApplication::processEvents();
  EXPECT_EQ(window.editor().minimumWidth(), needed.width()) << "after OnToolbarOversize";
  EXPECT_GE(window.editor().width(), needed.width());

  window.editor().setMinimumSize(0, 0);
  // The window has a minimum of its own, which would otherwise hold it above the 200 pixels asked
  // for next.
  window.setMinimumSize(0, 0);
  window.resize(window.width(), 200);
  // The low height has to be in force before the click that opens the palette, or there would be
  // no lack of room to report.
  QCoreApplication::processEvents();
  static_cast<QAbstractButton*>(window.editor().surface().childWidget("color"))->click();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_GE(window.editor().height(), needed.height()) << "after OnColorPaletteOversize";
  QWidget* pal = window.editor().surface().childWidget("pal");
  // geometry() is in the parent's coordinates, so this comparison holds as long as the palette is
  // a direct child of the surface's widget.
  EXPECT_TRUE(window.editor().surface().widget()->rect().contains(pal->geometry()))
      << "the palette is not cut";
}

TEST_F(DemoWindowTest, SaveHtmlWritesTheSourceBoxsCodeOrSaysWhyNot) {
  // The code goes into the source box while the editor stays empty, so the file's content shows
  // which of the two was saved.
  window.source().control().SetHTMLCode("<b>code</b>");
  const std::string page = folder.file("page.html");
  DialogAnswerer answerer("OK");
  ASSERT_TRUE(window.html().saveHtmlTo(QString::fromStdString(page)));
  EXPECT_TRUE(answerer.seen.empty());
  std::ifstream in(page);
  // An exact comparison: nothing is added around the code, not even a line end.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<b>code</b>");

  // A folder of that name is refused, and said so in words.
  const std::string folderNamed = folder.file("folder.html");
  std::filesystem::create_directory(folderNamed);
  EXPECT_FALSE(window.html().saveHtmlTo(QString::fromStdString(folderNamed)));
  // The same answerer saw nothing during the first save, so the one entry belongs to the refusal.
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].title, "Could not save");
  EXPECT_TRUE(answerer.seen[0].informative.contains("not that of an ordinary file"))
      << answerer.seen[0].informative.toStdString();
}

TEST_F(DemoWindowTest, ExportAsWebPageWritesAStandardsPage) {
  editor().SetHTMLCode("plain <b>bold</b>");
  editor().SelectText(Variant(2), Variant(3));
  const std::string page = folder.file("page.html");
  DialogAnswerer answerer("OK");
  ASSERT_TRUE(window.html().writeWebPage(QString::fromStdString(page)));
  EXPECT_TRUE(answerer.seen.empty());
  std::ifstream in(page);
  const std::string written(std::istreambuf_iterator<char>(in), {});
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // page begins with the doctype.
  EXPECT_EQ(written.rfind("<!DOCTYPE html>", 0), 0u) << written;
  EXPECT_NE(written.find("bold"), std::string::npos) << written;
  EXPECT_EQ(editor().box().SelStart(), 2) << "the person's selection stays";
  EXPECT_EQ(editor().box().SelLength(), 3);

  EXPECT_FALSE(
      window.html().writeWebPage(QString::fromStdString(folder.file("no/such/page.html"))));
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].title, "Could not save");
  EXPECT_TRUE(answerer.seen[0].informative.contains("The folder does not exist."))
      << answerer.seen[0].informative.toStdString();
}

TEST_F(DemoWindowTest, TheAboutPageHasACloseButton) {
  DialogAnswerer answerer("Close");
  // Returns once the page is closed, so the answerer has to exist before the call.
  showAboutPage(&window);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].buttons, QStringList{"Close"});
}

}  // namespace
}  // namespace corvane::demo

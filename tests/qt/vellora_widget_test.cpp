// A Vellora on the Qt host, used as a person uses it: real mouse events on the toolbar's Qt
// widgets and on the palette, then the box read back; screenshots compared with the pictures.
#include "platform/qt/vellora_widget.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <array>

#include "editor/pictures.h"
#include "platform/qt/qt_buttons.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_picture_box.h"
#include "qt_widget_input.h"

namespace corvane::qt {
namespace {

using testing::artifactPath;
using testing::click;
using testing::clickAt;
using testing::hover;
using testing::screenshot;
using testing::sendMouse;

// Runs a whole VelloraWidget with its toolbar, box and palette, and checks the path from an input
// event on a child widget to the formatting of the selected text. Tests usually put text in with
// selectIn, send events to a child found by name, then read the attribute back from the box or a
// pixel from a screenshot. The constructor shows the widget and runs the event loop once, so the
// layout is done before a test reads positions. Other tests cover the palette's pointer,
// cancelling an export and printing to a PDF file.
class VelloraWidgetTest : public ::testing::Test {
 protected:
  VelloraWidgetTest() {
    // Set before the widget is made, so the fonts are known when the toolbar is built, and the
    // lists do not depend on the fonts of the machine.
    host_.setScreenFonts({"Arial", "Times New Roman", "Verdana"});
    widget_ = std::make_unique<VelloraWidget>(host_);
    widget_->resize(447, 389);
    widget_->show();
    QCoreApplication::processEvents();
  }

  Vellora& editor() { return widget_->control(); }
  RichTextBox& box() { return editor().box(); }
  QWidget* child(const char* name) { return widget_->surface().childWidget(name); }
  QWidget* pal() { return child("pal"); }

  // Writes text and selects [start, start + length).
  void selectIn(const char* text, int32_t start, int32_t length) {
    editor().SetPlainText(Variant(text));
    editor().SelectText(Variant(start), Variant(length));
  }

  // Where a pixel of a child's widget lies in a screenshot of the editor.
  QPoint inEditor(QWidget* widget, QPoint at) { return widget->mapTo(widget_.get(), at); }

  // Declared before the widget that is built on it, so it is destroyed after that widget.
  QtHost host_;
  std::unique_ptr<VelloraWidget> widget_;
};

TEST_F(VelloraWidgetTest, TheFirstResizeLaysOutTheToolbarAndTheBox) {
  EXPECT_EQ(child("toolbar")->geometry(), QRect(0, 0, 447, 25));
  // The box gets what the toolbar leaves: 389 - 25 = 364 pixels of height.
  EXPECT_EQ(child("rtf")->geometry(), QRect(0, 25, 447, 364));
  EXPECT_EQ(dynamic_cast<QtComboBox&>(editor().toolbar().fuentes()).comboBox()->currentText(),
            "Times New Roman");
}

struct ButtonCase {
  const char* button;
  // The box's getter for the attribute that the button sets, called below through the member
  // pointer.
  Variant (RichTextBox::*read)() const;
  Variant expected;
};

TEST_F(VelloraWidgetTest, AToolbarClickFormatsTheSelection) {
  const std::array<ButtonCase, 7> cases{{
      {"negrita", &RichTextBox::SelBold, Variant::boolean(true)},  // grey becomes set
      {"cursiva", &RichTextBox::SelItalic, Variant::boolean(true)},
      {"subrayado", &RichTextBox::SelUnderline, Variant::boolean(true)},
      {"tachado", &RichTextBox::SelStrikeThru, Variant::boolean(true)},
      {"bolos", &RichTextBox::SelBullet, Variant::boolean(true)},
      {"centrada", &RichTextBox::SelAlignment, Variant(int32_t{kAlignCenter})},
      {"derecha", &RichTextBox::SelAlignment, Variant(int32_t{kAlignRight})},
  }};
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.button);
    // Two paragraphs, because bullets and alignment belong to a whole paragraph. The line break is
    // at 5, so "world" starts at 6.
    selectIn("hello\nworld", 0, 5);
    click(child(c.button));
    EXPECT_EQ((box().*c.read)().toText("."), c.expected.toText("."));
    editor().SelectText(Variant(6), Variant(5));
    EXPECT_NE((box().*c.read)().toText("."), c.expected.toText("."))
        << "the rest of the text is left alone";
  }
}

TEST_F(VelloraWidgetTest, ASecondClickOfASetButtonClearsTheAttribute) {
  selectIn("hello", 0, 5);
  click(child("cursiva"));
  click(child("cursiva"));
  EXPECT_EQ(box().SelItalic().toText("."), Variant::boolean(false).toText("."));
}

TEST_F(VelloraWidgetTest, TheSizeListChosenWithTheKeyboardSetsTheSize) {
  selectIn("hello", 0, 5);
  QWidget* sizes = child("tamanos");
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(sizes, &down);
  // List entries count from zero: one Down key goes from the first entry to the second, which
  // applies 12 points.
  EXPECT_EQ(editor().toolbar().tamanos().ListIndex(), 1);
  EXPECT_EQ(box().SelFontSize().toText("."), "12");
}

// A colour cell's centre, in palette pixels: row r, column c of the main grid.
QPoint gridCell(int row, int column) {
  // Cells are 14 pixels apart, the grid starts at (1, 29), and 6 more reaches the middle. Row 2,
  // column 6 gives (1 + 84 + 6, 29 + 28 + 6) = (91, 63).
  return QPoint(1 + 14 * column + 6, 29 + 14 * row + 6);
}
// The same spacing from y = 1: two rows of 14 end at 29, where the main grid begins.
QPoint topCell(int row, int column) {
  return QPoint(1 + 14 * column + 6, 1 + 14 * row + 6);
}

TEST_F(VelloraWidgetTest, TheColourButtonOpensThePaletteBelowIt) {
  EXPECT_FALSE(pal()->isVisible());
  click(child("color"));
  EXPECT_TRUE(pal()->isVisible());
  // This is (253, 25), level with the lower edge of the 25 pixel toolbar.
  EXPECT_EQ(pal()->geometry().topLeft(), QPoint(3795 / 15, 375 / 15));
  // Qt draws later siblings over earlier ones, so the last child is on top.
  EXPECT_EQ(widget_->surface().widget()->children().last(), pal()) << "above the box";
}

TEST_F(VelloraWidgetTest, APaletteReleaseColoursTheSelection) {
  selectIn("hello world", 0, 5);
  click(child("color"));
  hover(pal(), gridCell(2, 7));
  auto& ccl = dynamic_cast<QtCommandButton&>(editor().palette().ccl());
  // The box's colours keep red in the low byte, so #DC0000 reads as 0x0000DC.
  EXPECT_EQ(ccl.BackColor(), 0x0000DC) << "the preview of #DC0000";
  // Picks column 6 after hovering over column 7: the 255 read below must come from the cell
  // clicked, not from the previewed 0xDC. The right button picks a colour too.
  sendMouse(pal(), QEvent::MouseButtonPress, gridCell(2, 6), Qt::RightButton, Qt::RightButton);
  sendMouse(pal(), QEvent::MouseButtonRelease, gridCell(2, 6), Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(box().SelColor().toText("."), "255");
  EXPECT_FALSE(pal()->isVisible());
  EXPECT_EQ(editor().toolbar().color().BackColor(), 255);
  const QImage shown = screenshot(child("color"));
  EXPECT_EQ(QColor(shown.pixel(3, 3)), QColor(255, 0, 0)) << "the button shows the pick";
}

TEST_F(VelloraWidgetTest, TheCloseButtonHidesThePaletteWithoutColouring) {
  selectIn("hello", 0, 5);
  click(child("color"));
  click(child("ccl"));
  EXPECT_FALSE(pal()->isVisible());
  EXPECT_EQ(box().SelColor().toText("."), "0");
}

struct CellCase {
  const char* name;
  QPoint at;  // palette pixels
  // Red is in the high byte here, unlike in the BackColor values. The missing alpha does not
  // matter, as QColor ignores it when built from a QRgb.
  QRgb rgb;
};

TEST_F(VelloraWidgetTest, AScreenshotShowsTheButtonPicturesAndThePaletteColours) {
  click(child("color"));
  const QImage shot = screenshot(widget_.get());
  ASSERT_TRUE(shot.save(artifactPath("vellora-palette-open.png")));

  using pictures::ButtonPicture;
  const std::array<std::pair<const char*, ButtonPicture>, 8> buttons{{
      {"negrita", ButtonPicture::Bold},
      {"cursiva", ButtonPicture::Italic},
      {"subrayado", ButtonPicture::Underline},
      {"tachado", ButtonPicture::StrikeThru},
      {"bolos", ButtonPicture::Bullets},
      {"izquierda", ButtonPicture::AlignLeft},
      {"centrada", ButtonPicture::AlignCenter},
      {"derecha", ButtonPicture::AlignRight},
  }};
  for (const auto& [name, which] : buttons) {
    SCOPED_TRACE(name);
    auto* button = static_cast<GraphicalButton*>(child(name));
    const Image picture = pictures::buttonPicture(which);
    int ink = 0, face = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const QColor shown(shot.pixel(inEditor(button, button->pictureOrigin() + QPoint(x, y))));
        // The top byte is alpha. Opaque pixels must be drawn black; transparent ones count as face
        // only where something other than black shows.
        if ((picture.at(x, y) >> 24) == 0xFF) {
          ++ink;
          EXPECT_EQ(shown, QColor(Qt::black)) << x << "," << y;
        } else if (shown != QColor(Qt::black)) {
          ++face;
        }
      }
    // Without these lower bounds a fully transparent picture would pass, since the loop would have
    // compared nothing.
    EXPECT_GT(ink, 10);
    EXPECT_GT(face, 100) << "the transparent pixels show the button face";
  }

  const std::array<CellCase, 9> cells{{
      {"black", topCell(0, 0), 0x000000},
      {"teal", topCell(0, 3), 0x008080},
      {"sky blue", topCell(0, 9), 0xA6CAF0},
      {"grey", topCell(1, 0), 0x808080},
      {"cream", topCell(1, 8), 0xFFFBF0},
      {"lightest red", gridCell(2, 0), 0xFFD4D4},
      {"pure red", gridCell(2, 6), 0xFF0000},
      {"darkest red", gridCell(2, 11), 0x500000},
      {"pure yellow", gridCell(17, 6), 0xFFFF00},
  }};
  for (const CellCase& cell : cells) {
    SCOPED_TRACE(cell.name);
    EXPECT_EQ(QColor(shot.pixel(inEditor(pal(), cell.at))), QColor(cell.rgb));
  }
  // The top left pixel of the grid's first cell, so it hits the border and not the fill.
  EXPECT_EQ(QColor(shot.pixel(inEditor(pal(), QPoint(1, 29)))), QColor(0x808080))
      << "a cell's frame";
}

TEST_F(VelloraWidgetTest, ThePaletteShowsTheEyedropperPointer) {
  const QCursor cursor = pal()->cursor();
  EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
  // Counted from the bitmap's top left: the active point is on the left edge, 30 pixels down.
  EXPECT_EQ(cursor.hotSpot(), QPoint(0, 30));
  EXPECT_EQ(child("ccl")->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(VelloraWidgetTest, ACancelDuringTheExportsYieldsStopsIt) {
  // With no wait between yields, the export gives the event loop a turn early enough to be stopped
  // within 200 characters.
  host_.setYieldInterval(std::chrono::milliseconds(0));
  editor().SetPlainText(Variant(std::string(200, 'x')));
  int progress = 0;
  struct Counter : VelloraEvents {
    int& count;
    explicit Counter(int& c) : count(c) {}
    void RTF2HTMLProgress(Variant&, Variant&) override { ++count; }
  } counter(progress);
  editor().connect(&counter);
  // A click of a Cancel button arrives as an event that the first yield processes.
  QObject context;
  // A zero timer fires only when events are processed. Nothing here runs the loop before
  // GetHTMLCode, so the cancel arrives from inside the export.
  QTimer::singleShot(0, &context, [this] { editor().CancelConversion(); });
  const Variant html = editor().GetHTMLCode();
  // The counter is a local that the widget outlives, so it is taken off before it goes out of
  // scope.
  editor().disconnect(&counter);
  EXPECT_TRUE(html.isEmpty());
  EXPECT_EQ(editor().CancelC, -1);
  EXPECT_LT(progress, 200);
  // The cancelled export leaves the flag at -1; it is put back to 0 before the next one.
  editor().CancelC = 0;
  EXPECT_FALSE(editor().GetHTMLCode().isEmpty()) << "the next export runs to its end";
}

QString pdfToText(const QString& pdf) {
  QProcess process;
  process.start("pdftotext", {pdf, "-"});
  // A program that fails to start or takes over 20 seconds gives an empty string, which the check
  // for "Bravo" then reports.
  if (!process.waitForFinished(20000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(VelloraWidgetTest, PrintSelectedWritesTheSelectionToAPdfFile) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
  const QString base = qEnvironmentVariable("CORVANE_TEST_TMP", QDir::tempPath());
  // QTemporaryDir does not create missing parent folders.
  ASSERT_TRUE(QDir().mkpath(base));
  QTemporaryDir folder(base + "/qt-print-XXXXXX");
  ASSERT_TRUE(folder.isValid());
  const QString pdf = folder.filePath("selection.pdf");
  // The returned number identifies the PDF target and is what PrintSelected takes as its device.
  const int32_t device = host_.printers().add(pdf);
  // "Alpha " is six characters, so this selects just "Bravo".
  selectIn("Alpha Bravo Charlie", 6, 5);
  editor().PrintSelected(Variant(device));
  const QString text = pdfToText(pdf);
  EXPECT_TRUE(text.contains("Bravo")) << text.toStdString();
  EXPECT_FALSE(text.contains("Alpha")) << text.toStdString();
  EXPECT_FALSE(text.contains("Charlie")) << text.toStdString();
}

}  // namespace
}  // namespace corvane::qt

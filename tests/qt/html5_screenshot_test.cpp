// A document in the Qt editor box beside the standards export of it in headless Chromium, as
// one picture (artifacts/html5-editor-and-browser.png, the README's screenshot).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTextEdit>
#include <fstream>

#include "core/html5_box_reader.h"
#include "core/html5_writer.h"
#include "html5/chromium.h"
#include "platform/qt/qt_rich_text_box.h"
#include "qt_widget_input.h"
#include "support/temp_folder.h"

namespace corvane::qt {
namespace {

richtext::StyledText sampleDocument() {
  const auto format = [](const char* face, float size, int32_t color = 0) {
    richtext::CharFormat f;
    f.fontName = face;
    f.size = size;
    // Red is in the low byte and blue in the high one: 0x0000D0 is a dark red, and 0x208000 is
    // green 0x80 with a little blue, 0x20.
    f.color = color;
    return f;
  };
  const auto paragraph = [](richtext::Alignment alignment, bool bullet,
                            std::vector<richtext::StyledRun> runs) {
    richtext::StyledParagraph p;
    p.format.alignment = alignment;
    p.format.bullet = bullet;
    p.runs = std::move(runs);
    // Reads p.runs, since the parameter has been moved from. A paragraph without runs, such as the
    // blank one below, has no last format to take, so it gets a default one.
    p.endFormat = p.runs.empty() ? richtext::CharFormat{} : p.runs.back().format;
    return p;
  };
  richtext::CharFormat title = format("Arial", 20, 0x803000);
  title.bold = true;
  const richtext::CharFormat text = format("Times New Roman", 12);
  // Each copy differs from the plain text in one flag, so its run stands out from its neighbours
  // by that format alone.
  richtext::CharFormat bold = text, italic = text, underline = text, struck = text;
  bold.bold = true;
  italic.italic = true;
  underline.underline = true;
  struck.strikeThru = true;
  const richtext::CharFormat red = format("Times New Roman", 12, 0x0000D0);
  const richtext::CharFormat mono = format("Courier New", 11);
  const richtext::CharFormat green = format("Arial", 10, 0x208000);
  using richtext::Alignment;
  richtext::StyledText doc;
  // Besides the character formats, the paragraphs cover cases where an export could lose
  // something: runs of spaces and a tab, neighbouring bullets with different alignments, an empty
  // paragraph, and the characters & < > that HTML must escape.
  doc.paragraphs = {
      paragraph(Alignment::Center, false, {{U"Web page from the editor", title}}),
      paragraph(Alignment::Left, false,
                {{U"Every format shows: ", text},
                 {U"bold", bold},
                 {U", ", text},
                 {U"italic", italic},
                 {U", ", text},
                 {U"underline", underline},
                 {U", ", text},
                 {U"struck", struck},
                 {U" and ", text},
                 {U"colour", red},
                 {U".", text}}),
      paragraph(Alignment::Left, false, {{U"Spaces:    four, a tab:\there.", mono}}),
      paragraph(Alignment::Left, true, {{U"A bulleted paragraph", text}}),
      paragraph(Alignment::Center, true, {{U"one centred", text}}),
      paragraph(Alignment::Left, true, {{U"and one in Arial, green", green}}),
      paragraph(Alignment::Left, false, {}),
      paragraph(Alignment::Right, false, {{U"Right-aligned & <escaped>", italic}}),
  };
  return doc;
}

// Compares every second pixel in both directions with the top left one and stops at the first
// difference. An image of one colour gives false. The image must not be null, as its first pixel
// is read before any bounds are checked.
bool showsSomething(const QImage& image) {
  const QRgb background = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != background) return true;
  return false;
}

TEST(Html5Screenshot, TheEditorBesideTheBrowser) {
  const std::string chromium = test::findChromium();
  if (chromium.empty()) GTEST_SKIP() << "no chromium on PATH and CORVANE_CHROMIUM unset";
  constexpr int kWidth = 520, kHeight = 300;
  QtRichTextBox box;
  box.setStyledText(sampleDocument());
  box.widget()->resize(kWidth, kHeight);
  box.widget()->show();
  // Lets the pending show, resize and paint events run before the widget is grabbed.
  QCoreApplication::processEvents();
  const QImage editor = box.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);

  test::TempFolder folder("screenshot");
  const std::string page = folder.file("page.html");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // page before Chromium opens it.
  std::ofstream(page, std::ios::binary) << writeHtml5(*readHtml5Document(box));
  const std::string shot = folder.file("browser.png");
  // The window gets the size of the editor box, 520,300, and hidden scrollbars leave that whole
  // width to the page, so the two halves are comparable.
  const int status =
      test::runChromium(chromium, folder.path(),
                        {"--screenshot=" + shot,
                         "--window-size=" + std::to_string(kWidth) + "," + std::to_string(kHeight),
                         "--hide-scrollbars"},
                        page, folder.file("out.txt"));
  ASSERT_EQ(status, 0);
  const QImage browser = QImage(QString::fromStdString(shot)).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(browser.isNull());
  // A blank half would still be combined and saved without an error, so each is checked for
  // content first.
  EXPECT_TRUE(showsSomething(editor));
  EXPECT_TRUE(showsSomething(browser));

  constexpr int kGap = 16, kLabel = 24;
  // With both halves at 520 by 300 this is 520 + 16 + 520 = 1056 wide and 24 + 300 = 324 high. The
  // larger height is taken so that neither half is cut off if they differ.
  QImage both(editor.width() + kGap + browser.width(),
              kLabel + std::max(editor.height(), browser.height()), QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, and the gap and the label strip are not covered by
  // either picture.
  both.fill(QColor(0xE8, 0xE8, 0xE8));
  QPainter painter(&both);
  painter.drawText(QRect(0, 0, editor.width(), kLabel), Qt::AlignCenter, "In the editor (Qt)");
  painter.drawText(QRect(editor.width() + kGap, 0, browser.width(), kLabel), Qt::AlignCenter,
                   "GetHTML5Code in Chromium");
  painter.drawImage(0, kLabel, editor);
  painter.drawImage(editor.width() + kGap, kLabel, browser);
  // Painting is finished explicitly because the painter is still in scope when the image is saved.
  painter.end();
  const QString path = testing::artifactPath("html5-editor-and-browser.png");
  ASSERT_TRUE(both.save(path));
}

}  // namespace
}  // namespace corvane::qt

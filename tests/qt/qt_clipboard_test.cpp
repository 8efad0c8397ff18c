// Copy and paste with formats in the Qt box: the selection goes to the clipboard as plain text,
// standards HTML and RTF; HTML and RTF paste formatted at the selection; protected text stays.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextEdit>

#include "core/variant.h"
#include "platform/qt/qt_rich_text_box.h"

namespace corvane::qt {
namespace {

richtext::CharFormat face(const char* name, float size) {
  richtext::CharFormat f;
  f.fontName = name;
  f.size = size;
  return f;
}

// "plain bold red" in 12-point Arial, "bold" bold and "red" red; a second, centred paragraph.
richtext::StyledText sample() {
  richtext::CharFormat bold = face("Arial", 12), red = face("Arial", 12);
  bold.bold = true;
  red.color = 0x0000FF;
  richtext::StyledText doc;
  doc.paragraphs.resize(2);
  // Positions used by the tests: "plain " is 0 to 5, "bold" 6 to 9, " red" 10 to 13, the paragraph
  // break 14 and "centred" 15 to 21. The space before "red" belongs to the red run.
  doc.paragraphs[0].runs = {{U"plain ", face("Arial", 12)}, {U"bold", bold}, {U" red", red}};
  doc.paragraphs[0].endFormat = red;
  doc.paragraphs[1].runs = {{U"centred", face("Arial", 12)}};
  doc.paragraphs[1].format.alignment = richtext::Alignment::Center;
  return doc;
}

void select(QtRichTextBox& box, int32_t start, int32_t length) {
  box.setSelStart(start);
  box.setSelLength(length);
  // Comes after both setters, so that the widget's own copy or paste meets this selection.
  box.syncWidget();
}

void paste(QtRichTextBox& box, QMimeData* data) {
  // The clipboard takes ownership of the data, so callers pass a fresh heap object each time and
  // neither delete nor reuse it.
  QGuiApplication::clipboard()->setMimeData(data);
  box.syncWidget();
  box.widget()->paste();
}

TEST(QtClipboard, CopyPutsPlainTextStandardsHtmlAndRtf) {
  QtRichTextBox box;
  box.setStyledText(sample());
  // The paragraph break counts as one character: 4 + 4 + 1 + 3 = 12.
  select(box, 6, 12);  // "bold red\ncen"
  box.widget()->copy();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text().toStdString(), "bold red\ncen");
  const std::string html = data->html().toStdString();
  EXPECT_NE(html.find("<!DOCTYPE html>"), std::string::npos);
  EXPECT_NE(html.find("<b>bold</b>"), std::string::npos) << html;
  EXPECT_NE(html.find("color:#f00\"> red</span>"), std::string::npos) << html;
  EXPECT_NE(html.find("text-align:center\">cen</p>"), std::string::npos) << html;
  const std::string rtf = data->data("text/rtf").toStdString();
  // Searching backwards from position 0 can match only there, so this tests for a prefix.
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(data->data("application/rtf").toStdString(), rtf);
}

TEST(QtClipboard, CopiedTextPastesBackWithItsFormats) {
  QtRichTextBox from;
  from.setStyledText(sample());
  select(from, 0, from.TextLength());
  from.widget()->copy();
  QtRichTextBox to;
  to.setText("[]");
  select(to, 1, 0);
  to.widget()->paste();
  EXPECT_EQ(to.Text(), "[plain bold red\ncentred]");
  // The "[" shifts everything by one: "bold" starts at 6 + 1 = 7, and "red" without its space at
  // 12.
  to.setSelStart(7);
  to.setSelLength(4);
  // -1 is the Variant's number for true.
  EXPECT_EQ(to.SelBold().toBooleanValue(), -1);
  EXPECT_EQ(to.SelFontName().toText(), "Arial");
  to.setSelStart(12);
  to.setSelLength(3);
  EXPECT_EQ(to.SelColor().toLong(), 0x0000FF);
  // The paragraph the paste began in keeps its alignment; the one it started takes its own.
  to.setSelStart(0);
  to.setSelLength(1);
  EXPECT_EQ(to.SelAlignment().toLong(), 0);
  // The break is now at 15 and "centred" starts at 16, so 17 lies inside the second paragraph; its
  // alignment reads 2 for centre.
  to.setSelStart(17);
  to.setSelLength(1);
  EXPECT_EQ(to.SelAlignment().toLong(), 2);
}

TEST(QtClipboard, HtmlFromABrowserPastesFormatted) {
  QtRichTextBox box;
  box.setText("ab");
  select(box, 1, 0);
  auto* data = new QMimeData;
  data->setHtml(
      "<meta charset=utf-8><span style=\"font-weight:700;font-size:18px\">Caf&eacute;"
      "</span>&nbsp;<i>x</i>");
  data->setText("Café x");
  paste(box, data);
  // Text() is UTF-8, where the é and the no-break space take two bytes each, but selections count
  // characters: "Café" is 1 to 4, the space 5 and "x" 6. The plain text offered has an ordinary
  // space, so the no-break one shows that the HTML was used.
  EXPECT_EQ(box.Text(), "aCaf\xC3\xA9\xC2\xA0xb");
  box.setSelStart(1);
  box.setSelLength(4);
  EXPECT_EQ(box.SelBold().toBooleanValue(), -1);
  // CSS pixels are 1/96 inch and points 1/72, so 18px is 18 * 72 / 96 = 13.5 points.
  EXPECT_EQ(box.SelFontSize().toDouble(), 13.5);
  box.setSelStart(6);
  box.setSelLength(1);
  EXPECT_EQ(box.SelItalic().toBooleanValue(), -1);
}

TEST(QtClipboard, RtfFromAWordProcessorIsPreferred) {
  QtRichTextBox box;
  select(box, 0, 0);
  auto* data = new QMimeData;
  // The first space after \i0 ends the control word and the second is text, hence "rtf text". \fs
  // counts half points, so 28 gives size 14.
  data->setData("text/rtf",
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs28\\i rtf\\i0  text}");
  // Each format carries different words, so the resulting text tells which one was pasted.
  data->setHtml("<b>html</b>");
  data->setText("plain");
  paste(box, data);
  EXPECT_EQ(box.Text(), "rtf text");
  box.setSelStart(0);
  box.setSelLength(3);
  EXPECT_EQ(box.SelItalic().toBooleanValue(), -1);
  EXPECT_EQ(box.SelFontName().toText(), "Courier New");
  EXPECT_EQ(box.SelFontSize().toDouble(), 14);
}

TEST(QtClipboard, ProtectedTextTakesNoPaste) {
  QtRichTextBox box;
  box.setText("locked");
  select(box, 0, 6);
  box.setSelProtected(Variant::boolean(true));
  // Each turn offers a single format, so the HTML and the RTF paste are both tried against the
  // protection.
  for (const bool html : {true, false}) {
    auto* data = new QMimeData;
    if (html)
      data->setHtml("<b>new</b>");
    else
      data->setData("text/rtf", "{\\rtf1 new}");
    // Selects "ck" inside the protected word, so the paste would have to replace locked
    // characters.
    select(box, 2, 2);
    paste(box, data);
    EXPECT_EQ(box.Text(), "locked");
  }
}

}  // namespace
}  // namespace corvane::qt

// Copy and paste with formats: the selection goes out as plain text, standards HTML and RTF,
// and RTF or HTML comes in through the same conversions as the box's files and the editor's
// standards HTML.
#include "platform/qt/qt_clipboard_formats.h"

#include <QStringList>
#include <optional>

#include "core/error.h"
#include "core/html5_box_writer.h"
#include "core/html5_writer.h"
#include "core/utf8.h"
#include "platform/qt/qt_rich_text_box.h"
#include "richtext/html5_content.h"
#include "richtext/rtf.h"
#ifdef CORVANE_HTML5_IMPORT
#include "html5import/html5_import.h"
#endif

namespace corvane::qt {
namespace {

// The order is the preference: rtfOf takes the first type the data has, and empty bytes there
// count as no RTF.
const QStringList kRtfTypes{"text/rtf", "application/rtf", "text/richtext"};

Html5Format html5FormatOf(const richtext::CharFormat& f) {
  Html5Format out;
  richtext::toHtml5Format(f, out);
  return out;
}

// Turns each styled paragraph into one HTML paragraph, and gives a single empty paragraph when
// there are none, so the result has at least one.
Html5Document html5DocumentOf(const richtext::StyledText& styled) {
  Html5Document document;
  document.paragraphs.clear();
  for (const richtext::StyledParagraph& p : styled.paragraphs) {
    Html5Paragraph& out = document.paragraphs.emplace_back();
    out.alignment = static_cast<int32_t>(p.format.alignment);  // surface codes
    out.bullet = p.format.bullet;
    for (const richtext::StyledRun& run : p.runs)
      appendRun(out, html5FormatOf(run.format), utf8::encode(run.text));
    out.endFormat = html5FormatOf(p.endFormat);
  }
  if (document.paragraphs.empty()) document.paragraphs.emplace_back();
  return document;
}

std::string plainTextOf(const richtext::StyledText& styled) {
  std::u32string text;
  for (size_t i = 0; i < styled.paragraphs.size(); ++i) {
    // The newline stands between paragraphs, not after the last: "ab" and "c" give "ab\nc".
    if (i > 0) text += U'\n';
    for (const richtext::StyledRun& run : styled.paragraphs[i].runs) text += run.text;
  }
  return utf8::encode(text);
}

QByteArray rtfOf(const QMimeData& data) {
  for (const QString& type : kRtfTypes)
    if (data.hasFormat(type)) return data.data(type);
  return {};
}

}  // namespace

// Text and HTML are both derived from one reading of SelRTF, so the forms describe the same
// selection. The returned object has no parent; the caller takes it over.
QMimeData* selectionMimeData(QtRichTextBox& box) {
  auto* data = new QMimeData;
  const std::string rtf = box.SelRTF();
  const richtext::StyledText styled = richtext::readRtf(rtf);
  data->setText(QString::fromStdString(plainTextOf(styled)));
  data->setHtml(QString::fromStdString(writeHtml5(html5DocumentOf(styled))));
  const QByteArray bytes(rtf.data(), static_cast<qsizetype>(rtf.size()));
  data->setData("text/rtf", bytes);
  data->setData("application/rtf", bytes);
  return data;
}

// Looks only at what is present and parses nothing, so pasteFormattedText can still return false
// after a true here, when the RTF is rejected and no HTML is read.
bool hasFormattedText(const QMimeData& data) {
#ifdef CORVANE_HTML5_IMPORT
  if (data.hasHtml()) return true;
#endif
  return !rtfOf(data).isEmpty();
}

bool pasteFormattedText(QtRichTextBox& box, const QMimeData& data) {
  std::optional<Html5Document> document;
  if (const QByteArray rtf = rtfOf(data); !rtf.isEmpty()) {
    try {
      // If readRtf throws, the assignment does not happen and document stays empty, which is what
      // lets the HTML be tried.
      document = html5DocumentOf(richtext::readRtf(std::string_view(rtf.data(), rtf.size())));
    } catch (const Error&) {
      // RTF the reader rejects: the HTML, or else the plain text, goes in instead.
    }
  }
#ifdef CORVANE_HTML5_IMPORT
  if (!document && data.hasHtml())
    document = parseHtml5Document(data.html().toStdString(), box.Font().name);
#endif
  if (!document) return false;
  // True means the paste is dealt with: false would make the caller insert the plain text into the
  // protected range.
  if (box.rangeIsProtected(box.SelStart(), box.SelLength())) return true;
  insertHtml5Document(box, *document);
  return true;
}

}  // namespace corvane::qt

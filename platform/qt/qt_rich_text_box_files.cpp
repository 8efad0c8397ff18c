// The Qt box's rich text files, its selected rich text and printing.
#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <string_view>

#include "core/error.h"
#include "core/file_writer.h"
#include "host/path_mapping.h"
#include "platform/qt/qt_document_conversion.h"
#include "platform/qt/qt_rich_text_box.h"
#include "richtext/rtf.h"
#include "richtext/rtf_files.h"

namespace corvane::qt {

richtext::StyledText QtRichTextBox::styledRange(int32_t start, int32_t length) const {
  const int32_t total = TextLength();
  start = std::clamp(start, 0, total);
  length = std::clamp(length, 0, total - start);
  // Formats waiting to go into the document matter only where they lie in the range: the undo
  // history reads ahead of a paint pass's writes, and must not make them go in one at a time.
  if (!pendingFormats_.empty() && toUtf16(start) < pendingFormats_.end() &&
      toUtf16(start + length) > pendingFormats_.begin())
    settleFormats();
  const richtext::CharFormat emptyEnd =
      total == 0 ? emptyFormat_ : formatAt(start > 0 ? start - 1 : 0);
  return readStyled(*document_, toUtf16(start), toUtf16(start + length), emptyEnd);
}

richtext::StyledText QtRichTextBox::styledText() const {
  return styledRange(0, TextLength());
}

void QtRichTextBox::setStyledText(const richtext::StyledText& styled) {
  recordEdit(0, TextLength(), richtext::styledLength(styled));
  dropAppended();  // replaced with the rest
  pendingFormats_.clear();
  beginProgramEdit();
  writeStyled(*document_, styled);
  endProgramEdit();
  emptyFormat_ =
      styled.paragraphs.empty() ? richtext::CharFormat{} : styled.paragraphs.back().endFormat;
  loneCrEnd_ = -1;
  pending_.reset();
  contentChanged(0, 0);
}

void QtRichTextBox::LoadFile(const std::string& path) {
  setStyledText(richtext::readRtfFile(mapPath(path)));
}

void QtRichTextBox::SaveFile(const std::string& path) {
  richtext::writeRtfFile(mapPath(path), styledText());
}

std::string QtRichTextBox::SelRTF() const {
  richtext::StyledText styled = styledRange(selStart_, selLength_);
  if (selLength_ == 0) styled.paragraphs.back().endFormat = caretFormat();
  return richtext::writeRtf(styled);
}

namespace {

// Prints a document as a PDF file. The PDF is made in memory with the page layout and
// resolution of a high-resolution printer, then written through the product's one writer, so
// the file is replaced only once complete and nothing but the writer's private temporary file
// is ever opened beside it.
void printPdf(QTextDocument& document, const std::string& path) {
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    const QPrinter printer(QPrinter::HighResolution);
    QPdfWriter writer(&buffer);
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    document.print(&writer);
  }
  if (pdf.isEmpty()) throw Error(err::kDeviceIO, "the printer made no PDF: " + path);
  replaceFile(path, std::string_view(pdf.constData(), size_t(pdf.size())), writeRulesFor(path));
}

}  // namespace

void QtRichTextBox::SelPrint(int32_t device) {
  const std::optional<QString> target = printTarget_ ? printTarget_(device) : std::nullopt;
  if (!target) throw Error(err::kInvalidCall, "no print device " + std::to_string(device));
  QTextDocument page;
  page.setDefaultFont(document_->defaultFont());
  writeStyled(page, selLength_ > 0 ? styledRange(selStart_, selLength_) : styledText());
  printPdf(page, mapPath(target->toStdString()));
}

}  // namespace corvane::qt

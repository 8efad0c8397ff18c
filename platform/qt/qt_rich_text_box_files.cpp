// The Qt box's rich text files, its selected rich text and printing.
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>
#include <cerrno>
#include <cstdio>

#include "core/error.h"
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
  const richtext::CharFormat emptyEnd =
      total == 0 ? emptyFormat_ : formatAt(start > 0 ? start - 1 : 0);
  return readStyled(*document_, toUtf16(start), toUtf16(start + length), emptyEnd);
}

richtext::StyledText QtRichTextBox::styledText() const {
  return styledRange(0, TextLength());
}

void QtRichTextBox::setStyledText(const richtext::StyledText& styled) {
  appended_ = AppendedText{};  // replaced with the rest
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

// Prints a document as a PDF file, replacing `path` only once the whole file is written.
void printPdf(QTextDocument& document, const std::string& path) {
  const QFileInfo target(QString::fromStdString(path));
  if (!target.absoluteDir().exists()) throw Error::fromErrno(ENOENT, path);
  const std::string temporary = path + ".printing";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(temporary));
  document.print(&printer);
  if (!QFileInfo(QString::fromStdString(temporary)).isFile())
    throw Error(err::kDeviceIO, "the printer wrote no file: " + path);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int failure = errno;
    std::remove(temporary.c_str());
    throw Error::fromErrno(failure, path);
  }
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

/*
 * Turns formatted text into QTextDocument content and back. Writing takes two passes: writeStyled
 * first inserts the text with its character formats and notes the block each paragraph ends in,
 * then walks the blocks from first to last to set alignment and bullets. Reading walks the blocks
 * a range touches, clips their fragments to it and joins neighbours whose converted formats are
 * equal. Where another paragraph follows, a paragraph's end format lives in the character format
 * of the next block, so the two directions must agree on that place.
 */
#include "platform/qt/qt_document_conversion.h"

#include <QTextCursor>
#include <QTextList>
#include <algorithm>
#include <vector>

#include "richtext/line_ends.h"

namespace corvane::qt {

using richtext::Alignment;
using richtext::CharFormat;
using richtext::ParagraphFormat;
using richtext::StyledParagraph;
using richtext::StyledRun;
using richtext::StyledText;

QTextCharFormat toQtFormat(const CharFormat& format) {
  QTextCharFormat out;
  out.setFontFamilies(QStringList{QString::fromStdString(format.fontName)});
  out.setFontPointSize(format.size);
  out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  out.setFontItalic(format.italic);
  out.setFontUnderline(format.underline);
  out.setFontStrikeOut(format.strikeThru);
  // The red byte is the lowest: 0x000080FF gives red 255, green 128 and blue 0.
  out.setForeground(
      QColor(format.color & 0xFF, (format.color >> 8) & 0xFF, (format.color >> 16) & 0xFF));
  // Set only when true, so that protected and unprotected text never share a format.
  if (format.protectedText) out.setProperty(kProtectedProperty, true);
  return out;
}

CharFormat toCharFormat(const QTextCharFormat& format, const QFont& defaultFont) {
  CharFormat out;
  const QStringList families = format.fontFamilies().toStringList();
  out.fontName = (families.isEmpty() ? defaultFont.family() : families.first()).toStdString();
  const double size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                     : defaultFont.pointSizeF();
  out.size = size > 0 ? static_cast<float>(size) : 12.0f;
  // Weights from DemiBold (600) up count as bold, so Medium (500) reads as normal, and 600 goes
  // back through toQtFormat as Bold (700).
  out.bold = format.fontWeight() >= QFont::DemiBold;
  out.italic = format.fontItalic();
  out.underline = format.fontUnderline();
  out.strikeThru = format.fontStrikeOut();
  const QBrush brush = format.foreground();
  // A format without a foreground returns a NoBrush brush whose colour reads as black, so
  // out.color keeps its initial value instead.
  if (brush.style() != Qt::NoBrush) {
    const QColor c = brush.color();
    out.color = c.red() | (c.green() << 8) | (c.blue() << 16);
  }
  out.protectedText = format.boolProperty(kProtectedProperty);
  return out;
}

namespace {

Qt::Alignment toQtAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Right:
      return Qt::AlignRight;
    case Alignment::Center:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

Alignment toAlignment(Qt::Alignment alignment) {
  const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
  if (horizontal & Qt::AlignRight) return Alignment::Right;
  if (horizontal & Qt::AlignHCenter) return Alignment::Center;
  return Alignment::Left;
}

std::u32string fragmentText(const QString& text, int begin, int count) {
  const QList<uint> points = text.mid(begin, count).toUcs4();
  return std::u32string(points.begin(), points.end());
}

// Keeps the runs non-empty and neighbouring runs different in format. Fragments that differ only
// in properties CharFormat does not hold become one run here.
void appendRun(StyledParagraph& paragraph, std::u32string text, const CharFormat& format) {
  if (text.empty()) return;
  if (!paragraph.runs.empty() && paragraph.runs.back().format == format)
    paragraph.runs.back().text += text;
  else
    paragraph.runs.push_back(StyledRun{std::move(text), format});
}

}  // namespace

ParagraphFormat paragraphFormatOf(const QTextBlock& block) {
  ParagraphFormat out;
  out.alignment = toAlignment(block.blockFormat().alignment());
  out.bullet = block.textList() != nullptr;
  return out;
}

void applyParagraphFormat(const QTextBlock& block, const ParagraphFormat& format) {
  QTextCursor cursor(block);
  const Qt::Alignment alignment = toQtAlignment(format.alignment);
  if ((block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) != alignment) {
    QTextBlockFormat change;
    change.setAlignment(alignment);
    cursor.mergeBlockFormat(change);
  }
  QTextList* list = block.textList();
  if (format.bullet == (list != nullptr)) return;
  if (list) {
    list->remove(block);
    // Read after the removal, so that the copy no longer refers to the list. The removal leaves
    // the block with the list's indent, which setIndent(0) clears.
    QTextBlockFormat plain = block.blockFormat();
    plain.setIndent(0);
    cursor.setBlockFormat(plain);
    return;
  }
  // Joining needs the block before to have its bullet already, so a series of blocks must be
  // formatted from first to last.
  const QTextBlock before = block.previous();
  if (before.isValid() && before.textList())
    before.textList()->add(block);
  else
    cursor.createList(QTextListFormat::ListDisc);
}

char32_t toDocumentCharacter(char32_t c) {
  // Surrogate values and those above 0x10FFFF have no UTF-16 form of their own, so they are
  // replaced as well.
  const bool replaced =
      c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF);
  return replaced ? char32_t{0xFFFD} : c;
}

QString toDocumentText(std::u32string_view text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (char32_t written : text) {
    const char32_t c = toDocumentCharacter(written);
    if (c > 0xFFFF) {
      out += QChar(QChar::highSurrogate(c));
      out += QChar(QChar::lowSurrogate(c));
    } else {
      out += QChar(static_cast<char16_t>(c));
    }
  }
  return out;
}

StyledText readStyled(const QTextDocument& document, int from, int to,
                      const CharFormat& emptyEndFormat) {
  const QFont defaultFont = document.defaultFont();
  StyledText out;
  out.paragraphs.clear();
  StyledParagraph current;
  bool lastWasLineEnd = false;
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    current.format = paragraphFormatOf(block);
    const QString text = block.text();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int begin = std::max(fragment.position(), from);
      const int end = std::min(fragment.position() + fragment.length(), to);
      if (begin >= end) continue;
      appendRun(current, fragmentText(text, begin - block.position(), end - begin),
                toCharFormat(fragment.charFormat(), defaultFont));
    }
    // A block's length counts its separator, so this is the separator's position. A block at 10
    // holding "abc" has length 4 and lineEnd 13: a range ending at 13 stops here, while one ending
    // at 14 goes on to the next block, even if it takes no text from it.
    const int lineEnd = block.position() + block.length() - 1;
    lastWasLineEnd = lineEnd >= from && lineEnd < to && block.next().isValid();
    if (!lastWasLineEnd) break;
    current.endFormat = toCharFormat(block.next().charFormat(), defaultFont);
    out.paragraphs.push_back(std::move(current));
    current = StyledParagraph{};
  }
  if (!current.runs.empty())
    current.endFormat = current.runs.back().format;
  else if (lastWasLineEnd)
    current.endFormat = out.paragraphs.back().endFormat;
  else
    current.endFormat = emptyEndFormat;
  out.paragraphs.push_back(std::move(current));
  return out;
}

void writeStyled(QTextDocument& document, const StyledText& styled) {
  QTextCursor cursor(&document);
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  // The blocks each paragraph ends in: a run's own line ends make more blocks.
  std::vector<int> lastBlocks;
  for (size_t i = 0; i < styled.paragraphs.size(); ++i) {
    const StyledParagraph& paragraph = styled.paragraphs[i];
    // The emptied document still has one block, which the first paragraph uses; later ones insert
    // their own. The empty QTextBlockFormat keeps a new block from inheriting the alignment or
    // list of the one before.
    if (i > 0)
      cursor.insertBlock(QTextBlockFormat(), toQtFormat(styled.paragraphs[i - 1].endFormat));
    else
      cursor.setBlockCharFormat(toQtFormat(paragraph.endFormat));
    for (const StyledRun& run : paragraph.runs) {
      const QTextCharFormat format = toQtFormat(run.format);
      cursor.insertText(toDocumentText(richtext::toModelText(std::u32string_view(run.text)).text),
                        format);
    }
    lastBlocks.push_back(cursor.blockNumber());
  }
  size_t paragraph = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // With paragraphs "a\nb" and "c", lastBlocks is {1, 2}: blocks 0 and 1 take the first
    // paragraph's format and block 2 the second's. The bound keeps the index on the last
    // paragraph.
    while (paragraph + 1 < lastBlocks.size() && block.blockNumber() > lastBlocks[paragraph])
      ++paragraph;
    if (paragraph < styled.paragraphs.size())
      applyParagraphFormat(block, styled.paragraphs[paragraph].format);
  }
}

}  // namespace corvane::qt

#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <string_view>

#include "richtext/styled_text.h"

namespace corvane::qt {

// Conversions between the box's formats (richtext::CharFormat, ParagraphFormat, StyledText) and
// QTextDocument's. Positions here are QTextDocument positions (UTF-16 units).

// The QTextFormat property that marks protected text.
inline constexpr int kProtectedProperty = QTextFormat::UserProperty + 1;

// A character format as QTextDocument stores it: the font name as written, the size in points
// with its fraction, the colour 0x00BBGGRR as an RGB foreground, protection as a property.
QTextCharFormat toQtFormat(const richtext::CharFormat& format);
// The other way; what a format leaves unset comes from the document's default font.
richtext::CharFormat toCharFormat(const QTextCharFormat& format, const QFont& defaultFont);

// Alignment and bullet of a block; a bullet is membership of a list.
richtext::ParagraphFormat paragraphFormatOf(const QTextBlock& block);
// Sets a block's alignment and bullet; a new bullet joins the list of the block before when
// there is one, so consecutive bullets form one list.
void applyParagraphFormat(const QTextBlock& block, const richtext::ParagraphFormat& format);

// Code points as document text: U+2029 and the frame marks U+FDD0, U+FDD1, which
// QTextDocument would take as block or frame boundaries, become U+FFFD. Line ends ("\n") stay
// and make new blocks when inserted.
QString toDocumentText(std::u32string_view text);
// The code point the document keeps of one written: U+FFFD for those toDocumentText replaces.
char32_t toDocumentCharacter(char32_t c);

// The formats of [from, to) of a document as formatted text: one paragraph per block touched.
// The last paragraph's end format is its last character's format; an empty range takes
// `emptyEndFormat`.
richtext::StyledText readStyled(const QTextDocument& document, int from, int to,
                                const richtext::CharFormat& emptyEndFormat);
// Replaces a document's whole content with formatted text.
void writeStyled(QTextDocument& document, const richtext::StyledText& styled);

}  // namespace corvane::qt

#pragma once

#include <cstdint>
#include <string_view>

namespace corvane::richtext {

// The control words the reader acts on. Every other word is ignored, except that a word that
// names a destination whose content must not reach the text makes its group skipped.
enum class RtfKeyword : uint8_t {
  Unknown,
  // Destinations the reader reads.
  FontTable,
  ColorTable,
  ListTable,
  ListOverrideTable,
  ParagraphNumbering,
  UnicodeAlternatives,
  UnicodeText,
  // Destinations whose content is skipped (style sheets, document information, pictures, label
  // text, headers and footers, ...).
  SkippedDestination,
  // Document header.
  Ansi,
  Mac,
  Pc,
  Pca,
  AnsiCodePage,
  DefaultFont,
  // Tables.
  Font,
  Charset,
  CodePage,
  Red,
  Green,
  Blue,
  List,
  ListId,
  ListLevel,
  LevelFormat,
  ListOverride,
  // Character formatting.
  Plain,
  Bold,
  Italic,
  Underline,
  UnderlineNone,
  Strike,
  FontSize,
  Color,
  Protect,
  Hidden,
  AssocFont,
  AssocFontSize,
  AssocBold,
  AssocItalic,
  RightToLeft,
  LeftToRight,
  LowAnsi,
  HighAnsi,
  DoubleByte,
  // Paragraph formatting.
  ParagraphDefaults,
  AlignLeft,
  AlignCenter,
  AlignRight,
  AlignJustify,
  ListNumber,
  ListLevelNumber,
  NumberingBullet,
  NumberingBody,
  NumberingLevel,
  NumberingContinue,
  // Text.
  Paragraph,
  Line,
  Tab,
  Cell,
  Row,
  Section,
  UnicodeSkip,
  UnicodeChar,
  Character,
};

struct RtfKeywordInfo {
  RtfKeyword keyword = RtfKeyword::Unknown;
  char32_t character = 0;  // for Character: the code point the word stands for
};

RtfKeywordInfo lookupRtfKeyword(std::string_view word);

}  // namespace corvane::richtext

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::richtext {

// Character attributes of one run of text. Sizes are points with a fraction (9.75); colours are
// colour values 0x00BBGGRR.
struct CharFormat {
  std::string fontName = "Times New Roman";
  float size = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeThru = false;
  bool protectedText = false;
  int32_t color = 0;
  friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// Surface alignment codes: 0 left, 1 right, 2 centre.
enum class Alignment : uint8_t { Left = 0, Right = 1, Center = 2 };

struct ParagraphFormat {
  Alignment alignment = Alignment::Left;
  bool bullet = false;
  friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

struct StyledRun {
  std::u32string text;  // code points; no line ends inside a run
  CharFormat format;
  friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

struct StyledParagraph {
  ParagraphFormat format;
  std::vector<StyledRun> runs;
  // The format of the paragraph's line end (or of an empty paragraph's insertion point).
  CharFormat endFormat;
  friend bool operator==(const StyledParagraph&, const StyledParagraph&) = default;
};

// Formatted text as the file formats exchange it: paragraphs separated by one line end each, the
// last one without a line end after it. A document always has at least one paragraph.
struct StyledText {
  std::vector<StyledParagraph> paragraphs{StyledParagraph{}};
  friend bool operator==(const StyledText&, const StyledText&) = default;
};

}  // namespace corvane::richtext

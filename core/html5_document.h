#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The formatted text the standards HTML conversions exchange with a box: paragraphs of runs,
// each run one character format. It plays the part of the document model for code that sees the
// box only through its interface (core/ knows no richtext/).

// The character attributes a browser shows. Sizes are points with a fraction; colours are colour
// values 0x00BBGGRR.
struct Html5Format {
  std::string fontName;
  float size = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeThru = false;
  int32_t color = 0;
  // The face, the one member that costs a comparison of text, is compared last.
  friend bool operator==(const Html5Format& a, const Html5Format& b) {
    return a.size == b.size && a.color == b.color && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.strikeThru == b.strikeThru && a.fontName == b.fontName;
  }
};

struct Html5Run {
  Html5Format format;
  std::string text;  // UTF-8, no line ends
  friend bool operator==(const Html5Run&, const Html5Run&) = default;
};

struct Html5Paragraph {
  int32_t alignment = 0;  // a surface alignment code: 0 left, 1 right, 2 centre
  bool bullet = false;
  std::vector<Html5Run> runs;  // neighbours differ in format; none is empty
  // The format of the paragraph's line end, or of an empty paragraph's insertion point.
  Html5Format endFormat;
  friend bool operator==(const Html5Paragraph&, const Html5Paragraph&) = default;
};

// Paragraphs separated by one line end each, the last one without. Never without a paragraph.
struct Html5Document {
  std::vector<Html5Paragraph> paragraphs{Html5Paragraph{}};
  friend bool operator==(const Html5Document&, const Html5Document&) = default;
};

// Appends text in a format to a paragraph, joining it to the last run when that has the same
// format.
inline void appendRun(Html5Paragraph& paragraph, const Html5Format& format, std::string_view text) {
  if (text.empty()) return;
  if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
    paragraph.runs.back().text += text;
    return;
  }
  paragraph.runs.push_back(Html5Run{format, std::string(text)});
}

}  // namespace corvane

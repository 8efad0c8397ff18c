#pragma once

// A reusable generator of formatted documents for benchmarks: deterministic text of a given
// size with a format change about every ten characters and a new paragraph about every 200.

#include <cstddef>
#include <string>

#include "core/utf8.h"
#include "richtext/styled_text.h"

namespace corvane::bench {

// A formatted document of about `characters` code points (line ends included).
inline richtext::StyledText generatedDocument(size_t characters) {
  static const char32_t* const kWords[] = {U"alpha", U"beta",  U"café",       U"&",
                                           U"niño",  U"<tag>", U"\"quoted\"", U"Último",
                                           U"text",  U"rich",  U"©",          U"ü"};
  static const char* const kFonts[] = {"Times New Roman", "Arial", "Verdana", "Courier New"};
  static const float kSizes[] = {9.75f, 10, 12, 14, 18};
  richtext::StyledText doc;
  doc.paragraphs.clear();
  richtext::StyledParagraph paragraph;
  richtext::StyledRun run;
  size_t total = 0, word = 0, runIndex = 0;
  const auto nextFormat = [&runIndex] {
    richtext::CharFormat f;
    ++runIndex;
    f.bold = runIndex % 2 == 0;
    f.italic = runIndex % 3 == 0;
    f.underline = runIndex % 5 == 0;
    f.strikeThru = runIndex % 7 == 0;
    f.fontName = kFonts[(runIndex / 4) % 4];
    f.size = kSizes[(runIndex / 3) % 5];
    f.color = static_cast<int32_t>((runIndex * 0x102030) & 0xFFFFFF);
    return f;
  };
  run.format = nextFormat();
  while (total < characters) {
    std::u32string piece = kWords[word++ % (sizeof kWords / sizeof kWords[0])];
    piece += U' ';
    run.text += piece;
    total += piece.size();
    if (run.text.size() >= 10) {
      paragraph.runs.push_back(std::move(run));
      run = richtext::StyledRun{};
      run.format = nextFormat();
    }
    if (paragraph.runs.size() >= 20 && total < characters) {
      paragraph.endFormat = paragraph.runs.back().format;
      doc.paragraphs.push_back(std::move(paragraph));
      paragraph = richtext::StyledParagraph{};
      paragraph.format.alignment = static_cast<richtext::Alignment>(doc.paragraphs.size() % 3);
      paragraph.format.bullet = doc.paragraphs.size() % 4 == 0;
      ++total;  // the line end
    }
  }
  if (!run.text.empty()) paragraph.runs.push_back(std::move(run));
  if (!paragraph.runs.empty()) paragraph.endFormat = paragraph.runs.back().format;
  doc.paragraphs.push_back(std::move(paragraph));
  return doc;
}

// The plain text of a generated document, paragraphs joined by "\n".
inline std::u32string plainText(const richtext::StyledText& doc) {
  std::u32string out;
  for (size_t i = 0; i < doc.paragraphs.size(); ++i) {
    if (i > 0) out += U'\n';
    for (const auto& run : doc.paragraphs[i].runs) out += run.text;
  }
  return out;
}

// The UTF-8 bytes of the generated document's plain text: what a rate per byte counts.
inline size_t documentBytes(size_t characters) {
  return utf8::encode(plainText(generatedDocument(characters))).size();
}

}  // namespace corvane::bench

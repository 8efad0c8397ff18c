#pragma once

// Random formatted documents for tests: every character attribute and paragraph attribute the
// box keeps (protection aside), text with runs of spaces, tabs, markup characters, no-break
// spaces and characters outside the BMP, empty paragraphs, face names with quotes and
// backslashes. The same seed gives the same document.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "richtext/styled_text.h"

namespace corvane::test {

inline richtext::StyledText randomDocument(uint32_t seed, size_t paragraphs = 12) {
  static const char* const kFaces[] = {"Times New Roman", "Arial",
                                       "Courier New",     "Verdana",
                                       "O'Brien Sans",    "A \"Quoted\" Face",
                                       "Back\\slash",     "</style><script>alert(1)</script>",
                                       "Ünïcødé 字体",    "semi;colon"};
  static const char32_t* const kPieces[] = {
      U"word",       U" ",     U"  ",     U"\t",
      U"<b>",        U"&amp;", U"\"q\"",  U"'",
      U"é",          U"ñ",     U"\u00A0", U"中文",
      U"\U0001F600", U">",     U"x",      U"Long text with words",
      U"   leading"};
  static const float kSizes[] = {9.75f, 10, 12, 13.5f, 7.25f, 36, 1, 72, 100.5f};
  std::mt19937 random(seed);
  const auto pick = [&random](size_t n) {
    return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(random));
  };
  const auto chance = [&](int percent) { return static_cast<int>(pick(100)) < percent; };
  const auto format = [&] {
    richtext::CharFormat f;
    f.fontName = kFaces[pick(std::size(kFaces))];
    f.size = chance(70) ? kSizes[pick(std::size(kSizes))]
                        : static_cast<float>(4 + pick(400)) / 4;  // quarter points from 1
    f.bold = chance(40);
    f.italic = chance(30);
    f.underline = chance(25);
    f.strikeThru = chance(20);
    f.color = static_cast<int32_t>(pick(0x1000000));
    return f;
  };
  richtext::StyledText doc;
  doc.paragraphs.clear();
  for (size_t p = 0; p < paragraphs; ++p) {
    richtext::StyledParagraph paragraph;
    paragraph.format.alignment = static_cast<richtext::Alignment>(pick(3));
    paragraph.format.bullet = chance(35);
    const size_t runs = chance(15) ? 0 : 1 + pick(8);
    for (size_t r = 0; r < runs; ++r) {
      richtext::StyledRun run;
      run.format = format();
      const size_t pieces = 1 + pick(4);
      for (size_t k = 0; k < pieces; ++k) run.text += kPieces[pick(std::size(kPieces))];
      paragraph.runs.push_back(std::move(run));
    }
    // A line end takes the format of the text before it, as typing at the end of a line does.
    paragraph.endFormat = paragraph.runs.empty() ? format() : paragraph.runs.back().format;
    doc.paragraphs.push_back(std::move(paragraph));
  }
  return doc;
}

}  // namespace corvane::test

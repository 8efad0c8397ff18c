/*
 * Reduces styled text to a form without runs, so tests can compare what a document shows and
 * describe the first mismatch. flatten fills the three vectors, the defaulted equality decides
 * whether two results match, and firstDifference words the failure, printing formats through the
 * stream operator here. text and formats run in parallel, one format for each character including
 * line ends, and firstDifference relies on that when it looks up the character of a differing
 * format.
 */
#pragma once

// A document as its characters, each with its format (line ends with their paragraph's line
// format), and its paragraph formats: two documents that show and edit alike compare equal
// however their runs are cut.

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "richtext/styled_text.h"

namespace corvane::test {

struct FlatDocument {
  std::u32string text;
  std::vector<richtext::CharFormat> formats;
  std::vector<richtext::ParagraphFormat> paragraphs;
  friend bool operator==(const FlatDocument&, const FlatDocument&) = default;
};

inline FlatDocument flatten(const richtext::StyledText& styled) {
  FlatDocument flat;
  for (size_t p = 0; p < styled.paragraphs.size(); ++p) {
    const richtext::StyledParagraph& paragraph = styled.paragraphs[p];
    flat.paragraphs.push_back(paragraph.format);
    for (const richtext::StyledRun& run : paragraph.runs) {
      flat.text += run.text;
      richtext::CharFormat format = run.format;
      // Protection is cleared here and on line ends, so a plain "ab" followed by a protected "cd"
      // flattens the same as one plain run "abcd".
      format.protectedText = false;
      flat.formats.insert(flat.formats.end(), run.text.size(), format);
    }
    // Only a paragraph with another after it gets a line end. Paragraphs "a" and "b" give the text
    // "a\nb", three character formats and two paragraph formats, so the last paragraph's endFormat
    // takes no part in the comparison.
    if (p + 1 < styled.paragraphs.size()) {
      flat.text += U'\n';
      richtext::CharFormat format = paragraph.endFormat;
      format.protectedText = false;
      flat.formats.push_back(format);
    }
  }
  return flat;
}

inline std::ostream& operator<<(std::ostream& out, const richtext::CharFormat& f) {
  // The colour is written in hexadecimal, and std::dec puts the stream back so that later numbers
  // print as decimal.
  return out << "{" << f.fontName << " " << f.size << "pt b" << f.bold << " i" << f.italic << " u"
             << f.underline << " s" << f.strikeThru << " #" << std::hex << f.color << std::dec
             << "}";
}

// The first difference, for a readable failure.
inline std::string firstDifference(const FlatDocument& a, const FlatDocument& b) {
  if (a.text != b.text) {
    // Stops at the first unequal character or at the end of the shorter text. For "ab" against
    // "abc" it is 2, where substr still allows the start and gives an empty string.
    size_t i = 0;
    while (i < a.text.size() && i < b.text.size() && a.text[i] == b.text[i]) ++i;
    return "text differs at " + std::to_string(i) + ": \"" + utf8::encode(a.text.substr(i, 20)) +
           "\" against \"" + utf8::encode(b.text.substr(i, 20)) + "\"";
  }
  for (size_t i = 0; i < a.formats.size() && i < b.formats.size(); ++i) {
    if (a.formats[i] == b.formats[i]) continue;
    std::ostringstream s;
    s << "format differs at " << i << " ('" << utf8::encode(a.text.substr(i, 1))
      << "'): " << a.formats[i] << " against " << b.formats[i];
    return s.str();
  }
  for (size_t i = 0; i < a.paragraphs.size() && i < b.paragraphs.size(); ++i) {
    if (a.paragraphs[i] == b.paragraphs[i]) continue;
    return "paragraph " + std::to_string(i) + " differs: alignment " +
           std::to_string(int(a.paragraphs[i].alignment)) + " bullet " +
           std::to_string(a.paragraphs[i].bullet) + " against alignment " +
           std::to_string(int(b.paragraphs[i].alignment)) + " bullet " +
           std::to_string(b.paragraphs[i].bullet);
  }
  return a.paragraphs.size() == b.paragraphs.size() ? "equal" : "paragraph counts differ";
}

}  // namespace corvane::test

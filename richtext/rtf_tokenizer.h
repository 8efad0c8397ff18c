#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane::richtext {

enum class RtfTokenKind : uint8_t {
  GroupStart,     // {
  GroupEnd,       // }
  ControlWord,    // \word or \wordN; word holds the letters
  ControlSymbol,  // \ followed by one non-letter (\* \~ \{ ...); symbol holds it
  HexByte,        // \'hh; byte holds the value
  Text,           // a stretch of plain bytes without braces, backslashes or raw line breaks
  Binary,         // the data of \binN, already skipped
  End,
};

struct RtfToken {
  RtfTokenKind kind = RtfTokenKind::End;
  std::string_view word;  // ControlWord: the letters; Text: the bytes
  bool hasParam = false;
  int32_t param = 0;
  char symbol = 0;
  unsigned char byte = 0;
};

// Splits an RTF file into tokens. Raw carriage returns and line feeds are dropped (writers
// wrap long lines anywhere); the one space that ends a control word is consumed with it.
// Parameters saturate at the limits of 32 bits. \binN skips at most the bytes that are left,
// and every token consumes input, so a pass over any file ends after at most one token per byte.
// The reader takes a token for every few bytes of a file, so the usual tokens are read inline.
class RtfTokenizer {
 public:
  explicit RtfTokenizer(std::string_view input) : input_(input) {}

  RtfToken next() {
    const char* const end = input_.data() + input_.size();
    const char* p = input_.data() + pos_;
    while (p < end && (*p == '\r' || *p == '\n')) ++p;
    pos_ = static_cast<size_t>(p - input_.data());
    if (p == end) return {};
    RtfToken token;
    switch (*p) {
      case '{':
        ++pos_;
        token.kind = RtfTokenKind::GroupStart;
        return token;
      case '}':
        ++pos_;
        token.kind = RtfTokenKind::GroupEnd;
        return token;
      case '\\':
        return readControl();
      default: {
        const char* const start = p;
        while (p < end && !endsText(*p)) ++p;
        token.kind = RtfTokenKind::Text;
        token.word = std::string_view(start, static_cast<size_t>(p - start));
        pos_ = static_cast<size_t>(p - input_.data());
        return token;
      }
    }
  }

 private:
  // The bytes a text stretch stops at: braces, the backslash and raw line breaks.
  static bool endsText(char c) {
    return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n';
  }

  RtfToken readControl();
  RtfToken readControlWord();

  std::string_view input_;
  size_t pos_ = 0;
};

}  // namespace corvane::richtext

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
class RtfTokenizer {
 public:
  explicit RtfTokenizer(std::string_view input) : input_(input) {}

  RtfToken next();

 private:
  RtfToken readControl();
  RtfToken readControlWord();
  RtfToken readText();
  void skipLineBreaks();

  std::string_view input_;
  size_t pos_ = 0;
};

}  // namespace corvane::richtext

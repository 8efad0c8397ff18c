#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::richtext {

enum class RtfTokenKind : uint8_t {
  GroupStart,     // {
  GroupEnd,       // }
  ControlWord,    // \word or \wordN; word holds the letters
  ControlSymbol,  // \ followed by one non-letter (\* \~ \{ ...); symbol holds it
  HexByte,        // \'hh; byte holds the value
  Text,           // a stretch of plain bytes without braces, backslashes or raw line breaks,
                  // either all printable (tabs count) or all other control characters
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
        // A stretch of one class: printable bytes, or control characters the reader drops.
        const ByteClass kind = classOf(*p);
        const char* const start = p;
        while (p < end && classOf(*p) == kind) ++p;
        token.kind = RtfTokenKind::Text;
        token.word = std::string_view(start, static_cast<size_t>(p - start));
        pos_ = static_cast<size_t>(p - input_.data());
        return token;
      }
    }
  }

  // Whether the next token is text (or line breaks before it).
  bool atText() const { return pos_ < input_.size() && classOf(input_[pos_]) != ByteClass::Stop; }

  // Marks for decodeText's table: a byte that is left out, and one that ends the text.
  static constexpr char32_t kLeftOut = 0xFFFFFFFE;
  static constexpr char32_t kEndsText = 0xFFFFFFFF;

  // The usual body text, decoded as it is scanned: every byte up to the next brace or
  // backslash goes through `table` (a character, kLeftOut or kEndsText) onto `out`. Raw line
  // breaks and control characters are bytes to leave out there, as the reader drops them.
  void decodeText(const std::array<char32_t, 256>& table, std::u32string& out) {
    // Room is made a little at a time: most stretches are a few words between two words.
    size_t chunk = 64;
    const char* const end = input_.data() + input_.size();
    const char* p = input_.data() + pos_;
    while (p < end) {
      const size_t size = out.size();
      out.resize(size + std::min(chunk, static_cast<size_t>(end - p)));
      chunk = 4096;
      char32_t* to = out.data() + size;
      char32_t* const limit = out.data() + out.size();
      for (; to < limit && p < end; ++p) {
        const char32_t c = table[static_cast<unsigned char>(*p)];
        if (c >= kLeftOut) {
          if (c == kEndsText) break;
          continue;
        }
        *to++ = c;
      }
      out.resize(static_cast<size_t>(to - out.data()));
      if (p < end && table[static_cast<unsigned char>(*p)] == kEndsText) break;
    }
    pos_ = static_cast<size_t>(p - input_.data());
  }

 private:
  // What a byte is to a text stretch: one of its printable bytes, one of the control characters
  // (other than tab and line breaks), or a byte that ends it (braces, the backslash, raw line
  // breaks).
  enum class ByteClass : uint8_t { Printable, Control, Stop };
  static constexpr std::array<ByteClass, 256> kClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (int c = 0; c < 0x20; ++c) classes[c] = ByteClass::Control;
    classes['\t'] = ByteClass::Printable;
    for (unsigned char c : {'{', '}', '\\', '\r', '\n'}) classes[c] = ByteClass::Stop;
    return classes;
  }();
  static ByteClass classOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

  RtfToken readControl();
  RtfToken readControlWord();

  std::string_view input_;
  size_t pos_ = 0;
};

}  // namespace corvane::richtext

#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "richtext/rtf_code_points.h"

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

  // The next token when it is a control word other than \binN, read inline: after text the
  // most frequent token of a file. For any other token it returns false having consumed no more
  // than the line breaks before it.
  bool nextWord(RtfToken& token) {
    const char* const end = input_.data() + input_.size();
    const char* p = input_.data() + pos_;
    while (p < end && (*p == '\r' || *p == '\n')) ++p;
    pos_ = static_cast<size_t>(p - input_.data());
    if (end - p < 2 || p[0] != '\\' || !isLetter(p[1])) return false;
    p = scanWord(p + 1, end, token);
    if (token.hasParam && token.param > 0 && token.word == "bin") return false;
    pos_ = static_cast<size_t>(p - input_.data());
    return true;
  }

  // Whether the next token is text (or line breaks before it) or a well-formed \'hh.
  bool atText() const {
    if (pos_ >= input_.size()) return false;
    if (classOf(input_[pos_]) != ByteClass::Stop) return true;
    const char* p = input_.data() + pos_;
    return escapedByte(p, input_.data() + input_.size()) >= 0;
  }

  // Bytes decodeText looks at in one step.
  static constexpr size_t kWide = 16;

  // Marks for decodeText's table: a byte that is left out, and one that ends the text.
  static constexpr char32_t kLeftOut = 0xFFFFFFFE;
  static constexpr char32_t kEndsText = 0xFFFFFFFF;

  // The usual body text, decoded as it is scanned: every byte up to the next brace or
  // backslash goes through `table` (a character, kLeftOut or kEndsText) onto `out`. Raw line
  // breaks and control characters are bytes to leave out there, as the reader drops them.
  // `table` must give every printable ASCII byte (0x20 to 0x7F) but the backslash and the braces
  // as itself: those are taken sixteen at a time without it.
  // An escaped byte (\'hh) inside the text joins it through `escaped`, which leaves nothing out;
  // `dropped` is set when one of those gives a character that `isDropped` says the body drops.
  template <typename IsDropped>
  void decodeText(const std::array<char32_t, 256>& table, const std::array<char32_t, 256>& escaped,
                  IsDropped isDropped, RtfCodePoints& out, bool& dropped) {
    // Room is asked for a slice at a time and never filled before it is written; an escape
    // takes one character of room for its four bytes.
    constexpr size_t kSlice = 1024;
    const char* const end = input_.data() + input_.size();
    const char* p = input_.data() + pos_;
    while (p < end) {
      const char* const stop = p + std::min(kSlice, static_cast<size_t>(end - p));
      char32_t* to = out.room(static_cast<size_t>(stop - p));
      while (p < stop) {
        if (static_cast<size_t>(stop - p) >= kWide) {
          // Sixteen bytes at once: the plain ones at their start go out as they are.
          const size_t plain = plainPrefix(p, to);
          p += plain;
          to += plain;
          if (plain == kWide) continue;
        }
        const char32_t c = table[static_cast<unsigned char>(*p)];
        if (c < kLeftOut) {
          *to++ = c;
          ++p;
          continue;
        }
        if (c == kLeftOut) {
          ++p;
          continue;
        }
        const int byte = escapedByte(p, end);
        if (byte < 0) break;  // a brace, a control word or symbol: the text ends here
        const char32_t e = escaped[static_cast<unsigned char>(byte)];
        dropped = dropped || isDropped(e);
        *to++ = e;
        p += 4;
      }
      out.used(to);
      if (p < stop) break;  // at the token that ends the text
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

  static bool isLetter(char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
  static bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

  // Reads the control word whose letters start at `p` into `token` (kind, word, parameter) and
  // returns where it ends, after the one space that ends it.
  static const char* scanWord(const char* p, const char* end, RtfToken& token) {
    const char* const start = p;
    while (p < end && isLetter(*p)) ++p;
    token.kind = RtfTokenKind::ControlWord;
    token.word = std::string_view(start, static_cast<size_t>(p - start));
    bool negative = false;
    if (end - p >= 2 && *p == '-' && isDigit(p[1])) {
      negative = true;
      ++p;
    }
    if (p < end && isDigit(*p)) {
      int64_t value = 0;
      constexpr int64_t kLimit = INT32_MAX;
      for (; p < end && isDigit(*p); ++p) {
        if (value <= kLimit) value = value * 10 + (*p - '0');
      }
      if (value > kLimit) value = kLimit;
      token.hasParam = true;
      token.param = static_cast<int32_t>(negative ? -value : value);
    }
    if (p < end && *p == ' ') ++p;
    return p;
  }

  // How many of the kWide bytes at `p` are plain (printable ASCII other than the backslash and
  // the braces) before the first that is not; all kWide are written to `to` as code points, so
  // both must have room for kWide.
  static size_t plainPrefix(const char* p, char32_t* to) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Above 0x1F as signed bytes: printable ASCII, which leaves out 0x80 and up.
    const __m128i printable = _mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1F));
    const __m128i markup = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')),
                                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('{'))),
                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('}')));
    const auto plain =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(markup, printable)));
    const size_t count = plain == 0xFFFF ? kWide : static_cast<size_t>(__builtin_ctz(~plain));
    if (count == 0) return 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_unpacklo_epi8(bytes, zero);
    const __m128i high = _mm_unpackhi_epi8(bytes, zero);
    auto* out = reinterpret_cast<__m128i*>(to);
    _mm_storeu_si128(out, _mm_unpacklo_epi16(low, zero));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low, zero));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high, zero));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high, zero));
    return count;
#else
    size_t count = 0;
    while (count < kWide) {
      const auto c = static_cast<unsigned char>(p[count]);
      if (c < 0x20 || c >= 0x80 || c == '\\' || c == '{' || c == '}') break;
      to[count++] = c;
    }
    return count;
#endif
  }

  static int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    const unsigned char lower = static_cast<unsigned char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
  }
  // The byte of the well-formed \'hh at `p`, or -1 when `p` holds anything else.
  static int escapedByte(const char* p, const char* end) {
    if (end - p < 4 || p[0] != '\\' || p[1] != '\'') return -1;
    const int high = hexDigit(p[2]), low = hexDigit(p[3]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
  }

  RtfToken readControl();
  RtfToken readControlWord();

  std::string_view input_;
  size_t pos_ = 0;
};

}  // namespace corvane::richtext

#include "richtext/rtf_tokenizer.h"

#include <algorithm>
#include <limits>

namespace corvane::richtext {
namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RtfToken RtfTokenizer::readControl() {
  ++pos_;  // the backslash
  RtfToken token;
  if (pos_ >= input_.size()) return token;  // a lone backslash at the end: nothing more
  char c = input_[pos_];
  if (isLetter(c)) return readControlWord();
  ++pos_;
  if (c == '\'') {
    int high = pos_ < input_.size() ? hexValue(input_[pos_]) : -1;
    int low = pos_ + 1 < input_.size() ? hexValue(input_[pos_ + 1]) : -1;
    if (high < 0 || low < 0) {
      // A broken escape stays a control symbol, which the reader ignores.
      token.kind = RtfTokenKind::ControlSymbol;
      token.symbol = c;
      return token;
    }
    pos_ += 2;
    token.kind = RtfTokenKind::HexByte;
    token.byte = static_cast<unsigned char>(high * 16 + low);
    return token;
  }
  token.kind = RtfTokenKind::ControlSymbol;
  token.symbol = c;
  return token;
}

RtfToken RtfTokenizer::readControlWord() {
  const char* const end = input_.data() + input_.size();
  const char* p = input_.data() + pos_;
  const char* const start = p;
  while (p < end && isLetter(*p)) ++p;
  RtfToken token;
  token.kind = RtfTokenKind::ControlWord;
  token.word = std::string_view(start, static_cast<size_t>(p - start));
  bool negative = false;
  if (end - p >= 2 && *p == '-' && isDigit(p[1])) {
    negative = true;
    ++p;
  }
  if (p < end && isDigit(*p)) {
    int64_t value = 0;
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    for (; p < end && isDigit(*p); ++p) {
      if (value <= kLimit) value = value * 10 + (*p - '0');
    }
    if (value > kLimit) value = kLimit;
    token.hasParam = true;
    token.param = static_cast<int32_t>(negative ? -value : value);
  }
  if (p < end && *p == ' ') ++p;
  pos_ = static_cast<size_t>(p - input_.data());
  if (token.word == "bin" && token.hasParam && token.param > 0) {
    size_t length = static_cast<size_t>(token.param);
    pos_ += std::min(length, input_.size() - pos_);
    token.kind = RtfTokenKind::Binary;
  }
  return token;
}

}  // namespace corvane::richtext

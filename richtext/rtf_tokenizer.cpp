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
bool isLineBreak(char c) {
  return c == '\r' || c == '\n';
}

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void RtfTokenizer::skipLineBreaks() {
  while (pos_ < input_.size() && isLineBreak(input_[pos_])) ++pos_;
}

RtfToken RtfTokenizer::next() {
  skipLineBreaks();
  if (pos_ >= input_.size()) return {};
  char c = input_[pos_];
  if (c == '{' || c == '}') {
    ++pos_;
    RtfToken token;
    token.kind = c == '{' ? RtfTokenKind::GroupStart : RtfTokenKind::GroupEnd;
    return token;
  }
  if (c == '\\') return readControl();
  return readText();
}

RtfToken RtfTokenizer::readText() {
  size_t start = pos_;
  while (pos_ < input_.size()) {
    char c = input_[pos_];
    if (c == '{' || c == '}' || c == '\\' || isLineBreak(c)) break;
    ++pos_;
  }
  RtfToken token;
  token.kind = RtfTokenKind::Text;
  token.word = input_.substr(start, pos_ - start);
  return token;
}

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
  size_t start = pos_;
  while (pos_ < input_.size() && isLetter(input_[pos_])) ++pos_;
  RtfToken token;
  token.kind = RtfTokenKind::ControlWord;
  token.word = input_.substr(start, pos_ - start);
  bool negative = false;
  if (pos_ + 1 < input_.size() && input_[pos_] == '-' && isDigit(input_[pos_ + 1])) {
    negative = true;
    ++pos_;
  }
  if (pos_ < input_.size() && isDigit(input_[pos_])) {
    int64_t value = 0;
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    while (pos_ < input_.size() && isDigit(input_[pos_])) {
      if (value <= kLimit) value = value * 10 + (input_[pos_] - '0');
      ++pos_;
    }
    if (value > kLimit) value = kLimit;
    token.hasParam = true;
    token.param = static_cast<int32_t>(negative ? -value : value);
  }
  if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;
  if (token.word == "bin" && token.hasParam && token.param > 0) {
    size_t length = static_cast<size_t>(token.param);
    pos_ += std::min(length, input_.size() - pos_);
    token.kind = RtfTokenKind::Binary;
  }
  return token;
}

}  // namespace corvane::richtext

/*
 * Reads the tokens that start with a backslash, for the inline scanner to hand on; pos_ stands on
 * the backslash at entry and after the whole token on return.
 */
#include "richtext/rtf_tokenizer.h"

#include <algorithm>

namespace corvane::richtext {
namespace {

int hexValue(char c) {
  const auto isDigit = [](char d) { return d >= '0' && d <= '9'; };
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
  if (RtfTokenizer::isLetter(c)) return readControlWord();
  // Only the symbol is consumed here, so after a broken escape such as \'4x the 4x is read as
  // text.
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
    // For \'e9 this is 14 * 16 + 9 = 233.
    token.byte = static_cast<unsigned char>(high * 16 + low);
    return token;
  }
  token.kind = RtfTokenKind::ControlSymbol;
  token.symbol = c;
  return token;
}

RtfToken RtfTokenizer::readControlWord() {
  RtfToken token;
  const char* const end = input_.data() + input_.size();
  pos_ = static_cast<size_t>(scanWord(input_.data() + pos_, end, token) - input_.data());
  // scanWord has taken the one space, so the data starts at pos_. With \bin10 and 4 bytes left, 4
  // are skipped; \bin0 stays a plain control word.
  if (token.word == "bin" && token.hasParam && token.param > 0) {
    size_t length = static_cast<size_t>(token.param);
    pos_ += std::min(length, input_.size() - pos_);
    token.kind = RtfTokenKind::Binary;
  }
  return token;
}

}  // namespace corvane::richtext

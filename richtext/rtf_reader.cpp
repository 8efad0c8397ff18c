#include "richtext/rtf_reader.h"

#include "core/error.h"
#include "richtext/rtf.h"
#include "richtext/rtf_text_builder.h"

namespace corvane::richtext {
namespace {

// A file is taken for RTF when it begins, after white space, with "{\rtf".
bool hasRtfHeader(std::string_view file) {
  size_t start = file.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && file.substr(start, 5) == "{\\rtf";
}

}  // namespace

void readRtf(std::string_view file, RtfSink& sink) {
  if (!hasRtfHeader(file)) throw Error(err::kInvalidPropertyValue, "not an RTF file");
  RtfReader(file, sink).read();
}

StyledText readRtf(std::string_view file) {
  RtfTextBuilder builder;
  readRtf(file, builder);
  return builder.take();
}

void RtfReader::read() {
  while (!finished_) {
    if (tokenizer_.atText() && decodeBodyText()) continue;
    RtfToken token;
    // Control words, the most frequent token after text, take the short way when no \uN
    // fallback is being skipped: what handleToken would do with them is handleWord.
    if (fallbackLeft_ == 0 && !stack_.empty() && tokenizer_.nextWord(token)) {
      handleWord(token.word, token.hasParam, token.param);
      continue;
    }
    token = tokenizer_.next();
    if (token.kind == RtfTokenKind::End) break;
    if (fallbackLeft_ > 0 && skipFallback(token)) continue;
    handleToken(token);
  }
  // A truncated file keeps what it had.
  if (!stack_.empty()) {
    flushBytes();
    flushHighSurrogate();
  }
  const RtfGroupState& last = stack_.empty() ? lastRoot_ : state();
  const uint32_t endNumber = formatNumber(keyFor(last, RtfScript::Western));
  sink_.finish(paragraphFormat(last), endNumber, formats_.format(endNumber));
}

void RtfReader::handleToken(const RtfToken& token) {
  if (token.kind != RtfTokenKind::ControlWord) {
    if (token.kind != RtfTokenKind::ControlSymbol || token.symbol != '*') optionalNext_ = false;
  }
  if (stack_.empty() && token.kind != RtfTokenKind::GroupStart) return;
  switch (token.kind) {
    case RtfTokenKind::GroupStart:
      flushBytes();
      openGroup();
      break;
    case RtfTokenKind::GroupEnd:
      flushBytes();
      closeGroup();
      break;
    case RtfTokenKind::ControlWord:
      handleWord(token.word, token.hasParam, token.param);
      break;
    case RtfTokenKind::ControlSymbol:
      handleSymbol(token.symbol);
      break;
    case RtfTokenKind::HexByte:
      handleByte(token.byte);
      break;
    case RtfTokenKind::Text:
      handleText(token.word);
      break;
    case RtfTokenKind::Binary:
    case RtfTokenKind::End:
      break;
  }
}

// The \ucN characters after a \uN stand in for it in readers without Unicode: each text byte,
// \'hh, control word or symbol counts as one; a brace ends the fallback early.
bool RtfReader::skipFallback(const RtfToken& token) {
  switch (token.kind) {
    case RtfTokenKind::GroupStart:
    case RtfTokenKind::GroupEnd:
    case RtfTokenKind::End:
      fallbackLeft_ = 0;
      return false;
    case RtfTokenKind::Text: {
      size_t skipped = std::min(token.word.size(), static_cast<size_t>(fallbackLeft_));
      fallbackLeft_ -= static_cast<int>(skipped);
      if (skipped < token.word.size()) handleText(token.word.substr(skipped));
      return true;
    }
    default:
      --fallbackLeft_;
      return true;
  }
}

void RtfReader::openGroup() {
  if (stack_.size() >= kMaxDepth) {
    ++excessDepth_;
    return;
  }
  if (stack_.empty()) {
    stack_.emplace_back();
  } else {
    stack_.push_back(state());
  }
}

void RtfReader::closeGroup() {
  if (excessDepth_ > 0) {
    --excessDepth_;
    return;
  }
  if (stack_.size() == 1) flushHighSurrogate();  // a pair the document ends inside
  RtfGroupState closing = state();
  stack_.pop_back();
  if (stack_.empty()) {
    lastRoot_ = closing;
    finished_ = true;  // whatever follows the outermost group is not part of the document
    return;
  }
  RtfGroupState& outer = state();
  switch (closing.destination) {
    case RtfDestination::FontTable:
      // The end of an entry's group or of the table ends the entry.
      fonts_.endEntry();
      break;
    case RtfDestination::ColorTable:
      if (outer.destination != RtfDestination::ColorTable) colors_.endPendingEntry();
      break;
    case RtfDestination::ParagraphNumbering:
      if (outer.destination != RtfDestination::ParagraphNumbering && closing.numbering >= 0) {
        outer.paragraph.numbering = closing.numbering;
      }
      break;
    default:
      break;
  }
}

}  // namespace corvane::richtext

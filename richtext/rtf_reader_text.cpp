#include "richtext/rtf_reader.h"

namespace corvane::richtext {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t c) {
  return c >= 0xD800 && c < 0xDC00;
}
bool isLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c < 0xE000;
}

}  // namespace

// Raw text: control characters in the file are noise (line breaks are already gone), a ';'
// ends a font or colour table entry, and all other bytes are text in the current code page.
void RtfReader::handleText(std::string_view bytes) {
  RtfDestination destination = state().destination;
  if (destination == RtfDestination::ColorTable) {
    for (char c : bytes) {
      if (c == ';') colors_.endEntry();
    }
    return;
  }
  if (destination != RtfDestination::Body && destination != RtfDestination::FontTable) return;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && byte != '\t') continue;
    if (destination == RtfDestination::FontTable && byte == ';') {
      flushBytes();
      fonts_.endEntry();
      continue;
    }
    handleByte(byte);
  }
}

void RtfReader::handleByte(unsigned char byte) {
  RtfDestination destination = state().destination;
  if (destination != RtfDestination::Body && destination != RtfDestination::FontTable) return;
  int page = codePage();
  if (!bytes_.empty() && page != bytesCodePage_) flushBytes();
  bytesCodePage_ = page;
  bytes_.push_back(static_cast<char>(byte));
}

void RtfReader::flushBytes() {
  if (bytes_.empty()) return;
  decoded_.clear();
  decoder_.decode(bytesCodePage_, bytes_, decoded_);
  bytes_.clear();
  for (char32_t c : decoded_) emit(c);
}

// \uN is a signed 16-bit value in most files (\u-4064 is U+F020) but some writers write the
// unsigned value or a whole code point; characters beyond the BMP come as a surrogate pair.
void RtfReader::handleUnicode(int32_t value) {
  fallbackLeft_ = state().unicodeSkip;
  if (value < 0) value += 0x10000;
  if (value <= 0 || value > 0x10FFFF) {
    if (value != 0) emit(kReplacement);
    return;
  }
  auto c = static_cast<char32_t>(value);
  if (isHighSurrogate(c)) {
    flushHighSurrogate();
    highSurrogate_ = c;
    return;
  }
  if (isLowSurrogate(c)) {
    if (!highSurrogate_) {
      emit(kReplacement);
      return;
    }
    c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
    highSurrogate_ = 0;
  }
  emit(c);
}

// A high surrogate that no low one follows stands for a replacement character.
void RtfReader::flushHighSurrogate() {
  if (!highSurrogate_) return;
  highSurrogate_ = 0;
  emit(kReplacement);
}

void RtfReader::emit(char32_t codePoint) {
  flushHighSurrogate();
  switch (state().destination) {
    case RtfDestination::Body:
      emitBody(codePoint);
      break;
    case RtfDestination::FontTable:
      fonts_.appendName(std::u32string_view(&codePoint, 1));
      break;
    default:
      break;
  }
}

void RtfReader::emitBody(char32_t codePoint) {
  // Line ends come only from \par and \line; a decoded CR, LF or NUL is dropped.
  if (codePoint == U'\r' || codePoint == U'\n' || codePoint == 0) return;
  const RtfGroupState& group = state();
  if (group.chars.hidden) return;
  RtfFormatKey key = keyFor(group, scriptOf(codePoint));
  if (!haveKey_ || key != lastKey_) {
    builder_.setFormat(resolve(key));
    lastKey_ = key;
    haveKey_ = true;
  }
  builder_.append(codePoint);
}

void RtfReader::endParagraph() {
  flushHighSurrogate();
  const RtfGroupState& group = state();
  builder_.endParagraph(paragraphFormat(group), resolve(keyFor(group, RtfScript::Western)));
}

// Bytes are in the code page of the font they are written in, or in the document's (\ansicpg)
// when the font's charset names none.
int RtfReader::codePage() const {
  const RtfGroupState& group = state();
  int page = 0;
  if (group.destination == RtfDestination::FontTable) {
    page = fonts_.entryCodePage();
  } else {
    const RtfCharState& chars = group.chars;
    int font = chars.font;
    if (chars.rightToLeft && chars.complex.font != kUnset) font = chars.complex.font;
    if (chars.doubleByte && chars.eastAsian.font != kUnset) font = chars.eastAsian.font;
    if (const RtfFont* entry = fontFor(font)) page = entry->codePage;
  }
  return page != 0 ? page : ansiCodePage_;
}

}  // namespace corvane::richtext

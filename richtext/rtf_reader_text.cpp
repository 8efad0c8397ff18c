#include <algorithm>
#include <array>
#include <iterator>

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

// Control characters in raw text, other than the tab.
bool isControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 && byte != '\t';
}

constexpr int kCp1252 = 1252;

// Appends the cp1252 text of bytes, leaving out the control characters among them.
void appendPrintableCp1252(std::string_view bytes, RtfCodePoints& out) {
  static constexpr char32_t kLeftOut = ~char32_t{0};
  static const std::array<char32_t, 256> kTable = [] {
    std::array<char32_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
      const auto c = static_cast<unsigned char>(byte);
      table[c] = isControlByte(static_cast<char>(c)) ? kLeftOut : decodeCp1252(c);
    }
    return table;
  }();
  char32_t* to = out.room(bytes.size());
  for (const char c : bytes) {
    const char32_t decoded = kTable[static_cast<unsigned char>(c)];
    *to = decoded;
    to += decoded != kLeftOut;
  }
  out.used(to);
}

bool isDroppedCharacter(char32_t c) {
  return c == U'\r' || c == U'\n' || c == 0;
}

// Whether the group gives East Asian or complex script text a format of its own.
bool hasScriptFormats(const RtfCharState& chars) {
  const auto set = [](const RtfScriptFormat& f) {
    return f.font != kUnset || f.halfPoints != kUnset || f.bold >= 0 || f.italic >= 0;
  };
  return set(chars.eastAsian) || set(chars.complex);
}

}  // namespace

// The body text of the usual file, in cp1252 with no \uN fallback to skip, is decoded as the
// tokenizer scans it; what handleText would have done with it comes out the same.
bool RtfReader::decodeBodyText() {
  if (stack_.empty() || fallbackLeft_ > 0 || state().destination != RtfDestination::Body)
    return false;
  if (codePage() != kCp1252 || (hasPendingText() && bytesCodePage_ != kCp1252)) return false;
  static const std::array<char32_t, 256> kTable = [] {
    std::array<char32_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
      const auto c = static_cast<unsigned char>(byte);
      table[c] = isControlByte(static_cast<char>(c)) || c == '\r' || c == '\n'
                     ? RtfTokenizer::kLeftOut
                     : decodeCp1252(c);
    }
    for (unsigned char c : {'{', '}', '\\'}) table[c] = RtfTokenizer::kEndsText;
    return table;
  }();
  static const std::array<char32_t, 256> kEscaped = [] {
    std::array<char32_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
      table[byte] = decodeCp1252(static_cast<unsigned char>(byte));
    return table;
  }();
  bytesCodePage_ = kCp1252;
  bool dropped = false;
  tokenizer_.decodeText(kTable, kEscaped, isDroppedCharacter, decoded_, dropped);
  decodedIsClean_ = decodedIsClean_ && !dropped;
  optionalNext_ = false;  // as after any text
  return true;
}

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
  if (destination == RtfDestination::FontTable) {
    for (char c : bytes) {
      auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 && byte != '\t') continue;
      if (byte == ';') {
        flushBytes();
        fonts_.endEntry();
        continue;
      }
      handleByte(byte);
    }
    return;
  }
  if (destination != RtfDestination::Body) return;
  // Body text: every byte of the stretch is in one code page and joins the text collected.
  // Stretches come all printable or all control characters from the tokenizer.
  const auto firstPrintable = std::find_if_not(bytes.begin(), bytes.end(), isControlByte);
  if (firstPrintable == bytes.end()) return;
  bytes.remove_prefix(static_cast<size_t>(firstPrintable - bytes.begin()));
  const int page = codePage();
  if (hasPendingText() && page != bytesCodePage_) flushBytes();
  bytesCodePage_ = page;
  if (page == kCp1252) {
    appendPrintableCp1252(bytes, decoded_);
    return;
  }
  for (char c : bytes) {
    if (!isControlByte(c)) bytes_.push_back(c);
  }
}

// Bytes of the built-in code page are decoded as they come; others wait for the flush, since
// a character of a multi-byte code page may be split over several escapes.
void RtfReader::handleByte(unsigned char byte) {
  RtfDestination destination = state().destination;
  if (destination != RtfDestination::Body && destination != RtfDestination::FontTable) return;
  int page = codePage();
  if (hasPendingText() && page != bytesCodePage_) flushBytes();
  bytesCodePage_ = page;
  if (destination == RtfDestination::Body && page == kCp1252) {
    const char32_t c = decodeCp1252(byte);
    decoded_.push_back(c);
    decodedIsClean_ = decodedIsClean_ && !isDroppedCharacter(c);
  } else {
    bytes_.push_back(static_cast<char>(byte));
  }
}

void RtfReader::flushBytes() {
  if (!bytes_.empty()) {
    wide_.clear();
    decoder_.decode(bytesCodePage_, bytes_, wide_);
    decoded_.append(wide_);
    bytes_.clear();
    decodedIsClean_ = false;
  }
  if (decoded_.empty()) return;
  emitText(decoded_.view(), decodedIsClean_);
  decoded_.clear();
  decodedIsClean_ = true;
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
  emitText(std::u32string_view(&codePoint, 1));
}

void RtfReader::emitText(std::u32string_view text, bool clean) {
  flushHighSurrogate();
  switch (state().destination) {
    case RtfDestination::Body:
      emitBody(text, clean);
      break;
    case RtfDestination::FontTable:
      fonts_.appendName(text);
      break;
    default:
      break;
  }
}

// Line ends come only from \par and \line: a decoded CR, LF or NUL is dropped. The text has one
// format unless the group gives East Asian or complex script text formats of their own; then
// it goes in stretches of one script class.
void RtfReader::emitBody(std::u32string_view text, bool clean) {
  const RtfGroupState& group = state();
  if (group.chars.hidden) return;
  if (!clean && std::find_if(text.begin(), text.end(), isDroppedCharacter) != text.end()) {
    kept_.clear();
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept_),
                 [](char32_t c) { return !isDroppedCharacter(c); });
    text = kept_;
  }
  if (!hasScriptFormats(group.chars)) {
    appendRun(text, keyFor(group, RtfScript::Western));
    return;
  }
  while (!text.empty()) {
    const RtfScript script = scriptOf(text[0]);
    size_t end = 1;
    while (end < text.size() && scriptOf(text[end]) == script) ++end;
    appendRun(text.substr(0, end), keyFor(group, script));
    text.remove_prefix(end);
  }
}

// Text of the key last handed over keeps that format, as the tables stood when it was
// resolved.
void RtfReader::appendRun(std::u32string_view text, const RtfFormatKey& key) {
  if (text.empty()) return;
  if (!haveKey_ || key != lastKey_) {
    lastNumber_ = formatNumber(key);
    lastKey_ = key;
    haveKey_ = true;
  }
  sink_.appendText(text, lastNumber_, formats_.format(lastNumber_));
}

void RtfReader::endParagraph() {
  flushHighSurrogate();
  const RtfGroupState& group = state();
  const uint32_t endNumber = formatNumber(keyFor(group, RtfScript::Western));
  sink_.endParagraph(paragraphFormat(group), endNumber, formats_.format(endNumber));
}

// Bytes are in the code page of the font they are written in, or in the document's (\ansicpg)
// when the font's charset names none.
int RtfReader::codePage() {
  const RtfGroupState& group = state();
  int page = 0;
  if (group.destination == RtfDestination::FontTable) {
    page = fonts_.entryCodePage();
  } else {
    const RtfCharState& chars = group.chars;
    int font = chars.font;
    if (chars.rightToLeft && chars.complex.font != kUnset) font = chars.complex.font;
    if (chars.doubleByte && chars.eastAsian.font != kUnset) font = chars.eastAsian.font;
    followTables();
    if (!haveCodePage_ || font != codePageFont_) {
      const RtfFont* entry = fontFor(font);
      codePageFont_ = font;
      codePageOfFont_ = entry ? entry->codePage : 0;
      haveCodePage_ = true;
    }
    page = codePageOfFont_;
  }
  return page != 0 ? page : ansiCodePage_;
}

}  // namespace corvane::richtext

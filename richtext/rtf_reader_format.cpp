/*
 * Turns the reader's group state into the formats handed to the sink. keyFor flattens a group's
 * character state into a key of table numbers, formatNumber gives that key a number, and resolve,
 * called back from there, looks up the font name and colour. Because keys hold numbers rather than
 * names, a change in the tables makes earlier lookups stale, so formatNumber checks for one first.
 */
#include <algorithm>

#include "richtext/rtf_reader.h"

namespace corvane::richtext {
namespace {

// Sizes the box takes: 1 to 1638 points.
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;

}  // namespace

RtfFormatKey RtfReader::keyFor(const RtfGroupState& group, RtfScript script) const {
  const RtfCharState& chars = group.chars;
  RtfFormatKey key{chars.font,   chars.halfPoints, chars.color,  chars.bold,
                   chars.italic, chars.underline,  chars.strike, chars.protect};
  const RtfScriptFormat* special = script == RtfScript::EastAsian ? &chars.eastAsian
                                   : script == RtfScript::Complex ? &chars.complex
                                                                  : nullptr;
  if (special) {
    // Each value falls back by itself: East Asian text with \afs28 but no \af gets 28 half-points
    // in the plain font.
    if (special->font != kUnset) key.font = special->font;
    if (special->halfPoints != kUnset) key.halfPoints = special->halfPoints;
    // -1 is unset, while 0 is an explicit off that wins over a plain \b.
    if (special->bold >= 0) key.bold = special->bold != 0;
    if (special->italic >= 0) key.italic = special->italic != 0;
  }
  return key;
}

// A font number the table does not have (or an entry without a name) falls back to \deff, and
// a file without a usable \deff to the model's default face.
const RtfFont* RtfReader::fontFor(int number) const {
  const RtfFont* font = number == kUnset ? nullptr : fonts_.find(number);
  if (!font || font->name.empty()) font = fonts_.find(defaultFont_);
  return font && !font->name.empty() ? font : nullptr;
}

CharFormat RtfReader::resolve(const RtfFormatKey& key) const {
  CharFormat format;
  if (const RtfFont* font = fontFor(key.font)) format.fontName = font->name;
  format.size = static_cast<float>(std::clamp(key.halfPoints, kMinHalfPoints, kMaxHalfPoints)) / 2;
  format.color = colors_.color(key.color);
  format.bold = key.bold;
  format.italic = key.italic;
  format.underline = key.underline;
  format.strikeThru = key.strike;
  format.protectedText = key.protect;
  return format;
}

uint32_t RtfReader::formatNumber(const RtfFormatKey& key) {
  followTables();
  return formats_.numberOf(key, [this](const RtfFormatKey& k) { return resolve(k); });
}

// Records what the lookups now rest on, so followTables stays quiet until the next change.
// haveKey_ stays set, so a run that continues with the same key keeps its number.
void RtfReader::forgetTables() {
  fontsSeen_ = fonts_.revision();
  colorsSeen_ = colors_.revision();
  defaultFontSeen_ = defaultFont_;
  formats_.forgetKeys();
  haveCodePage_ = false;
}

ParagraphFormat RtfReader::paragraphFormat(const RtfGroupState& group) const {
  const RtfParagraphState& paragraph = group.paragraph;
  ParagraphFormat format;
  format.alignment = paragraph.alignment;
  // What a \pn group said wins over \ls: 0 hides the label even when the list would show one.
  if (paragraph.numbering >= 0) {
    format.bullet = paragraph.numbering == 1;
  } else {
    format.bullet = paragraph.list > 0 && lists_.showsLabel(paragraph.list, paragraph.level);
  }
  return format;
}

}  // namespace corvane::richtext

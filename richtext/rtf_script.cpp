#include "richtext/rtf_script.h"

#include <array>

namespace corvane::richtext {
namespace {

struct ScriptRange {
  char32_t first;
  char32_t last;
  RtfScript script;
};

constexpr std::array<ScriptRange, 20> kRanges = {{
    {0x0590, 0x08FF, RtfScript::Complex},      // Hebrew, Arabic, Syriac, Thaana, NKo ...
    {0x0900, 0x0DFF, RtfScript::Complex},      // Indic scripts
    {0x0E00, 0x0FFF, RtfScript::Complex},      // Thai, Lao, Tibetan
    {0x1000, 0x109F, RtfScript::Complex},      // Myanmar
    {0x1100, 0x11FF, RtfScript::EastAsian},    // Hangul Jamo
    {0x1780, 0x17FF, RtfScript::Complex},      // Khmer
    {0x2E80, 0x2FDF, RtfScript::EastAsian},    // CJK radicals
    {0x2FF0, 0x303F, RtfScript::EastAsian},    // CJK symbols and punctuation
    {0x3040, 0x31FF, RtfScript::EastAsian},    // kana, Bopomofo, Hangul compatibility
    {0x3200, 0x4DBF, RtfScript::EastAsian},    // enclosed and compatibility CJK, extension A
    {0x4E00, 0x9FFF, RtfScript::EastAsian},    // CJK unified ideographs
    {0xA000, 0xA4CF, RtfScript::EastAsian},    // Yi
    {0xA960, 0xA97F, RtfScript::EastAsian},    // Hangul Jamo extended A
    {0xAC00, 0xD7FF, RtfScript::EastAsian},    // Hangul syllables
    {0xF900, 0xFAFF, RtfScript::EastAsian},    // CJK compatibility ideographs
    {0xFB1D, 0xFDFF, RtfScript::Complex},      // Hebrew and Arabic presentation forms
    {0xFE30, 0xFE4F, RtfScript::EastAsian},    // CJK compatibility forms
    {0xFE70, 0xFEFF, RtfScript::Complex},      // Arabic presentation forms B
    {0xFF00, 0xFFEF, RtfScript::EastAsian},    // half- and full-width forms
    {0x20000, 0x3FFFF, RtfScript::EastAsian},  // CJK extensions B and later
}};

}  // namespace

RtfScript scriptOf(char32_t codePoint) {
  if (codePoint < kRanges.front().first) return RtfScript::Western;
  for (const ScriptRange& range : kRanges) {
    if (codePoint < range.first) break;
    if (codePoint <= range.last) return range.script;
  }
  return RtfScript::Western;
}

}  // namespace corvane::richtext

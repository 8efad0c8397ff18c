#pragma once

#include <climits>
#include <cstdint>
#include <cstring>

#include "richtext/styled_text.h"

namespace corvane::richtext {

// Where the text of a group goes.
enum class RtfDestination : uint8_t {
  Body,
  Skipped,
  FontTable,
  ColorTable,
  ListTable,
  ListOverrideTable,
  ParagraphNumbering,   // {\*\pn ...}: says whether the paragraph shows a bullet
  UnicodeAlternatives,  // {\upr ansi {\*\ud unicode}}: only the \ud part counts
};

inline constexpr int kUnset = INT_MIN;

// Font, size, bold and italic for one script class, from \af \afs \ab \ai; unset values take
// the plain ones.
struct RtfScriptFormat {
  int font = kUnset;
  int halfPoints = kUnset;
  int8_t bold = -1;
  int8_t italic = -1;
};

struct RtfCharState {
  int font = kUnset;  // unset: the \deff font
  int halfPoints = 24;
  int color = 0;  // colour table index
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool protect = false;
  bool hidden = false;
  bool rightToLeft = false;  // \rtlch ... \ltrch
  bool doubleByte = false;   // \dbch ... \loch / \hich
  RtfScriptFormat eastAsian;
  RtfScriptFormat complex;
};

struct RtfParagraphState {
  Alignment alignment = Alignment::Left;
  int8_t numbering = -1;  // from {\*\pn}: 1 shows a label, 0 shows none, -1 no \pn
  int list = 0;           // \lsN
  int level = 0;          // \ilvlN
};

struct RtfGroupState {
  RtfDestination destination = RtfDestination::Body;
  RtfDestination outer = RtfDestination::Body;  // where a \ud inside \upr goes back to
  int8_t numbering = -1;                        // inside a \pn group: what it says so far
  int unicodeSkip = 1;                          // \ucN
  RtfCharState chars;
  RtfParagraphState paragraph;
};

// The complete character format of a run before names and colours are looked up; comparing
// keys is how the reader sees cheaply that the format did not change.
struct RtfFormatKey {
  int font = kUnset;
  int halfPoints = 24;
  int color = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool protect = false;
  uint8_t unused[3] = {};  // so that a key has no padding and compares as plain bytes
  // A key is compared for every run of text.
  friend bool operator==(const RtfFormatKey& a, const RtfFormatKey& b) {
    return std::memcmp(&a, &b, sizeof(RtfFormatKey)) == 0;
  }
};
static_assert(sizeof(RtfFormatKey) == 20, "RtfFormatKey has padding");

}  // namespace corvane::richtext

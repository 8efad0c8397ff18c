#include "richtext/rtf_keywords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace corvane::richtext {
namespace {

using K = RtfKeyword;

using KeywordEntry = std::pair<std::string_view, RtfKeywordInfo>;

// Every word the reader acts on.
constexpr KeywordEntry kKeywords[] = {
    {"fonttbl", {K::FontTable}},
    {"colortbl", {K::ColorTable}},
    {"listtable", {K::ListTable}},
    {"listoverridetable", {K::ListOverrideTable}},
    {"pn", {K::ParagraphNumbering}},
    {"upr", {K::UnicodeAlternatives}},
    {"ud", {K::UnicodeText}},
    // Skipped destinations that real files write without \*.
    {"stylesheet", {K::SkippedDestination}},
    {"info", {K::SkippedDestination}},
    {"pict", {K::SkippedDestination}},
    {"object", {K::SkippedDestination}},
    {"objdata", {K::SkippedDestination}},
    {"nonshppict", {K::SkippedDestination}},
    {"shp", {K::SkippedDestination}},
    {"shppict", {K::SkippedDestination}},
    {"do", {K::SkippedDestination}},
    {"header", {K::SkippedDestination}},
    {"headerl", {K::SkippedDestination}},
    {"headerr", {K::SkippedDestination}},
    {"headerf", {K::SkippedDestination}},
    {"footer", {K::SkippedDestination}},
    {"footerl", {K::SkippedDestination}},
    {"footerr", {K::SkippedDestination}},
    {"footerf", {K::SkippedDestination}},
    {"footnote", {K::SkippedDestination}},
    {"annotation", {K::SkippedDestination}},
    {"ftnsep", {K::SkippedDestination}},
    {"ftnsepc", {K::SkippedDestination}},
    {"ftncn", {K::SkippedDestination}},
    {"aftnsep", {K::SkippedDestination}},
    {"aftnsepc", {K::SkippedDestination}},
    {"aftncn", {K::SkippedDestination}},
    {"pntext", {K::SkippedDestination}},
    {"pntxta", {K::SkippedDestination}},
    {"pntxtb", {K::SkippedDestination}},
    {"listtext", {K::SkippedDestination}},
    {"fldinst", {K::SkippedDestination}},
    {"xe", {K::SkippedDestination}},
    {"tc", {K::SkippedDestination}},
    {"txe", {K::SkippedDestination}},
    {"rxe", {K::SkippedDestination}},
    {"revtbl", {K::SkippedDestination}},
    {"rsidtbl", {K::SkippedDestination}},
    {"filetbl", {K::SkippedDestination}},
    {"pgdsctbl", {K::SkippedDestination}},
    {"template", {K::SkippedDestination}},
    {"generator", {K::SkippedDestination}},
    {"userprops", {K::SkippedDestination}},
    {"docvar", {K::SkippedDestination}},
    {"xmlnstbl", {K::SkippedDestination}},
    {"themedata", {K::SkippedDestination}},
    {"colorschememapping", {K::SkippedDestination}},
    {"latentstyles", {K::SkippedDestination}},
    {"datastore", {K::SkippedDestination}},
    {"mmathPr", {K::SkippedDestination}},
    {"background", {K::SkippedDestination}},
    {"bkmkstart", {K::SkippedDestination}},
    {"bkmkend", {K::SkippedDestination}},
    // Header.
    {"ansi", {K::Ansi}},
    {"mac", {K::Mac}},
    {"pc", {K::Pc}},
    {"pca", {K::Pca}},
    {"ansicpg", {K::AnsiCodePage}},
    {"deff", {K::DefaultFont}},
    // Tables.
    {"f", {K::Font}},
    {"fcharset", {K::Charset}},
    {"cpg", {K::CodePage}},
    {"red", {K::Red}},
    {"green", {K::Green}},
    {"blue", {K::Blue}},
    {"list", {K::List}},
    {"listid", {K::ListId}},
    {"listlevel", {K::ListLevel}},
    {"levelnfc", {K::LevelFormat}},
    {"levelnfcn", {K::LevelFormat}},
    {"listoverride", {K::ListOverride}},
    // Character formatting.
    {"plain", {K::Plain}},
    {"b", {K::Bold}},
    {"i", {K::Italic}},
    {"ul", {K::Underline}},
    {"ulnone", {K::UnderlineNone}},
    {"strike", {K::Strike}},
    {"striked", {K::Strike}},
    {"fs", {K::FontSize}},
    {"cf", {K::Color}},
    {"protect", {K::Protect}},
    {"v", {K::Hidden}},
    {"af", {K::AssocFont}},
    {"afs", {K::AssocFontSize}},
    {"ab", {K::AssocBold}},
    {"ai", {K::AssocItalic}},
    {"rtlch", {K::RightToLeft}},
    {"ltrch", {K::LeftToRight}},
    {"loch", {K::LowAnsi}},
    {"hich", {K::HighAnsi}},
    {"dbch", {K::DoubleByte}},
    // Paragraph formatting.
    {"pard", {K::ParagraphDefaults}},
    {"ql", {K::AlignLeft}},
    {"qc", {K::AlignCenter}},
    {"qr", {K::AlignRight}},
    {"qj", {K::AlignJustify}},
    {"qd", {K::AlignJustify}},
    {"ls", {K::ListNumber}},
    {"ilvl", {K::ListLevelNumber}},
    {"pnlvlblt", {K::NumberingBullet}},
    {"pnlvlbody", {K::NumberingBody}},
    {"pnlvl", {K::NumberingLevel}},
    {"pnlvlcont", {K::NumberingContinue}},
    // Text.
    {"par", {K::Paragraph}},
    {"line", {K::Line}},
    {"tab", {K::Tab}},
    {"cell", {K::Cell}},
    {"nestcell", {K::Cell}},
    {"row", {K::Row}},
    {"nestrow", {K::Row}},
    {"sect", {K::Section}},
    {"uc", {K::UnicodeSkip}},
    {"u", {K::UnicodeChar}},
    {"bullet", {K::Character, 0x2022}},
    {"emdash", {K::Character, 0x2014}},
    {"endash", {K::Character, 0x2013}},
    {"emspace", {K::Character, 0x2003}},
    {"enspace", {K::Character, 0x2002}},
    {"qmspace", {K::Character, 0x2005}},
    {"lquote", {K::Character, 0x2018}},
    {"rquote", {K::Character, 0x2019}},
    {"ldblquote", {K::Character, 0x201C}},
    {"rdblquote", {K::Character, 0x201D}},
    {"zwj", {K::Character, 0x200D}},
    {"zwnj", {K::Character, 0x200C}},
};

// A cheap hash of a word of letters: every control word of a file is looked up, so this is on
// the reader's hot path.
uint32_t hashOf(std::string_view word) {
  uint32_t h = static_cast<uint32_t>(word.size());
  for (char c : word) h = h * 31 + static_cast<unsigned char>(c);
  return (h * 0x9E3779B1u) >> 16;
}

// Control words are short: a loop beats a call of memcmp.
bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

constexpr bool keywordsFit(size_t longest) {
  for (const KeywordEntry& entry : kKeywords)
    if (entry.first.empty() || entry.first.size() > longest) return false;
  return true;
}

// The words by hash, open addressing with linear probing, at most a quarter full. Each slot
// holds its word's letters and what it means, so that a probe reads one place.
class KeywordTable {
 public:
  KeywordTable() {
    for (const KeywordEntry& entry : kKeywords) {
      size_t slot = hashOf(entry.first) & kMask;
      while (slots_[slot].length != 0) slot = (slot + 1) & kMask;
      Slot& s = slots_[slot];
      std::copy(entry.first.begin(), entry.first.end(), s.letters);
      s.length = static_cast<uint8_t>(entry.first.size());
      s.info = entry.second;
    }
  }

  const RtfKeywordInfo* find(std::string_view word) const {
    if (word.empty() || word.size() > kLongest) return nullptr;
    for (size_t slot = hashOf(word) & kMask; slots_[slot].length != 0; slot = (slot + 1) & kMask) {
      const Slot& s = slots_[slot];
      if (sameWord(std::string_view(s.letters, s.length), word)) return &s.info;
    }
    return nullptr;
  }

 private:
  static constexpr size_t kLongest = 23;
  struct Slot {
    char letters[kLongest] = {};
    uint8_t length = 0;  // 0: an empty slot
    RtfKeywordInfo info;
  };
  static constexpr size_t kSlots = 1024;
  static constexpr size_t kMask = kSlots - 1;
  static_assert(std::size(kKeywords) * 4 <= kSlots, "the keyword table is too full");
  static_assert(keywordsFit(kLongest), "a keyword is longer than a slot holds");
  std::array<Slot, kSlots> slots_{};
};

const KeywordTable& keywordTable() {
  static const KeywordTable table;
  return table;
}

// \uld, \uldb, \ulwave, \ulthdash and the other underline styles all switch underlining on;
// \ulc is the underline colour and switches nothing.
bool isUnderlineStyle(std::string_view word) {
  return word.size() > 2 && word.substr(0, 2) == "ul" && word != "ulc";
}

// Words of one or two lower-case letters (\b \i \f \fs \ul \qc ..., most of a file's words)
// looked up by their letters directly, with no hash and no comparison.
class ShortWords {
 public:
  explicit ShortWords(const KeywordTable& table) {
    for (char a = 'a'; a <= 'z'; ++a) {
      const char one[] = {a};
      info_[indexOf(a, 0)] = find(table, std::string_view(one, 1));
      for (char b = 'a'; b <= 'z'; ++b) {
        const char two[] = {a, b};
        info_[indexOf(a, b)] = find(table, std::string_view(two, 2));
      }
    }
  }
  // The word's meaning, or nullptr for a word that is not one or two lower-case letters.
  const RtfKeywordInfo* find(std::string_view word) const {
    if (word.size() > 2 || word.empty() || !isLower(word[0])) return nullptr;
    if (word.size() == 1) return &info_[indexOf(word[0], 0)];
    return isLower(word[1]) ? &info_[indexOf(word[0], word[1])] : nullptr;
  }

 private:
  static bool isLower(char c) { return c >= 'a' && c <= 'z'; }
  // Second letter 0 for a word of one letter.
  static size_t indexOf(char first, char second) {
    return size_t(first - 'a') * 27 + (second == 0 ? 0 : size_t(second - 'a') + 1);
  }
  static RtfKeywordInfo find(const KeywordTable& table, std::string_view word) {
    const RtfKeywordInfo* info = table.find(word);
    return info ? *info : RtfKeywordInfo{};
  }
  std::array<RtfKeywordInfo, 26 * 27> info_{};
};

const ShortWords& shortWords() {
  static const ShortWords words(keywordTable());
  return words;
}

}  // namespace

// Words of three letters and more go through the table, and the underline styles after it
// (which are all longer than two letters).
RtfKeywordInfo lookupRtfKeyword(std::string_view word) {
  if (const RtfKeywordInfo* info = shortWords().find(word)) return *info;
  if (const RtfKeywordInfo* info = keywordTable().find(word)) return *info;
  if (isUnderlineStyle(word)) return {K::Underline};
  return {};
}

}  // namespace corvane::richtext

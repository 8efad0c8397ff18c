// The CSS values the standards import reads from style attributes and legacy attributes.
#include "html5import/css_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/utf8.h"

namespace corvane::html5 {

std::optional<uint32_t> namedColor(std::string_view lowerName);

namespace {

constexpr float kMediumPoints = 12;  // 16 px, the browser's unsized text

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The result is a view into the same characters, never a copy. DeclarationScanner::next relies on
// this when it subtracts data pointers to find a position inside a trimmed value.
std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only for characters that isHexDigit accepts: whatever is not 0-9 or a-f is computed as A-F.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Red goes in the lowest byte and blue in the third, so 255, 128, 0 gives 0x0080FF. Each channel
// must be 0 to 255, or it would spill into the next one.
int32_t colorValue(uint32_t red, uint32_t green, uint32_t blue) {
  return static_cast<int32_t>(red | green << 8 | blue << 16);
}

// #rgb, #rgba, #rrggbb, #rrggbbaa without the "#".
std::optional<int32_t> hexColor(std::string_view digits) {
  for (const char c : digits)
    if (!isHexDigit(c)) return std::nullopt;
  if (digits.size() == 3 || digits.size() == 4) {
    // Times 17 repeats the digit: "8" gives 136, which is 0x88, and "f" gives 255. A fourth digit,
    // the alpha, is checked as hex but not used.
    const auto channel = [&](size_t i) { return static_cast<uint32_t>(hexValue(digits[i]) * 17); };
    return colorValue(channel(0), channel(1), channel(2));
  }
  if (digits.size() == 6 || digits.size() == 8) {
    const auto channel = [&](size_t i) {
      return static_cast<uint32_t>(hexValue(digits[i]) * 16 + hexValue(digits[i + 1]));
    };
    return colorValue(channel(0), channel(2), channel(4));
  }
  return std::nullopt;
}

// A number with an optional sign and fraction at the start of text, and what follows it.
std::optional<double> leadingNumber(std::string_view text, std::string_view& rest) {
  // On success rest is the text after the number, untrimmed. When no digits are found rest is left
  // as it was, so callers test the result before they look at it.
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t digitsStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  // A sign or a point without any digit is no number, while ".5" and "5." both pass. From here on
  // the text is known to hold at least one digit, which the front() call below needs.
  if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == '.')) return std::nullopt;
  // An exponent only when digits follow it, so that "1em" keeps its unit.
  if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') ++j;
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      i = j;
    }
  }
  rest = text.substr(i);
  std::string_view digits = text.substr(0, i);
  // from_chars takes a minus sign but no plus sign.
  if (digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Out of range (or any form from_chars does not take): the C library's reading, which gives
  // infinity or a value near zero as before.
  if (error != std::errc() || end != digits.data() + digits.size())
    value = std::strtod(std::string(digits).c_str(), nullptr);
  // "1e999" overflows to infinity and is refused here; a value too small for a double stays as a
  // number near zero.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// One channel of rgb(): a number 0..255 or a percentage, clamped.
std::optional<uint32_t> rgbChannel(std::string_view text) {
  std::string_view rest;
  const std::optional<double> number = leadingNumber(trim(text), rest);
  if (!number) return std::nullopt;
  rest = trim(rest);
  double value = *number;
  if (rest == "%")
    value = value * 255 / 100;
  else if (!rest.empty())
    return std::nullopt;
  // "50%" gives 127.5, rounded to 128; 300 becomes 255 and -20 becomes 0. The clamp has to come
  // before the cast, because converting a negative double to an unsigned type is undefined.
  value = std::clamp(std::round(value), 0.0, 255.0);
  return static_cast<uint32_t>(value);
}

std::optional<int32_t> functionalColor(std::string_view lower) {
  const size_t open = lower.find('(');
  // With a "(" present and ")" as the last character, the bracket cannot be the last one, so the
  // length of the arguments computed below does not wrap under zero.
  if (open == std::string_view::npos || lower.back() != ')') return std::nullopt;
  const std::string_view name = trim(lower.substr(0, open));
  if (name != "rgb" && name != "rgba") return std::nullopt;
  std::string_view arguments = lower.substr(open + 1, lower.size() - open - 2);
  // The alpha after "/" (space syntax) or the fourth comma-separated value is dropped.
  if (const size_t slash = arguments.find('/'); slash != std::string_view::npos)
    arguments = arguments.substr(0, slash);
  std::vector<std::string_view> parts;
  const bool commas = arguments.find(',') != std::string_view::npos;
  size_t start = 0;
  // Runs one step past the last character so that the final part, which no separator follows, is
  // also stored.
  for (size_t i = 0; i <= arguments.size(); ++i) {
    const bool end = i == arguments.size();
    const bool separator = !end && (commas ? arguments[i] == ',' : isSpace(arguments[i]));
    if (end || separator) {
      const std::string_view part = trim(arguments.substr(start, i - start));
      // Between commas an empty part is kept, so "rgb(1,,3)" fails on its second channel. Without
      // commas, empty parts only come from runs of white space and are dropped.
      if (!part.empty() || commas) parts.push_back(part);
      start = i + 1;
    }
  }
  if (parts.size() < 3 || parts.size() > 4) return std::nullopt;
  const auto red = rgbChannel(parts[0]);
  const auto green = rgbChannel(parts[1]);
  const auto blue = rgbChannel(parts[2]);
  if (!red || !green || !blue) return std::nullopt;
  return colorValue(*red, *green, *blue);
}

// Points per unit of the absolute lengths.
std::optional<double> absoluteUnit(std::string_view unit) {
  if (equalsIgnoringCase(unit, "pt")) return 1.0;
  // CSS sets 96 px to the inch and a point is 1/72 inch, so 16 px is 12 points. The lengths below
  // divide 72 by the number of units in an inch.
  if (equalsIgnoringCase(unit, "px")) return 0.75;
  if (equalsIgnoringCase(unit, "in")) return 72.0;
  if (equalsIgnoringCase(unit, "cm")) return 72.0 / 2.54;
  if (equalsIgnoringCase(unit, "mm")) return 72.0 / 25.4;
  if (equalsIgnoringCase(unit, "q")) return 72.0 / 101.6;
  if (equalsIgnoringCase(unit, "pc")) return 12.0;
  return std::nullopt;
}

// The keyword must already be in lower case. Fixed words go from pixels to points, "large" being
// 18 px or 13.5 points; "smaller" and "larger" step by 1.2 from the parent, so 12 points become 10
// or 14.4.
std::optional<float> keywordSize(std::string_view keyword, float parentPoints) {
  struct Keyword {
    std::string_view name;
    float pixels;
  };
  static constexpr Keyword kKeywords[] = {
      {"xx-small", 9}, {"x-small", 10}, {"small", 13},    {"medium", 16},
      {"large", 18},   {"x-large", 24}, {"xx-large", 32}, {"xxx-large", 48},
  };
  for (const Keyword& k : kKeywords)
    if (k.name == keyword) return k.pixels * 0.75f;
  if (keyword == "smaller") return parentPoints / 1.2f;
  if (keyword == "larger") return parentPoints * 1.2f;
  return std::nullopt;
}

}  // namespace

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

// Only text is lowered. A capital letter in lowerWord would never match.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (lower(text[i]) != lowerWord[i]) return false;
  return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view lowerWord) {
  return text.size() >= lowerWord.size() &&
         equalsIgnoringCase(text.substr(0, lowerWord.size()), lowerWord);
}

bool containsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (lowerWord.empty()) return true;
  // The sum on the left avoids subtracting sizes, which would wrap when the word is longer than
  // the text.
  for (size_t i = 0; i + lowerWord.size() <= text.size(); ++i) {
    if (lower(text[i]) == lowerWord[0] &&
        equalsIgnoringCase(text.substr(i, lowerWord.size()), lowerWord))
      return true;
  }
  return false;
}

// Gives the next declaration as views into the style text, or false at the end. Pieces without a
// colon or with a blank property are skipped: "color:red; ;top:0" yields color, then top. A start_
// one past the size means finished, and a further call returns false again.
bool DeclarationScanner::next(std::string_view& property, std::string_view& value) {
  // The characters that end a declaration or change how the ones after them are read, and the
  // ones the piece is then cut at.
  static constexpr auto kSpecial = [] {
    std::array<bool, 256> special{};
    for (const unsigned char c : std::string_view("\\\"'();:!")) special[c] = true;
    return special;
  }();
  constexpr size_t kNone = std::string_view::npos;
  while (start_ <= style_.size()) {
    char quote = 0;
    int parentheses = 0;
    size_t colon = kNone, bang = kNone;  // the first ':' and the last '!' of the piece
    // Both marks are noted inside quotes and parentheses too. Since the first colon wins,
    // "background:url(data:x)" is still cut after "background".
    const auto note = [&](size_t at) {
      if (style_[at] == ':' && colon == kNone) colon = at;
      if (style_[at] == '!') bang = at;
    };
    size_t i = start_;
    for (; i < style_.size(); ++i) {
      const char c = style_[i];
      if (!kSpecial[static_cast<unsigned char>(c)]) continue;
      if (c == ':' || c == '!') {
        note(i);
        continue;
      }
      if (c == '\\') {
        // The character after a backslash is stepped over, so an escaped quote, bracket or
        // semicolon neither opens, closes nor ends anything.
        if (++i < style_.size()) note(i);
        continue;
      }
      if (quote) {
        if (c == quote) quote = 0;
        continue;
      }
      if (c == '"' || c == '\'') {
        quote = c;
        continue;
      }
      if (c == '(') ++parentheses;
      // A stray ")" does not take the count below zero, so a later ";" still ends the declaration.
      if (c == ')' && parentheses > 0) --parentheses;
      if (c == ';' && parentheses == 0) break;
    }
    // An escape as the last character takes the end with it: no piece follows.
    if (i > style_.size()) break;
    const size_t pieceStart = start_;
    // Moved on before the checks below, so that a skipped piece is not scanned again.
    start_ = i + 1;
    if (colon == kNone) continue;
    property = trim(style_.substr(pieceStart, colon - pieceStart));
    value = trim(style_.substr(colon + 1, i - colon - 1));
    if (property.empty()) continue;
    // "!important" changes no value here: there is no style sheet to win against.
    if (bang != kNone && bang > colon) {
      // Turns the position in the style into one in the trimmed value. In "color:red !important"
      // the "!" is at 10 and the value starts at 6, so at is 4: the text after it is "important"
      // and the value is cut to "red".
      const size_t at = bang - static_cast<size_t>(value.data() - style_.data());
      if (equalsIgnoringCase(trim(value.substr(at + 1)), "important"))
        value = trim(value.substr(0, at));
    }
    return true;
  }
  start_ = style_.size() + 1;
  return false;
}

std::vector<CssDeclaration> parseDeclarations(std::string_view style) {
  std::vector<CssDeclaration> out;
  DeclarationScanner scanner(style);
  std::string_view property, value;
  while (scanner.next(property, value)) out.push_back(CssDeclaration{lowerAscii(property), value});
  return out;
}

std::optional<int32_t> parseCssColor(std::string_view value) {
  const std::string_view trimmed = trim(value);
  if (trimmed.empty()) return std::nullopt;
  if (trimmed[0] == '#') return hexColor(trimmed.substr(1));  // digits in either case
  const std::string lower = lowerAscii(trimmed);
  // A named colour has red in its high byte, the reverse of colorValue's order, so it is taken
  // apart and put together again.
  if (const auto rgb = namedColor(lower))
    return colorValue(*rgb >> 16, (*rgb >> 8) & 0xFF, *rgb & 0xFF);
  return functionalColor(lower);
}

std::optional<int32_t> parseLegacyColor(std::string_view value) {
  if (const auto color = parseCssColor(value)) return color;
  const std::string_view digits = trim(value);
  // Legacy attributes may leave out the "#", but only with six digits: "ff0000" is read, "fff" is
  // not.
  if (digits.size() == 6) return hexColor(digits);
  return std::nullopt;
}

std::optional<float> parseFontSize(std::string_view value, float parentPoints) {
  const std::string_view trimmed = trim(value);
  // A keyword starts with a letter, which no number does.
  if (!trimmed.empty() && isLetter(trimmed[0]))
    return keywordSize(lowerAscii(trimmed), parentPoints);
  std::string_view unit;
  const std::optional<double> number = leadingNumber(trimmed, unit);
  // What is left in unit must match exactly: "12" without a unit and "12 pt" with a space both
  // give nothing. With a parent of 12 points, "1.5em" gives 18 and "50%" gives 6.
  if (!number || *number < 0) return std::nullopt;
  double points = 0;
  if (const auto perUnit = absoluteUnit(unit))
    points = *number * *perUnit;
  else if (equalsIgnoringCase(unit, "em"))
    points = *number * parentPoints;
  else if (unit == "%")
    points = *number * parentPoints / 100;
  else if (equalsIgnoringCase(unit, "rem"))
    points = *number * kMediumPoints;
  else if (equalsIgnoringCase(unit, "ex") || equalsIgnoringCase(unit, "ch"))
    points = *number * kMediumPoints / 2;
  else
    return std::nullopt;
  if (!std::isfinite(points)) return std::nullopt;
  return static_cast<float>(points);
}

// Replaces CSS escapes by the characters they stand for: "\41 b" becomes "Ab", the space only
// ending the escape. A lone backslash at the end is dropped.
std::string unescapeCss(std::string_view text) {
  if (text.find('\\') == std::string_view::npos) return std::string(text);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i >= text.size()) break;
    if (!isHexDigit(text[i])) {
      if (text[i] != '\n') out += text[i];  // an escaped line end continues the string
      continue;
    }
    uint32_t code = 0;
    size_t digits = 0;
    // Six digits at most, so a seventh is ordinary text: "\0000411" gives "A1".
    while (i < text.size() && digits < 6 && isHexDigit(text[i])) {
      code = code * 16 + static_cast<uint32_t>(hexValue(text[i]));
      ++i;
      ++digits;
    }
    if (i < text.size() && isSpace(text[i])) {
      ++i;  // the one white space that ends the escape
    }
    // The loop's own step moves on again; without this the character after the escape would be
    // lost.
    --i;
    // Zero, surrogates and values above U+10FFFF are no characters that can be encoded, so U+FFFD
    // takes their place.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    utf8::append(out, static_cast<char32_t>(code));
  }
  return out;
}

namespace {

// The box takes no control character in a face name (C0, DEL or C1).
std::string withoutControls(const std::string& name) {
  std::string kept;
  kept.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    const char32_t c = utf8::next(name, i);
    if (c >= 0x20 && (c < 0x7F || c > 0x9F)) utf8::append(kept, c);
  }
  return kept;
}

}  // namespace

std::optional<std::string> parseFontFamily(std::string_view value) {
  value = trim(value);
  std::string family;
  if (!value.empty() && (value[0] == '"' || value[0] == '\'')) {
    const char quote = value[0];
    // An escape counts as two characters, so an escaped quote does not end the name. After a final
    // backslash i can pass the end, which the std::min below corrects; a missing closing quote
    // takes the whole rest.
    size_t i = 1;
    while (i < value.size() && value[i] != quote) i += value[i] == '\\' ? 2 : 1;
    family = unescapeCss(value.substr(1, std::min(i, value.size()) - 1));
  } else {
    std::string_view first = value.substr(0, value.find(','));
    // The words of an unquoted name, joined by single spaces.
    bool space = false;
    for (const char c : trim(first)) {
      if (isSpace(c)) {
        space = true;
        continue;
      }
      if (space && !family.empty()) family += ' ';
      space = false;
      family += c;
    }
    family = unescapeCss(family);
    // Generic names and CSS-wide keywords are only looked for in unquoted names; a quoted "serif"
    // is kept as a face name.
    if (equalsIgnoringCase(family, "serif")) return std::string("Times New Roman");
    if (equalsIgnoringCase(family, "sans-serif")) return std::string("Arial");
    if (equalsIgnoringCase(family, "monospace")) return std::string("Courier New");
    if (equalsIgnoringCase(family, "inherit") || equalsIgnoringCase(family, "initial") ||
        equalsIgnoringCase(family, "unset") || equalsIgnoringCase(family, "revert"))
      return std::nullopt;
  }
  // Comes after unescapeCss, since an escape such as "\a" can bring in a control character.
  family = withoutControls(family);
  const std::string_view name = trim(family);
  if (name.empty()) return std::nullopt;
  // Escapes and removed controls can leave white space at the ends, so the name is trimmed again
  // and copied only when that changed it.
  if (name.size() != family.size()) return std::string(name);
  return family;
}

std::optional<bool> parseFontWeight(std::string_view value) {
  const std::string_view trimmed = trim(value);
  if (equalsIgnoringCase(trimmed, "bold") || equalsIgnoringCase(trimmed, "bolder")) return true;
  if (equalsIgnoringCase(trimmed, "normal") || equalsIgnoringCase(trimmed, "lighter")) return false;
  std::string_view rest;
  const std::optional<double> number = leadingNumber(trimmed, rest);
  if (!number || !rest.empty()) return std::nullopt;
  // Bold starts at 600: "500" gives false and "700" true, while "700px" was refused above.
  return *number >= 600;
}

}  // namespace corvane::html5

// Text and face names made safe for the standards HTML: character references and CSS strings.
#include <array>
#include <cstdio>

#include "core/html5_writer.h"

namespace corvane {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

}  // namespace

// The bytes that may need a reference: &, <, >, the control characters and the lead byte of
// the no-break space.
constexpr std::array<bool, 256> kMayNeedReference = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[static_cast<size_t>(c)] = c != '\t';
  table['&'] = table['<'] = table['>'] = table[0x7F] = table[0xC2] = true;
  return table;
}();

void appendHtml5Text(std::string& out, std::string_view text) {
  size_t plain = 0;  // start of the stretch that goes as it is
  const auto flush = [&](size_t end) { out.append(text.data() + plain, end - plain); };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!kMayNeedReference[c]) continue;
    std::string_view reference;
    char numeric[16];
    if (c == '&') {
      reference = "&amp;";
    } else if (c == '<') {
      reference = "&lt;";
    } else if (c == '>') {
      reference = "&gt;";
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) == 0xA0) {
      flush(i);
      out += "&nbsp;";
      plain = ++i + 1;
      continue;
    } else if (c == 0) {
      reference = "&#xFFFD;";
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      const int length = std::snprintf(numeric, sizeof numeric, "&#x%X;", c);
      reference = std::string_view(numeric, static_cast<size_t>(length));
    } else {
      continue;
    }
    flush(i);
    out += reference;
    plain = i + 1;
  }
  flush(text.size());
}

void appendCssString(std::string& out, std::string_view text) {
  out += '\'';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_' || c == '.' ||
                       c == ',';
    if (plain && c != 0) {
      out += ch;
      continue;
    }
    // A hex escape ends at the space after it, so the next character cannot extend it.
    out += '\\';
    if (c >= 0x10) out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0xF];
    out += ' ';
  }
  out += '\'';
}

}  // namespace corvane

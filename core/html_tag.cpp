#include "core/html_tag.h"

#include <array>
#include <utility>

#include "core/error.h"
#include "core/html_import.h"
#include "core/text_excerpt.h"

namespace corvane {
namespace {

// A new string of the characters of `text` that are not in `removed`, in their order.
std::string without(std::string_view text, std::string_view removed) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (removed.find(c) == std::string_view::npos) out.push_back(c);
  return out;
}

// The switch tags, tested in this order by exact comparison.
struct SwitchTag {
  std::string_view text;
  bool ImportFormat::*flag;
  bool value;
};
constexpr std::array<SwitchTag, 8> kSwitchTags{{
    {"b", &ImportFormat::bold, true},
    {"/b", &ImportFormat::bold, false},
    {"u", &ImportFormat::underline, true},
    {"/u", &ImportFormat::underline, false},
    {"i", &ImportFormat::italic, true},
    {"/i", &ImportFormat::italic, false},
    {"s", &ImportFormat::strikeThru, true},
    {"/s", &ImportFormat::strikeThru, false},
}};

constexpr std::string_view kAlignPrefix = "p align=";
constexpr std::string_view kFontPrefix = "font ";

// "left", "right" and "center" (double quotes removed); anything else keeps the alignment.
void interpretAlignment(std::string_view value, ImportFormat& format) {
  const std::string word = without(value, "\"");
  if (word == "left") format.alignment = kAlignLeft;
  if (word == "right") format.alignment = kAlignRight;
  if (word == "center") format.alignment = kAlignCenter;
}

// The HTML font sizes 1 to 7 in points; 0 for any other size text.
int32_t pointsOfFontSize(std::string_view size) {
  constexpr std::array<int32_t, 7> kPoints{8, 10, 14, 18, 28, 48, 72};
  if (size.size() != 1 || size[0] < '1' || size[0] > '7') return 0;
  return kPoints[static_cast<size_t>(size[0] - '1')];
}

// Only the first attribute counts: its value runs to the end of the tag text, so further
// attributes become part of it.
void interpretFont(std::string_view attributes, std::string_view tag, ImportFormat& format) {
  const size_t equals = attributes.find('=');
  if (equals == std::string_view::npos)
    throw Error(err::kInvalidCall, "font tag without \"=\": <" + textExcerpt(tag) + ">");
  const std::string_view name = attributes.substr(0, equals);
  const std::string_view value = attributes.substr(equals + 1);
  if (name == "color") {
    format.color = HexToDecimal(without(value, "#\""));
  } else if (name == "face") {
    format.fontName = without(value, "\"");
  } else if (name == "size") {
    if (const int32_t points = pointsOfFontSize(without(value, "\""))) format.fontSize = points;
  }
}

}  // namespace

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

void interpretTag(std::string_view tag, ImportFormat& format) {
  for (const SwitchTag& candidate : kSwitchTags) {
    if (tag == candidate.text) {
      format.*candidate.flag = candidate.value;
      return;
    }
  }
  if (tag.starts_with(kAlignPrefix)) {
    interpretAlignment(tag.substr(kAlignPrefix.size()), format);
  } else if (tag.starts_with(kFontPrefix)) {
    interpretFont(tag.substr(kFontPrefix.size()), tag, format);
  }
}

}  // namespace corvane

#include "core/entity_decoding.h"

#include <array>
#include <utility>

namespace corvane {
namespace {

// The order matters: each replacement works on the output of the one before.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kEntities{{
    {"&quot;", "\""},
    {"&amp;", "&"},
    {"&copy;", "\u00A9"},
    {"&aacute;", "\u00E1"},
    {"&eacute;", "\u00E9"},
    {"&iacute;", "\u00ED"},
    {"&oacute;", "\u00F3"},
    {"&uacute;", "\u00FA"},
    {"&Aacute;", "\u00C1"},
    {"&Eacute;", "\u00C9"},
    {"&Iacute;", "\u00CD"},
    {"&Oacute;", "\u00D3"},
    {"&Uacute;", "\u00DA"},
    {"&ntilde;", "\u00F1"},
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&nbsp;", " "},
}};

}  // namespace

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t done = 0;
  for (size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, done)) {
    out.append(text, done, hit - done);
    out.append(to);
    done = hit + from.size();
  }
  out.append(text, done);
  return out;
}

std::string decodeEntities(std::string_view html) {
  std::string text(html);
  // Every entity begins with "&"; without one no pass can change anything.
  if (text.find('&') == std::string::npos) return text;
  for (const auto& [entity, replacement] : kEntities) {
    if (text.find(entity) == std::string::npos) continue;
    text = replaceAll(text, entity, replacement);
  }
  return text;
}

}  // namespace corvane

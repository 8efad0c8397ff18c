#include "core/entity_decoding.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace corvane {
namespace {

// One entity of the decoding: its name between "&" and ";" included, and its text.
struct Entity {
  std::string_view name;  // e.g. "lt;"
  std::string_view text;
};

// The seventeen replacements in the order they are applied. "&quot;" goes first and "&amp;"
// second; all the others come after "&amp;", so an "&" that "&amp;" leaves can begin one of them.
constexpr std::array<Entity, 17> kEntities{{
    {"quot;", "\""},
    {"amp;", "&"},
    {"copy;", "\u00A9"},
    {"aacute;", "\u00E1"},
    {"eacute;", "\u00E9"},
    {"iacute;", "\u00ED"},
    {"oacute;", "\u00F3"},
    {"uacute;", "\u00FA"},
    {"Aacute;", "\u00C1"},
    {"Eacute;", "\u00C9"},
    {"Iacute;", "\u00CD"},
    {"Oacute;", "\u00D3"},
    {"Uacute;", "\u00DA"},
    {"ntilde;", "\u00F1"},
    {"lt;", "<"},
    {"gt;", ">"},
    {"nbsp;", " "},
}};
constexpr size_t kQuot = 0;
constexpr size_t kAmp = 1;
constexpr size_t kAfterAmp = 2;  // the first entity applied after "&amp;"

// The index of the entity whose name `rest` begins with, among the entities from `first` on;
// kEntities.size() when none. No name is the beginning of another (each ends at its only ";").
size_t entityAt(std::string_view rest, size_t first) {
  // Most "&" of a text begin no entity: one test of the next character tells most of them.
  static constexpr std::string_view kFirstLetters = "qaceiouAEIOUnlg";
  if (rest.empty() || kFirstLetters.find(rest[0]) == std::string_view::npos)
    return kEntities.size();
  for (size_t i = first; i < kEntities.size(); ++i)
    if (rest.starts_with(kEntities[i].name)) return i;
  return kEntities.size();
}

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

// One pass with the meaning of the seventeen ordered passes. Every entity begins with "&", has
// no other "&" and ends at its only ";", so the entities of the text never overlap, and no
// replacement but that of "&amp;" gives a character that an entity holds. So each entity of the
// text is replaced by its own pass, untouched by the others, and the only entities that the
// passes make are those that the "&" of a decoded "&amp;" begins with the text after it; they
// are decoded by the later passes, so only by the entities after "&amp;" ("&amp;quot;" stays
// "&quot;", "&amp;amp;" stays "&amp;"), and their replacements hold no "&" to go on from.
std::string decodeEntities(std::string_view html) {
  std::string out;
  const char* ampersand = static_cast<const char*>(std::memchr(html.data(), '&', html.size()));
  if (!ampersand) return std::string(html);
  out.reserve(html.size());
  size_t done = 0;
  for (size_t at = static_cast<size_t>(ampersand - html.data()); at != std::string_view::npos;
       at = html.find('&', done)) {
    out.append(html, done, at - done);
    std::string_view rest = html.substr(at + 1);
    const size_t entity = entityAt(rest, kQuot);
    if (entity == kEntities.size()) {
      out += '&';
      done = at + 1;
      continue;
    }
    rest.remove_prefix(kEntities[entity].name.size());
    done = at + 1 + kEntities[entity].name.size();
    if (entity == kAmp) {
      if (const size_t made = entityAt(rest, kAfterAmp); made != kEntities.size()) {
        out += kEntities[made].text;
        done += kEntities[made].name.size();
        continue;
      }
    }
    out += kEntities[entity].text;
  }
  out.append(html, done);
  return out;
}

// decodeEntities with the output written over the input: each step reads an entity (or a
// stretch without one) before it writes its text, which is never longer, at or before where the
// entity began.
void decodeEntitiesInPlace(std::string& html) {
  const size_t n = html.size();
  size_t read = html.find('&');
  if (read == std::string::npos) return;
  char* const text = html.data();
  size_t write = read;
  const auto put = [&](std::string_view piece) {
    std::memmove(text + write, piece.data(), piece.size());
    write += piece.size();
  };
  while (read < n) {
    if (text[read] != '&') {
      const size_t next = std::min(html.find('&', read), n);
      put(std::string_view(text + read, next - read));
      read = next;
      continue;
    }
    std::string_view rest(text + read + 1, n - read - 1);
    const size_t entity = entityAt(rest, kQuot);
    if (entity == kEntities.size()) {
      text[write++] = '&';
      ++read;
      continue;
    }
    rest.remove_prefix(kEntities[entity].name.size());
    read += 1 + kEntities[entity].name.size();
    if (entity == kAmp) {
      if (const size_t made = entityAt(rest, kAfterAmp); made != kEntities.size()) {
        read += kEntities[made].name.size();
        put(kEntities[made].text);
        continue;
      }
    }
    put(kEntities[entity].text);
  }
  html.resize(write);
}

}  // namespace corvane

/*
 * Reads registry text into an ordered list of keys, edits that list and writes it back. A change
 * runs as load, then merge or remove, then save; load goes through parse, and save through text.
 * Values stay in the raw form they have after the equals sign, and only RegistryValue::text and
 * textValue convert between that form and plain strings. Comments, blank lines and the breaks of
 * continued lines are lost in a round trip, while the order of keys and values is kept.
 */
#include "library/registry_file.h"

#include "core/error.h"
#include "core/file_reader.h"
#include "core/file_writer.h"

namespace corvane::library {
namespace {

// Folds only the letters A to Z; other bytes, including those of UTF-8 sequences, must match
// exactly, so the result does not depend on the locale.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Escapes backslashes and quotes, so C:\a is stored as "C:\\a"; unquote reverses it.
std::string quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Reads a quoted, escaped string at the start of `text`; returns the characters used, or 0.
size_t unquote(std::string_view text, std::string& out) {
  if (text.empty() || text[0] != '"') return 0;
  out.clear();
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '"') return i + 1;
    // The character after a backslash is taken literally, so an escaped quote does not end the
    // string.
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return 0;
}

// A line end would end the line of the key or value early and break the file for every later
// reader, so text that holds one is refused before the file is touched. The message shows the
// line ends as \r and \n.
void requireOneLine(std::string_view text, const std::string& what) {
  if (text.find_first_of("\r\n") == std::string_view::npos) return;
  std::string shown;
  for (char c : what)
    shown += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
  throw Error(err::kPathFileAccess,
              "a registry file cannot hold a line end inside a key or value: " + shown);
}

[[noreturn]] void badLine(size_t number, std::string_view why) {
  throw Error(err::kInvalidPropertyValue,
              "registry file line " + std::to_string(number) + ": " + std::string(why));
}

// A final line end adds no empty line: "a\r\nb\r\n" gives two lines. One CR before the LF is
// dropped; a further one stays in the line, and parse refuses it.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The line must not be empty, which parse ensures by skipping empty lines. An @ leaves the name
// empty, the mark of the default value.
RegistryValue parseValue(const std::string& line, size_t number) {
  RegistryValue value;
  size_t used = 0;
  if (line[0] == '@') {
    used = 1;
  } else {
    used = unquote(line, value.name);
    if (used == 0) badLine(number, "a value name must be quoted");
  }
  if (used >= line.size() || line[used] != '=') badLine(number, "\"=\" expected after the name");
  value.data = line.substr(used + 1);
  std::string ignored;
  // The closing quote must be the last character, so "abc"x is refused too. Data that does not
  // start with a quote is kept unexamined.
  if (!value.data.empty() && value.data[0] == '"' &&
      unquote(value.data, ignored) != value.data.size())
    badLine(number, "unterminated text value");
  return value;
}

}  // namespace

RegistryValue RegistryValue::text(std::string name, std::string_view value) {
  requireOneLine(name, "value name " + name);
  requireOneLine(value, "value " + name + "=" + std::string(value));
  return RegistryValue{std::move(name), quote(value)};
}

std::optional<std::string> RegistryValue::textValue() const {
  std::string out;
  // Empty data needs its own test: unquote returns 0 for it, which would equal the size and pass
  // as a text.
  if (unquote(data, out) != data.size() || data.empty()) return std::nullopt;
  return out;
}

const RegistryValue* RegistryKey::find(std::string_view name) const {
  for (const auto& value : values)
    if (equalsIgnoreCase(value.name, name)) return &value;
  return nullptr;
}

RegistryFile RegistryFile::parse(std::string_view text) {
  // Drops a UTF-8 byte order mark, which would otherwise make the header comparison fail.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::vector<std::string> lines = splitLines(text);
  RegistryFile file;
  size_t i = 0;
  while (i < lines.size() && lines[i].empty()) ++i;
  // Text that is empty or holds only empty lines counts as a registry without keys, not as an
  // error.
  if (i == lines.size()) return file;
  if (lines[i] != kHeader) badLine(i + 1, std::string("the file must begin with ") + kHeader);
  for (++i; i < lines.size(); ++i) {
    std::string line = lines[i];
    // Taken before continuation lines advance i, so an error names the line where the value
    // starts.
    const size_t number = i + 1;
    if (line.empty() || line[0] == ';') continue;
    // A lone CR would come back as a line end when the file is written again.
    if (line.find('\r') != std::string::npos) badLine(number, "a CR inside a line");
    if (line[0] == '[') {
      if (line.back() != ']' || line.size() < 3) badLine(number, "a key must be written [path]");
      file.keys_.push_back(RegistryKey{line.substr(1, line.size() - 2), {}});
      continue;
    }
    if (file.keys_.empty()) badLine(number, "a value before the first key");
    // Long binary values continue on the next line after a trailing backslash.
    while (!line.empty() && line.back() == '\\' && line.find("=hex") != std::string::npos &&
           i + 1 < lines.size()) {
      line.pop_back();
      line += lines[++i];
    }
    // The earlier check saw only the first line of a continued value; this one covers the lines
    // joined to it.
    if (line.find('\r') != std::string::npos) badLine(number, "a CR inside a line");
    file.keys_.back().values.push_back(parseValue(line, number));
  }
  return file;
}

RegistryFile RegistryFile::load(const std::string& path) {
  std::string content;
  try {
    content = readRegularFile(path);
  } catch (const Error& e) {
    // Only a missing file or folder means an empty registry. Treating another failure that way
    // would let the next save replace keys that could not be read.
    if (e.number() == err::kFileNotFound || e.number() == err::kPathNotFound) return RegistryFile();
    throw;
  }
  try {
    return parse(content);
  } catch (const Error& e) {
    // parse knows only the line number, so the path is put in front here and the error number is
    // kept.
    throw Error(e.number(), path + ": " + e.detail());
  }
}

std::string RegistryFile::text() const {
  std::string out = std::string(kHeader) + "\r\n";
  for (const auto& key : keys_) {
    requireOneLine(key.path, "key " + key.path);
    out += "\r\n[" + key.path + "]\r\n";
    for (const auto& value : key.values) {
      requireOneLine(value.name, "value name " + value.name);
      requireOneLine(value.data, "value " + value.name + "=" + value.data);
      out +=
          (value.name.empty() ? std::string("@") : quote(value.name)) + "=" + value.data + "\r\n";
    }
  }
  return out;
}

void RegistryFile::save(const std::string& path) const {
  // text() finishes before replaceFile is entered, so a refused line end stops the save before any
  // writing.
  replaceFile(path, text());
}

RegistryKey* RegistryFile::findKey(std::string_view path) {
  for (auto& key : keys_)
    if (equalsIgnoreCase(key.path, path)) return &key;
  return nullptr;
}

const RegistryKey* RegistryFile::find(std::string_view path) const {
  // The cast only shares the search loop; findKey changes nothing.
  return const_cast<RegistryFile*>(this)->findKey(path);
}

// A key that exists keeps its place, its path's spelling and its other values; a new key goes to
// the end.
void RegistryFile::merge(const std::vector<RegistryKey>& keys) {
  for (const auto& key : keys) {
    // Looked up afresh for each key, because push_back may move the keys and leave an older
    // pointer dangling.
    RegistryKey* target = findKey(key.path);
    if (!target) {
      keys_.push_back(key);
      continue;
    }
    for (const auto& value : key.values) {
      bool replaced = false;
      for (auto& existing : target->values)
        if (equalsIgnoreCase(existing.name, value.name)) existing = value, replaced = true;
      if (!replaced) target->values.push_back(value);
    }
  }
}

// Matches values by name alone, whatever their data. A key that still holds other values stays.
bool RegistryFile::remove(const std::vector<RegistryKey>& keys) {
  bool removed = false;
  for (const auto& key : keys) {
    RegistryKey* target = findKey(key.path);
    if (!target) continue;
    for (const auto& value : key.values)
      removed |= std::erase_if(target->values, [&](const RegistryValue& existing) {
                   return equalsIgnoreCase(existing.name, value.name);
                 }) > 0;
    if (target->values.empty()) {
      // Copied because erase_if shifts the elements of keys_ while it runs, and target points into
      // them.
      const std::string path = target->path;
      std::erase_if(keys_, [&](const RegistryKey& k) { return k.path == path; });
      removed = true;
    }
  }
  return removed;
}

}  // namespace corvane::library

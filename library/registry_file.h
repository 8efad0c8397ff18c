#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::library {

// One value of a registry key. `data` is the text after "=" as the file holds it: a quoted,
// escaped string ("\"Apartment\""), or another kind kept exactly as read (dword:00000001,
// hex:...), so that values of other programs survive a rewrite unchanged.
struct RegistryValue {
  std::string name;  // empty: the key's default value, written @
  std::string data;

  static RegistryValue text(std::string name, std::string_view value);
  // The text of a string value; nullopt for other kinds.
  std::optional<std::string> textValue() const;
};

struct RegistryKey {
  std::string path;  // e.g. HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32
  std::vector<RegistryValue> values;

  // The value of that name (compared without regard to case), or nullptr.
  const RegistryValue* find(std::string_view name) const;
};

// A registry file in the ".reg" text format: the header line "Windows Registry Editor Version
// 5.00", then each key as "[path]" followed by its values, one per line ("name"="text" or
// @="text"), keys separated by an empty line. The file is UTF-8 with CR LF line ends; reading
// also takes LF line ends, value lines continued with a trailing backslash, and comment lines
// (";"), which are not kept. Key paths and value names compare without regard to case, as the
// registry does.
class RegistryFile {
 public:
  static constexpr const char* kHeader = "Windows Registry Editor Version 5.00";

  // Error 380 naming the line for text that is not in the format.
  static RegistryFile parse(std::string_view text);
  // A missing file reads as an empty registry; other failures are file errors (a folder,
  // device or FIFO is 75). Text that does not parse is error 380 naming the file and the line,
  // and the callers that change the file never write over it then.
  static RegistryFile load(const std::string& path);

  // Error 75 for a key path, value name or value that holds a line end (which would break the
  // file for every later reader); RegistryValue::text refuses such values already.
  std::string text() const;
  // Replaces the file through the product's one writer (core/file_writer.h), so a failed save
  // leaves the old file as it was.
  void save(const std::string& path) const;

  // Adds the keys, or for a key that exists, its values: a value of the same name is replaced.
  void merge(const std::vector<RegistryKey>& keys);
  // Removes the values of these keys (by name), then those of these keys that are left without
  // values. Other keys and values stay; returns whether anything was removed.
  bool remove(const std::vector<RegistryKey>& keys);

  const RegistryKey* find(std::string_view path) const;
  const std::vector<RegistryKey>& keys() const { return keys_; }

 private:
  RegistryKey* findKey(std::string_view path);
  std::vector<RegistryKey> keys_;
};

}  // namespace corvane::library

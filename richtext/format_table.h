#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "richtext/styled_text.h"

namespace corvane::richtext {

// The index of an interned format in its FormatTable.
using FormatId = uint32_t;

struct CharFormatHash {
  size_t operator()(const CharFormat& f) const noexcept;
};

// Stores each distinct character format once; runs hold its small index, so a run costs a few
// bytes whatever its format. Ids stay valid until clear().
class FormatTable {
 public:
  FormatTable() { clear(); }

  // The id of a format equal to `format`, adding it when new.
  FormatId intern(const CharFormat& format);
  const CharFormat& at(FormatId id) const { return formats_[id]; }
  size_t size() const { return formats_.size(); }

  // Forgets every format; id 0 becomes the default CharFormat.
  void clear();

 private:
  std::vector<CharFormat> formats_;
  std::unordered_map<CharFormat, FormatId, CharFormatHash> ids_;
};

}  // namespace corvane::richtext

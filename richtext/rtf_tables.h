#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::richtext {

struct RtfFont {
  std::string name;  // UTF-8, trimmed
  int codePage = 0;  // 0: the document's code page
};

// The font table: entries by font number, read from {\fonttbl{\f0\fcharset0 Name;}...} or from
// the old form without a group per entry. An entry ends at its ';' or at the end of its group.
class RtfFontTable {
 public:
  void beginEntry(int number);
  void setCharset(int charset);
  void setCodePage(int codePage);
  void appendName(std::u32string_view text);
  void endEntry();
  // The code page the current entry's name bytes are in (0: the document's).
  int entryCodePage() const;
  const RtfFont* find(int number) const;
  // Changes whenever an entry is stored, so that what was looked up in the table can be kept
  // until then.
  uint32_t revision() const { return revision_; }

 private:
  std::map<int, RtfFont> fonts_;
  uint32_t revision_ = 0;
  std::optional<int> current_;
  std::u32string name_;
  int codePage_ = 0;
};

// The colour table: entry 0 is usually empty, which means the automatic colour (read as 0).
class RtfColorTable {
 public:
  void setComponent(char which, int value);  // 'r', 'g' or 'b'
  void endEntry();
  // Ends an entry the table's last ';' was left off after.
  void endPendingEntry();
  // The colour value 0x00BBGGRR of an entry; 0 for automatic or missing entries.
  int32_t color(int index) const;
  // Changes whenever an entry is stored.
  uint32_t revision() const { return static_cast<uint32_t>(colors_.size()); }

 private:
  std::vector<int32_t> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool hasComponent_ = false;
};

// What the list table says about each list's levels, as far as the box needs it: whether a
// paragraph in list \lsN at level \ilvlM shows a label (levels of format 255 show none).
class RtfListTable {
 public:
  void beginList();
  void setListId(int id);
  void beginLevel();
  void setLevelFormat(int format);
  void beginOverride();
  void setOverrideListId(int id);
  void setOverrideNumber(int number);

  bool showsLabel(int overrideNumber, int level) const;

 private:
  struct List {
    int id = 0;
    std::vector<int> levelFormats;
  };
  struct Override {
    int listId = 0;
    int number = 0;
  };
  std::vector<List> lists_;
  std::vector<Override> overrides_;
  std::map<int, size_t> listById_;
  std::map<int, int> listIdByOverride_;
};

}  // namespace corvane::richtext

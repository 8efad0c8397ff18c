/*
 * Gathers the font, colour and list tables of an RTF file as they are read, then answers lookups
 * by number. Setters work on the newest entry, so calls must come in file order. A number the file
 * never defined is no error: fonts give null, colours 0, and list levels count as showing a label.
 */
#include "richtext/rtf_tables.h"

#include <algorithm>

#include "core/utf8.h"
#include "richtext/code_pages.h"

namespace corvane::richtext {
namespace {

constexpr int kNoLabelFormat = 255;

// Drops control characters and trims spaces at both ends only; a name of nothing else comes back
// empty.
std::string cleanFontName(std::u32string_view name) {
  std::u32string kept;
  for (char32_t c : name) {
    if (c >= 0x20 && c != 0x7F) kept.push_back(c);
  }
  size_t first = kept.find_first_not_of(U' ');
  if (first == std::u32string::npos) return {};
  size_t last = kept.find_last_not_of(U' ');
  return utf8::encode(std::u32string_view(kept).substr(first, last - first + 1));
}

}  // namespace

void RtfFontTable::beginEntry(int number) {
  // A different number closes the entry before it; the same number again keeps the name gathered
  // so far.
  if (current_ && *current_ != number) endEntry();
  current_ = number;
}

void RtfFontTable::setCharset(int charset) {
  codePage_ = codePageOfCharset(charset);
}

void RtfFontTable::setCodePage(int codePage) {
  codePage_ = codePage;
}

void RtfFontTable::appendName(std::u32string_view text) {
  if (current_) name_ += text;
}

void RtfFontTable::endEntry() {
  // Once a ';' has ended the entry, the end of its group finds none open, so nothing is stored
  // twice.
  if (current_) {
    fonts_[*current_] = RtfFont{cleanFontName(name_), codePage_};
    ++revision_;
  }
  current_.reset();
  name_.clear();
  codePage_ = 0;
}

int RtfFontTable::entryCodePage() const {
  return codePage_;
}

const RtfFont* RtfFontTable::find(int number) const {
  auto it = fonts_.find(number);
  return it == fonts_.end() ? nullptr : &it->second;
}

void RtfColorTable::setComponent(char which, int value) {
  value = std::clamp(value, 0, 255);
  if (which == 'r') red_ = value;
  if (which == 'g') green_ = value;
  if (which == 'b') blue_ = value;
  hasComponent_ = true;
}

void RtfColorTable::endEntry() {
  // Red 255, green 128, blue 0 pack to 0x0080FF; an entry without components becomes -1, which
  // color() reads as 0.
  colors_.push_back(hasComponent_ ? (red_ | green_ << 8 | blue_ << 16) : -1);
  red_ = green_ = blue_ = 0;
  hasComponent_ = false;
}

void RtfColorTable::endPendingEntry() {
  if (hasComponent_) endEntry();
}

int32_t RtfColorTable::color(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= colors_.size()) return 0;
  return std::max(colors_[index], 0);
}

void RtfListTable::beginList() {
  lists_.emplace_back();
}

void RtfListTable::setListId(int id) {
  if (lists_.empty()) return;
  lists_.back().id = id;
  // An index, since a pointer would dangle when lists_ grows.
  listById_[id] = lists_.size() - 1;
}

void RtfListTable::beginLevel() {
  if (!lists_.empty()) lists_.back().levelFormats.push_back(0);
}

void RtfListTable::setLevelFormat(int format) {
  if (!lists_.empty() && !lists_.back().levelFormats.empty()) {
    lists_.back().levelFormats.back() = format;
  }
}

void RtfListTable::beginOverride() {
  overrides_.emplace_back();
}

// An override names its list and its own number in either order.
void RtfListTable::setOverrideListId(int id) {
  if (overrides_.empty()) return;
  overrides_.back().listId = id;
  // Number 0 means not read yet; setOverrideNumber then stores the pair.
  if (overrides_.back().number != 0) listIdByOverride_[overrides_.back().number] = id;
}

void RtfListTable::setOverrideNumber(int number) {
  if (overrides_.empty()) return;
  overrides_.back().number = number;
  listIdByOverride_[number] = overrides_.back().listId;
}

bool RtfListTable::showsLabel(int overrideNumber, int level) const {
  auto override = listIdByOverride_.find(overrideNumber);
  if (override == listIdByOverride_.end()) return true;
  auto list = listById_.find(override->second);
  if (list == listById_.end()) return true;
  const std::vector<int>& formats = lists_[list->second].levelFormats;
  if (formats.empty()) return true;
  // Levels past the last use the last: with two formats, level 5 reads index 1. The empty list has
  // returned above, as its upper bound would be -1.
  size_t index = static_cast<size_t>(std::clamp(level, 0, static_cast<int>(formats.size()) - 1));
  return formats[index] != kNoLabelFormat;
}

}  // namespace corvane::richtext

/*
 * Interns character formats and font names as small ids. A CharFormat becomes a key with its font
 * name replaced by an id; the key is hashed into slots_, and a miss appends to formats_ and keys_
 * together, so one id indexes both. An edit copies a stored key, changes the copy and interns
 * that, then records the answer in recentEdits_.
 */
#include "richtext/format_table.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "richtext/format_limits.h"

namespace corvane::richtext {

namespace {

size_t hashOf(const FormatKey& key) {
  uint64_t h = key.font;
  const auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x9E3779B97F4A7C15ULL; };
  mix(std::bit_cast<uint32_t>(key.size));
  mix(static_cast<uint32_t>(key.color));
  mix(key.flags);
  // slotOf keeps only the low bits, which the multiplication never feeds from higher ones, so the
  // high half is folded in; 12.0f, 0x41400000, has 22 zero low bits.
  return static_cast<size_t>(h ^ (h >> 32));
}

}  // namespace

size_t FormatTable::NameHash::operator()(std::string_view name) const noexcept {
  return std::hash<std::string_view>()(name);
}

size_t FormatTable::slotOf(const FormatKey& key) const {
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
    const FormatId id = slots_[slot];
    if (id == kNoFormat || keys_[id] == key) return slot;
  }
}

void FormatTable::growSlots() {
  // Sizes stay powers of two, since slotOf masks with size - 1.
  slots_.assign(std::max<size_t>(64, slots_.size() * 2), kNoFormat);
  for (FormatId id = 0; id < keys_.size(); ++id) slots_[slotOf(keys_[id])] = id;
}

FormatId FormatTable::intern(const FormatKey& key) {
  size_t slot = slotOf(key);
  if (slots_[slot] != kNoFormat) return slots_[slot];
  const auto id = static_cast<FormatId>(formats_.size());
  CharFormat format;
  format.fontName = fonts_[key.font].name;
  format.size = key.size;
  format.color = key.color;
  format.bold = key.has(FormatKey::kBold);
  format.italic = key.has(FormatKey::kItalic);
  format.underline = key.has(FormatKey::kUnderline);
  format.strikeThru = key.has(FormatKey::kStrikeThru);
  format.protectedText = key.has(FormatKey::kProtected);
  formats_.push_back(std::move(format));
  keys_.push_back(key);
  // With 64 slots the 33rd format grows the table to 128; growSlots then places the new id itself,
  // as `slot` was found under the old mask.
  if (keys_.size() * 2 > slots_.size())
    growSlots();
  else
    slots_[slot] = id;
  return id;
}

FormatId FormatTable::editedTo(FormatId from, const FormatEdit& edit) {
  FormatKey key = keys_[from];
  edit.applyTo(key);
  const FormatId to = intern(key);
  recentEdits_[recentSlot(from, edit)] = RecentEdit{from, edit, to};
  return to;
}

FormatKey FormatTable::keyOf(const CharFormat& format) {
  FormatKey key;
  key.font = internFont(format.fontName);
  key.size = FormatKey::sizeOf(format.size);
  key.color = format.color;
  key.set(FormatKey::kBold, format.bold);
  key.set(FormatKey::kItalic, format.italic);
  key.set(FormatKey::kUnderline, format.underline);
  key.set(FormatKey::kStrikeThru, format.strikeThru);
  key.set(FormatKey::kProtected, format.protectedText);
  return key;
}

FontId FormatTable::internFont(std::string_view name) {
  if (fonts_[lastFont_].name == name) return lastFont_;
  const auto found = fontIds_.find(name);
  if (found != fontIds_.end()) return lastFont_ = found->second;
  const auto id = static_cast<FontId>(fonts_.size());
  fonts_.push_back(Font{std::string(name), isValidFontName(name)});
  fontIds_.emplace(std::string(name), id);
  return lastFont_ = id;
}

void FormatTable::clear() {
  formats_.clear();
  keys_.clear();
  slots_.assign(64, kNoFormat);
  // Ids start again from 0, so old answers would name wrong formats.
  recentEdits_.fill(RecentEdit{});
  fonts_.clear();
  fontIds_.clear();
  fonts_.push_back(Font{CharFormat{}.fontName, isValidFontName(CharFormat{}.fontName)});
  fontIds_.emplace(CharFormat{}.fontName, 0);
  // Set before intern, because internFont reads fonts_[lastFont_] first.
  lastFont_ = 0;
  intern(CharFormat{});
}

}  // namespace corvane::richtext

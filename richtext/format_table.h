#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "richtext/styled_text.h"

namespace corvane::richtext {

// The index of an interned format in its FormatTable.
using FormatId = uint32_t;
// The index of an interned font name in its FormatTable.
using FontId = uint32_t;

// A character format in a form that is cheap to compare, hash and edit: the font as the index
// of its interned name, the switches as bits. Edits of the box work on keys, so an attribute
// write does not copy or hash a font name.
struct FormatKey {
  enum Flag : uint8_t {
    kBold = 1,
    kItalic = 2,
    kUnderline = 4,
    kStrikeThru = 8,
    kProtected = 16,
  };

  FontId font = 0;
  float size = 12;  // never -0 (see sizeOf), so that keys compare as bits
  int32_t color = 0;
  uint32_t flags = 0;

  bool has(Flag flag) const { return (flags & flag) != 0; }
  void set(Flag flag, bool on) { flags = on ? flags | flag : flags & ~uint32_t{flag}; }
  // A size as keys hold it: -0 becomes 0, since CharFormat's sizes compare as numbers.
  static float sizeOf(float size) { return size == 0 ? 0.0f : size; }
  // Keys compare as their 16 bytes: two integer comparisons.
  friend bool operator==(const FormatKey& a, const FormatKey& b) {
    using Words = std::array<uint64_t, 2>;
    return std::bit_cast<Words>(a) == std::bit_cast<Words>(b);
  }
};
static_assert(sizeof(FormatKey) == 16, "FormatKey has no padding");

// One attribute write as data: the field of a FormatKey it sets and the value. Being data, the
// result of applying it to a format can be remembered (FormatTable::edited).
struct FormatEdit {
  enum class Field : uint8_t { Font, Size, Color, Flag };

  Field field = Field::Font;
  uint8_t flag = 0;    // the FormatKey::Flag of a Flag edit
  uint32_t value = 0;  // the font id, the size's bits, the colour, or 1 and 0 for on and off

  static FormatEdit font(FontId font) { return {Field::Font, 0, font}; }
  static FormatEdit size(float size) {
    return {Field::Size, 0, std::bit_cast<uint32_t>(FormatKey::sizeOf(size))};
  }
  static FormatEdit color(int32_t color) { return {Field::Color, 0, static_cast<uint32_t>(color)}; }
  static FormatEdit flagSet(FormatKey::Flag flag, bool on) {
    return {Field::Flag, flag, on ? 1u : 0u};
  }

  // Whether applying the edit to `key` gives a different key.
  bool changes(const FormatKey& key) const {
    switch (field) {
      case Field::Font:
        return key.font != value;
      case Field::Size:
        return std::bit_cast<uint32_t>(key.size) != value;
      case Field::Color:
        return static_cast<uint32_t>(key.color) != value;
      case Field::Flag:
        return key.has(static_cast<FormatKey::Flag>(flag)) != (value != 0);
    }
    return true;
  }

  void applyTo(FormatKey& key) const {
    switch (field) {
      case Field::Font:
        key.font = value;
        break;
      case Field::Size:
        key.size = std::bit_cast<float>(value);
        break;
      case Field::Color:
        key.color = static_cast<int32_t>(value);
        break;
      case Field::Flag:
        key.set(static_cast<FormatKey::Flag>(flag), value != 0);
        break;
    }
  }
  friend bool operator==(const FormatEdit&, const FormatEdit&) = default;
};

// Stores each distinct character format once; runs hold its small index, so a run costs a few
// bytes whatever its format. Font names are stored once too, and a format is found by its
// FormatKey. Ids stay valid until clear(); references to stored formats and names until the
// next intern.
class FormatTable {
 public:
  FormatTable() { clear(); }

  // The id of a format equal to `format`, adding it when new.
  FormatId intern(const CharFormat& format) { return intern(keyOf(format)); }
  FormatId intern(const FormatKey& key);
  const CharFormat& at(FormatId id) const { return formats_[id]; }
  const FormatKey& key(FormatId id) const { return keys_[id]; }
  size_t size() const { return formats_.size(); }

  // The id of format `from` with `edit` applied (`from` itself when the edit changes nothing).
  // Recent answers are remembered, so repeating a write over a walk costs one table probe.
  FormatId edited(FormatId from, const FormatEdit& edit) {
    // Tested field by field: comparing a whole edited copy would read back the bytes just
    // written, which the processor cannot forward and stalls on.
    if (!edit.changes(keys_[from])) return from;
    const RecentEdit& recent = recentEdits_[recentSlot(from, edit)];
    if (recent.from == from && recent.edit == edit) return recent.to;
    return editedTo(from, edit);
  }

  // The key of a format, interning its font name.
  FormatKey keyOf(const CharFormat& format);

  // The id of a font name, adding it when new; the last name looked up is answered without
  // hashing.
  FontId internFont(std::string_view name);
  const std::string& fontName(FontId font) const { return fonts_[font].name; }
  // Whether a font name holds no control characters (worked out once per name).
  bool fontNameIsValid(FontId font) const { return fonts_[font].valid; }

  // Forgets every format and font name; id 0 becomes the default CharFormat.
  void clear();

 private:
  static constexpr FormatId kNoFormat = ~FormatId{0};

  struct Font {
    std::string name;
    bool valid = false;
  };
  // Finds the slot of `key` in slots_: the slot holding its id, or the empty slot where it
  // goes.
  size_t slotOf(const FormatKey& key) const;
  void growSlots();
  static size_t recentSlot(FormatId from, const FormatEdit& edit) {
    const uint64_t question = (uint64_t{from} << 32 | edit.value) * 0x9E3779B97F4A7C15ULL;
    return (question >> 56) ^ (static_cast<uint32_t>(edit.field) << 4 | edit.flag);
  }
  // edited() for an edit that changes the format to `key`, not among the recent answers.
  FormatId editedTo(FormatId from, const FormatEdit& edit);

  struct RecentEdit {
    FormatId from = kNoFormat;
    FormatEdit edit;
    FormatId to = kNoFormat;
  };

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept;
  };

  std::vector<CharFormat> formats_;
  std::vector<FormatKey> keys_;
  // Open addressing over keys_ (linear probing, at most half full): a lookup hashes a few
  // integers and compares keys, with no allocation.
  std::vector<FormatId> slots_;
  // Answers of edited(), direct-mapped by a hash of the question.
  std::array<RecentEdit, 256> recentEdits_;
  std::vector<Font> fonts_;
  std::unordered_map<std::string, FontId, NameHash, std::equal_to<>> fontIds_;
  FontId lastFont_ = 0;
};

}  // namespace corvane::richtext

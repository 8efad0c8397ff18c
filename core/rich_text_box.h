#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/variant.h"

namespace corvane {

// Surface alignment codes of SelAlignment.
enum SurfaceAlignment : int32_t { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

// A switch of the selection (SelBold, ..., SelBullet) as a reader of HTML tells it: any value but
// false is set, Null (no single value) is mixed.
enum class SelectionSwitch : uint8_t { kUnset, kSet, kMixed };

// How a font name, size or alignment read came out: its usual type (a String, a Single, a Long),
// Null (no single value), or any other type; a box that wraps another may answer anything, and
// that read is kept as it was so that a reader converts it as it would the single read.
enum class SelectionValue : uint8_t { kValue, kMixed, kOther };

// What the nine reads an HTML export makes of each position give, in one call. The font name is
// a view, valid until the next call on the box or on this struct: it may show the box's own
// copy of the name (no copy is made for each position) or ownFontName.
struct SelectionAttributes {
  std::string text;  // SelText
  SelectionSwitch bold = SelectionSwitch::kUnset;
  SelectionSwitch italic = SelectionSwitch::kUnset;
  SelectionSwitch underline = SelectionSwitch::kUnset;
  SelectionSwitch strikeThru = SelectionSwitch::kUnset;
  SelectionSwitch bullet = SelectionSwitch::kUnset;
  SelectionValue fontNameKind = SelectionValue::kValue;
  std::string_view fontName;  // when kValue
  std::string ownFontName;    // the name's copy, for a box that has none of its own
  SelectionValue fontSizeKind = SelectionValue::kValue;
  float fontSize = 0;  // points, when kValue
  SelectionValue alignmentKind = SelectionValue::kValue;
  int32_t alignment = 0;  // a surface code, when kValue
  // The reads of another type, when their kind is kOther (Empty otherwise).
  Variant otherFontName, otherFontSize, otherAlignment;

  // The box's mark of the read that last filled this result, so that the next read into it can
  // tell whether its attributes are still the ones there. A fresh result and a copy carry none.
  struct ReadMark {
    uint64_t value = 0;
    ReadMark() = default;
    ReadMark(const ReadMark&) {}
    ReadMark& operator=(const ReadMark&) {
      value = 0;
      return *this;
    }
  };
  ReadMark readMark;
  // Set by a read that found the same attributes as the previous read into this result and left
  // them as they were (the text is read every time); the default read never sets it.
  bool attributesUnchanged = false;

  // The same reads; where the font name is kept and how the read went do not count.
  friend bool operator==(const SelectionAttributes& a, const SelectionAttributes& b) {
    return a.text == b.text && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.strikeThru == b.strikeThru && a.bullet == b.bullet &&
           a.fontNameKind == b.fontNameKind && a.fontName == b.fontName &&
           a.fontSizeKind == b.fontSizeKind && a.fontSize == b.fontSize &&
           a.alignmentKind == b.alignmentKind && a.alignment == b.alignment &&
           a.otherFontName == b.otherFontName && a.otherFontSize == b.otherFontSize &&
           a.otherAlignment == b.otherAlignment;
  }
};

// The eight values an HTML import writes to every character it appends, in the order of its
// writes: Booleans for the switches, the font name as text, Longs for size, alignment and colour.
struct AppendedFormat {
  Variant bold, underline, italic, strikeThru, fontName, fontSize, alignment, color;
};

// The box's default font (its `Font`).
struct BoxFont {
  std::string name;
  float size = 0;  // points
};

// A place in twips.
struct Place {
  float left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const Place&, const Place&) = default;
};

// What the box tells the control that owns it. Every method has an empty default so a listener
// overrides only what it handles.
class RichTextBoxListener {
 public:
  virtual ~RichTextBoxListener() = default;
  virtual void Change() {}
  virtual void Click() {}
  virtual void SelChange() {}
  // Before a typed character goes in; the code left in keyAscii is the one processed (0 inserts
  // nothing).
  virtual void KeyPress(int16_t& keyAscii) { (void)keyAscii; }
  // X and Y in twips, relative to the box.
  virtual void MouseDown(int16_t button, int16_t shift, float& x, float& y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseMove(int16_t button, int16_t shift, float& x, float& y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseUp(int16_t button, int16_t shift, float& x, float& y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
};

// The rich text box both controls keep their content in. Positions count Unicode code points; a
// line end is one position, "\n" in Text.
//
// Attribute reads return a Variant: a Boolean (-1 / 0) for the switches, a String for the font
// name, a Single for the size in points, a Long for colours and alignment, or Null when the
// selection has no single value. An empty selection reports the insertion format. Attribute
// writes take a Variant: the switches take a Boolean value or a check-button value (0 clears,
// any other number sets); the empty font name, size 0 and colour -1 change nothing; any value
// out of the box's range is rejected with error 380 and changes nothing.
class RichTextBox {
 public:
  virtual ~RichTextBox() = default;

  // The one listener (the owning control); nullptr detaches.
  virtual void setListener(RichTextBoxListener* listener) = 0;

  // --- content
  virtual std::string Text() const = 0;
  virtual void setText(std::string_view text) = 0;
  // The length of Text in positions, O(1).
  virtual int32_t TextLength() const = 0;
  // The character at a position, 0 at or past the end; O(1) amortised for a left-to-right walk.
  virtual char32_t CharAt(int32_t position) const = 0;

  // --- selection
  virtual int32_t SelStart() const = 0;
  // A start at or past the end gives the empty selection at the end; a negative one is
  // rejected (380).
  virtual void setSelStart(int32_t start) = 0;
  virtual int32_t SelLength() const = 0;
  // Clipped at the end of the text; a negative length is rejected (380).
  virtual void setSelLength(int32_t length) = 0;
  // A one-character selection that holds exactly a line end reads as empty.
  virtual std::string SelText() const = 0;
  // Replaces the selection; fails with 70 over protected text.
  virtual void setSelText(std::string_view text) = 0;

  // --- character attributes of the selection
  virtual Variant SelBold() const = 0;
  virtual void setSelBold(const Variant& value) = 0;
  virtual Variant SelItalic() const = 0;
  virtual void setSelItalic(const Variant& value) = 0;
  virtual Variant SelUnderline() const = 0;
  virtual void setSelUnderline(const Variant& value) = 0;
  virtual Variant SelStrikeThru() const = 0;
  virtual void setSelStrikeThru(const Variant& value) = 0;
  virtual Variant SelFontName() const = 0;
  virtual void setSelFontName(const Variant& value) = 0;
  virtual Variant SelFontSize() const = 0;
  virtual void setSelFontSize(const Variant& value) = 0;
  virtual Variant SelColor() const = 0;
  virtual void setSelColor(const Variant& value) = 0;
  // The selection protection flag: true protects against typing, deleting and pasting, and
  // against program writes of SelText (error 70).
  virtual Variant SelProtected() const = 0;
  virtual void setSelProtected(const Variant& value) = 0;

  // --- paragraph attributes of the paragraphs the selection touches
  virtual Variant SelAlignment() const = 0;
  virtual void setSelAlignment(const Variant& value) = 0;
  virtual Variant SelBullet() const = 0;
  virtual void setSelBullet(const Variant& value) = 0;

  // SelText, SelBold, SelItalic, SelUnderline, SelStrikeThru, SelBullet, SelFontName,
  // SelFontSize and SelAlignment at once, reusing out's strings. This makes the nine reads in
  // that order, so a box that wraps another and changes single reads is heard; a box overrides
  // it to work out the selection once, with exactly the same result. A switch that is neither
  // Null nor a Boolean converts as a Boolean (and fails as that does).
  virtual void readSelectionAttributes(SelectionAttributes& out) const;
  // The export's step at each position: SelStart = position, then SelLength = 1, each write with
  // its own checks and notifications, then readSelectionAttributes. A box overrides it to take
  // the step in one call, with exactly the same effects and result.
  virtual void selectCharacterAndRead(int32_t position, SelectionAttributes& out);
  // The import's step for text outside tags (UTF-8): for each character in turn, SelStart =
  // TextLength, SelLength = 0, SelText = the character, SelStart = TextLength - 1 (0 when the box
  // stayed empty), SelLength = 1, then SelBold, SelUnderline, SelItalic, SelStrikeThru,
  // SelFontName, SelFontSize, SelAlignment and SelColor from `format`, each write with its own
  // checks and notifications. A box overrides it to append the text in one call, with exactly the
  // same effects and result, a rejected value included (the characters before it stay appended).
  virtual void appendFormattedText(std::string_view text, const AppendedFormat& format);

  // --- search, files, printing
  // Searches text from start up to end (positions, converted on use); the match position or -1.
  virtual int32_t Find(std::string_view text, const Variant& start, const Variant& end) = 0;
  // Replaces the whole content from a rich text file; the caret goes to 0.
  virtual void LoadFile(const std::string& path) = 0;
  // Writes the whole content as a rich text file, replacing the file atomically.
  virtual void SaveFile(const std::string& path) = 0;
  // The selection as a rich text document.
  virtual std::string SelRTF() const = 0;
  // Prints the selection on the device the host registered under this handle (5 if unknown).
  virtual void SelPrint(int32_t device) = 0;

  // --- the control surface
  virtual BoxFont Font() const = 0;
  virtual void setFont(const BoxFont& font) = 0;
  virtual void Move(float left, float top, float width, float height) = 0;
  virtual Place place() const = 0;
  // May fail.
  virtual void SetFocus() = 0;

  // --- undo history (a box without one keeps these defaults)
  // The box's changes between beginUndoGroup and the matching endUndoGroup undo and redo as one
  // step. Groups nest: the outermost pair makes the step. Use UndoGroup rather than the pair.
  virtual void beginUndoGroup() {}
  virtual void endUndoGroup() {}
  // Whether Undo (Redo) would change anything now: false with no step, or when the step is
  // refused because it would change protected text.
  virtual bool CanUndo() const { return false; }
  virtual bool CanRedo() const { return false; }
  // Takes back (puts back) the last step, selecting what it selected, with Change and SelChange
  // as an edit by the user raises them; nothing when CanUndo (CanRedo) is false.
  virtual void Undo() {}
  virtual void Redo() {}
};

// Groups a box's changes into one undo step for its lifetime (also when an error leaves the
// scope: what was changed before the error undoes as one step).
class UndoGroup {
 public:
  explicit UndoGroup(RichTextBox& box) : box_(box) { box_.beginUndoGroup(); }
  ~UndoGroup() { box_.endUndoGroup(); }
  UndoGroup(const UndoGroup&) = delete;
  UndoGroup& operator=(const UndoGroup&) = delete;

 private:
  RichTextBox& box_;
};

}  // namespace corvane

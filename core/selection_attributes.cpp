// The default one-call reads of a selection's attributes: the nine single reads, converted, and the
// export's step as the two selection writes before them.
#include <utility>

#include "core/rich_text_box.h"

namespace corvane {
namespace {

// Any value but false is set; Null (no single value) is mixed; a value of another type than
// Boolean converts as a Boolean does (and fails as that does).
SelectionSwitch switchOf(const Variant& read) {
  if (read.type() == VarType::Boolean)
    return read.numberValue() != 0 ? SelectionSwitch::kSet : SelectionSwitch::kUnset;
  if (read.isNull()) return SelectionSwitch::kMixed;
  return read.toBooleanValue() != 0 ? SelectionSwitch::kSet : SelectionSwitch::kUnset;
}

// A read of its usual type, Null or another type.
SelectionValue kindOf(const Variant& read, VarType usual) {
  if (read.type() == usual) return SelectionValue::kValue;
  return read.isNull() ? SelectionValue::kMixed : SelectionValue::kOther;
}

// Keeps a read of another type in `other`, which is emptied otherwise (an assignment only when
// needed: this runs for every position).
void keepOther(SelectionValue kind, Variant&& read, Variant& other) {
  if (kind == SelectionValue::kOther)
    other = std::move(read);
  else if (!other.isEmpty())
    other = Variant();
}

}  // namespace

void RichTextBox::readSelectionAttributes(SelectionAttributes& out) const {
  // Every attribute is read again below: a mark of another box's read no longer holds.
  out.readMark.value = 0;
  out.attributesUnchanged = false;
  out.text = SelText();
  out.bold = switchOf(SelBold());
  out.italic = switchOf(SelItalic());
  out.underline = switchOf(SelUnderline());
  out.strikeThru = switchOf(SelStrikeThru());
  out.bullet = switchOf(SelBullet());

  Variant name = SelFontName();
  if (name.isString()) out.ownFontName = name.stringValue();
  out.fontName = name.isString() ? std::string_view(out.ownFontName) : std::string_view();
  out.fontNameKind = kindOf(name, VarType::String);
  keepOther(out.fontNameKind, std::move(name), out.otherFontName);

  Variant size = SelFontSize();
  out.fontSize = size.type() == VarType::Single ? static_cast<float>(size.numberValue()) : 0;
  out.fontSizeKind = kindOf(size, VarType::Single);
  keepOther(out.fontSizeKind, std::move(size), out.otherFontSize);

  Variant alignment = SelAlignment();
  out.alignment = alignment.type() == VarType::Long ? alignment.toLong() : 0;
  out.alignmentKind = kindOf(alignment, VarType::Long);
  keepOther(out.alignmentKind, std::move(alignment), out.otherAlignment);
}

void RichTextBox::selectCharacterAndRead(int32_t position, SelectionAttributes& out) {
  setSelStart(position);
  setSelLength(1);
  readSelectionAttributes(out);
}

}  // namespace corvane

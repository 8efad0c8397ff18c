/*
 * Keeps a formatted document together with a selection, an undo history and a listener, and offers
 * them both to program calls and to drivers that act as the user. Edits of the text tell the
 * history first, then change the document, drop the pending caret format and end in
 * contentChanged, which places the caret and raises the events. Format edits go to the selected
 * text or, at a bare caret, to a pending format that the next insertion takes. loneCrEnd_
 * remembers where a write ended in a lone carriage return, so that a line feed written next does
 * not make a second line end.
 */
#include "platform/headless/headless_rich_text_box.h"

#include <algorithm>
#include <stdexcept>

#include "core/error.h"
#include "core/utf8.h"
#include "host/path_mapping.h"
#include "richtext/box_values.h"
#include "richtext/file_access.h"
#include "richtext/rtf.h"
#include "richtext/rtf_document_load.h"
#include "richtext/rtf_document_save.h"
#include "richtext/rtf_files.h"
#include "richtext/text_search.h"
#include "richtext/typed_keys.h"

namespace corvane::headless {

using richtext::CharFormat;
using richtext::FormatEdit;
using richtext::FormatId;
using richtext::FormatKey;
using richtext::kLineEnd;
using richtext::ParagraphFormat;
using richtext::switchValue;

// The empty document starts with the box's font, so the first text written takes it.
HeadlessRichTextBox::HeadlessRichTextBox(PrintDevices* printers) : printers_(printers) {
  CharFormat initial;
  initial.fontName = font_.name;
  initial.size = font_.size;
  document_.clear(initial);
}

// --- content

std::string HeadlessRichTextBox::Text() const {
  return document_.utf8Text(0, document_.length());
}

// The text goes in a slice at a time as it is decoded: a large text (a source to paint) is never
// held whole as code points beside the document.
void HeadlessRichTextBox::setText(std::string_view text) {
  const size_t count = richtext::modelLength(text);
  if (count > size_t(INT32_MAX / 4)) throw std::length_error("document too large");
  // The new text takes the first character's format and the first paragraph's format, both read
  // before the document is cleared. Protection is taken off, or the whole new text would be
  // protected whenever the old first character was.
  CharFormat format = document_.formatAt(0);
  format.protectedText = false;
  const ParagraphFormat paragraph = document_.paragraphFormat(0);
  recordEdit(0, document_.length(), static_cast<int32_t>(count));
  document_.clear(format, paragraph);
  const FormatId id = document_.internFormat(format);
  const bool endsWithLoneCr = richtext::toModelSlices(text, [this, id](std::u32string_view slice) {
    document_.insert(document_.length(), slice, id);
  });
  // The position just after a final lone carriage return, or -1. replaceSelection compares the
  // caret with it.
  loneCrEnd_ = endsWithLoneCr ? document_.length() : -1;
  pending_.reset();
  contentChanged(0, 0);
}

// --- selection

// The selection writes of the export's walk make two moves per position: the compiler inlines
// it into them here. Not declared inline, since the undo file calls it too (an inline function
// defined only here would leave that call without a definition once every use here is inlined).
void HeadlessRichTextBox::moveSelection(int32_t start, int32_t length) {
  // A selection that stays as it is keeps the pending format and raises no SelChange. Otherwise
  // the new selection is stored before the event, so a handler reads the new values.
  if (start == selStart_ && length == selLength_) return;
  selStart_ = start;
  selLength_ = length;
  pending_.reset();
  history_.selectionMoved();
  if (listener_) listener_->SelChange();
}

void HeadlessRichTextBox::setSelStart(int32_t start) {
  if (start < 0) richtext::checkSelStart(start);  // rejects it
  // A start beyond the text becomes its end: 25 in a text of 10 gives 10. Setting the start also
  // empties the selection.
  start = std::min(start, document_.length());
  // The export's usual move: to the next position, or to where the caret is already.
  if (start == selStart_ && selLength_ == 0) return;
  moveSelection(start, 0);
}

void HeadlessRichTextBox::setSelLength(int32_t length) {
  if (length < 0) richtext::checkSelLength(length);  // rejects it
  // Cut to what follows the start: in a text of 10 with the start at 7, a length of 5 becomes 3.
  length = std::min(length, document_.length() - selStart_);
  if (length == selLength_) return;
  moveSelection(selStart_, length);
}

std::string HeadlessRichTextBox::SelText() const {
  if (selLength_ == 1) {
    // A selected line end alone reads as no text: the export writes a line break for it.
    const char32_t c = document_.charAt(selStart_);
    if (c == kLineEnd) return {};
    // An ASCII character is one byte in UTF-8 and needs no encoding.
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    std::string out;
    utf8::append(out, c);
    return out;
  }
  return document_.utf8Text(selStart_, selLength_);
}

void HeadlessRichTextBox::setSelText(std::string_view text) {
  if (rangeIsProtected(selStart_, selLength_))
    throw Error(err::kPermissionDenied, "the selection holds protected text");
  // The raw text is asked for its first byte: a leading '\n' may be the second half of a CR LF
  // pair split over two writes.
  replaceSelection(TextWrite{richtext::toModelText(text), !text.empty() && text[0] == '\n'});
}

void HeadlessRichTextBox::contentChanged(int32_t start, int32_t length) {
  const bool moved = start != selStart_ || length != selLength_;
  selStart_ = start;
  selLength_ = length;
  // The history step is closed before the events go out, so a handler that edits the box again
  // starts a step of its own. Change comes before SelChange, and SelChange only when the selection
  // differs from the one before the edit.
  history_.didEdit({start, length});
  if (listener_) listener_->Change();
  if (moved && listener_) listener_->SelChange();
}

bool HeadlessRichTextBox::replaceSelection(TextWrite write) {
  std::u32string& text = write.model.text;
  // Writing "a\r" and then "\nb" must give one line end. The first write leaves the caret and
  // loneCrEnd_ at 2; the second finds them equal and drops its leading line end, so only "b" goes
  // in.
  const bool continuesLoneCr = selLength_ == 0 && loneCrEnd_ >= 0 && selStart_ == loneCrEnd_ &&
                               document_.charAt(selStart_ - 1) == kLineEnd;
  if (continuesLoneCr && write.startsWithLoneLf) text.erase(0, 1);
  // Empty text over a selection deletes it, but with nothing selected there is no edit, no history
  // step and no event. A lone "\n" that completed the pair uses up loneCrEnd_, so the next "\n" is
  // a line end of its own.
  if (text.empty() && selLength_ == 0) {
    if (continuesLoneCr && write.startsWithLoneLf) loneCrEnd_ = -1;
    return false;
  }
  // Taken before the erase, because it can come from the first selected character.
  const FormatId format = insertionFormat();
  const int32_t start = selStart_;
  recordEdit(start, selLength_, static_cast<int32_t>(text.size()), text.size() == 1 ? text[0] : 0);
  document_.erase(start, selLength_);
  document_.insert(start, text, format);
  const int32_t caret = start + static_cast<int32_t>(text.size());
  loneCrEnd_ = write.model.endsWithLoneCr ? caret : -1;
  pending_.reset();
  contentChanged(caret, 0);
  return true;
}

// --- formats

const HeadlessRichTextBox::SelectionSummary& HeadlessRichTextBox::summarizeSelection() const {
  // The results are stored beside the document revision and the selection they belong to, which
  // tells whether they still hold. s.format has a meaning only while singleFormat is true.
  SelectionSummary& s = summary_;
  s.revision = document_.revision();
  s.start = selStart_;
  s.length = selLength_;
  s.singleFormat = selLength_ > 0 && document_.singleFormatIn(selStart_, selLength_, s.format);
  s.firstParagraph = document_.paragraphOf(selStart_);
  // Asks for the last selected character, not the position after it: a selection that ends with a
  // line end must not take in the paragraph that follows.
  s.lastParagraph =
      selLength_ > 0 ? document_.paragraphOf(selStart_ + selLength_ - 1) : s.firstParagraph;
  return s;
}

// What an empty selection reports.
const CharFormat& HeadlessRichTextBox::caretFormat() const {
  if (pending_) return document_.format(*pending_);
  if (document_.length() == 0) return document_.emptyFormat();
  // The character before the caret counts, as for typing: at position 5 it is character 4. At
  // position 0 there is none, so the first character is used.
  return document_.formatAt(selStart_ > 0 ? selStart_ - 1 : 0);
}

// The format that text written over the selection takes.
FormatId HeadlessRichTextBox::insertionFormat() {
  if (pending_) return *pending_;
  if (document_.length() == 0) return document_.internFormat(document_.emptyFormat());
  // Text over a selection takes the format of the first selected character, text at a caret that
  // of the character before it.
  const FormatId id =
      document_.formatIdAt(selLength_ > 0 || selStart_ == 0 ? selStart_ : selStart_ - 1);
  // Text written beside protected text does not become protected itself. A pending format is
  // returned above as it is, so protection set at the caret does reach the new text.
  return document_.editedFormat(id, FormatEdit::flagSet(FormatKey::kProtected, false));
}

bool HeadlessRichTextBox::rangeIsProtected(int32_t start, int32_t length) const {
  if (length > 0) {
    bool value = false;
    const auto get = [](const CharFormat& f) { return f.protectedText; };
    // A mixed range counts as protected: if the flag is not uniform, at least one character has it
    // set.
    return !document_.uniformFormat(start, length, get, value) || value;
  }
  // An insertion point between two protected characters lies inside protected text.
  return start > 0 && start < document_.length() && document_.formatAt(start - 1).protectedText &&
         document_.formatAt(start).protectedText;
}

// Gives the attribute's value, or nothing when the selected characters differ in it; the property
// getters turn nothing into Null. The value is copied, so a getter may return a reference into a
// format.
template <typename Get>
auto HeadlessRichTextBox::readCharAttribute(Get get) const {
  using Value = std::decay_t<decltype(get(std::declval<const CharFormat&>()))>;
  std::optional<Value> result;
  if (selLength_ == 0) {
    result = get(caretFormat());
  } else if (const SelectionSummary& s = selection(); s.singleFormat) {
    result = get(document_.format(s.format));  // the common one-character selection
  } else {
    Value value{};
    if (document_.uniformFormat(selStart_, selLength_, get, value)) result = value;
  }
  return result;
}

// Returns true only when characters in the document changed. At a caret it returns false, even
// though the empty or pending format has been edited.
bool HeadlessRichTextBox::editCharFormat(const richtext::FormatEdit& edit) {
  if (selLength_ > 0) {
    // The history hears of the edit before the document changes, then either didEdit or didNotEdit
    // closes the step, so setting bold on bold text is reported as no edit.
    history_.willEdit(
        {selStart_, selLength_, selLength_, {selStart_, selLength_}, userEdit_, 0, true});
    const bool changed = document_.applyEdit(selStart_, selLength_, edit);
    if (changed)
      history_.didEdit({selStart_, selLength_});
    else
      history_.didNotEdit();
    return changed;
  }
  if (document_.length() == 0) {
    const FormatId empty = document_.internFormat(document_.emptyFormat());
    document_.setEmptyFormat(document_.format(document_.editedFormat(empty, edit)));
  } else {
    FormatId from = 0;
    // Successive settings build on each other: bold and then italic at a caret gives a pending
    // format with both. The first one starts from the character beside the caret, without its
    // protection.
    if (pending_) {
      from = *pending_;
    } else {
      from = document_.formatIdAt(selStart_ > 0 ? selStart_ - 1 : 0);
      from = document_.editedFormat(from, FormatEdit::flagSet(FormatKey::kProtected, false));
    }
    pending_ = document_.editedFormat(from, edit);
  }
  return false;
}

namespace {

Variant booleanOrNull(const std::optional<bool>& value) {
  return value ? Variant::boolean(*value) : Variant::null();
}

}  // namespace

Variant HeadlessRichTextBox::SelBold() const {
  return booleanOrNull(readCharAttribute([](const CharFormat& f) { return f.bold; }));
}
void HeadlessRichTextBox::setSelBold(const Variant& value) {
  // Converted before the edit begins, so a value that switchValue rejects leaves the format and
  // the history alone.
  const bool on = switchValue(value);
  editCharFormat(FormatEdit::flagSet(FormatKey::kBold, on));
}

Variant HeadlessRichTextBox::SelItalic() const {
  return booleanOrNull(readCharAttribute([](const CharFormat& f) { return f.italic; }));
}
void HeadlessRichTextBox::setSelItalic(const Variant& value) {
  const bool on = switchValue(value);
  editCharFormat(FormatEdit::flagSet(FormatKey::kItalic, on));
}

Variant HeadlessRichTextBox::SelUnderline() const {
  return booleanOrNull(readCharAttribute([](const CharFormat& f) { return f.underline; }));
}
void HeadlessRichTextBox::setSelUnderline(const Variant& value) {
  const bool on = switchValue(value);
  editCharFormat(FormatEdit::flagSet(FormatKey::kUnderline, on));
}

Variant HeadlessRichTextBox::SelStrikeThru() const {
  return booleanOrNull(readCharAttribute([](const CharFormat& f) { return f.strikeThru; }));
}
void HeadlessRichTextBox::setSelStrikeThru(const Variant& value) {
  const bool on = switchValue(value);
  editCharFormat(FormatEdit::flagSet(FormatKey::kStrikeThru, on));
}

Variant HeadlessRichTextBox::SelProtected() const {
  return booleanOrNull(readCharAttribute([](const CharFormat& f) { return f.protectedText; }));
}
// Undo must neither take back nor bring back protection: a change of it ends the history.
void HeadlessRichTextBox::setSelProtected(const Variant& value) {
  const bool on = switchValue(value);
  // At a caret nothing in the document changes, so the history is kept.
  if (editCharFormat(FormatEdit::flagSet(FormatKey::kProtected, on))) history_.clear();
}

Variant HeadlessRichTextBox::SelFontName() const {
  auto name =
      readCharAttribute([](const CharFormat& f) -> const std::string& { return f.fontName; });
  return name ? Variant(std::move(*name)) : Variant::null();
}
void HeadlessRichTextBox::setSelFontName(const Variant& value) {
  // Filled only when the value is not a string already; a string is used in place without a copy.
  std::string converted;
  if (!value.isString()) converted = value.toText();
  const std::string& name = value.isString() ? value.stringValue() : converted;
  // An empty name is ignored without an error.
  if (name.empty()) return;
  // The table works out once per distinct name whether it is valid.
  const richtext::FontId font = document_.internFont(name);
  if (!document_.fontNameIsValid(font)) richtext::rejectFontNameWithControls();
  editCharFormat(FormatEdit::font(font));
}

Variant HeadlessRichTextBox::SelFontSize() const {
  const auto size = readCharAttribute([](const CharFormat& f) { return f.size; });
  return size ? Variant(*size) : Variant::null();
}
void HeadlessRichTextBox::setSelFontSize(const Variant& value) {
  // When the conversion yields no size, the call changes nothing. setSelColor treats its value the
  // same way.
  if (const auto size = richtext::fontSizeValue(value)) editCharFormat(FormatEdit::size(*size));
}

Variant HeadlessRichTextBox::SelColor() const {
  const auto color = readCharAttribute([](const CharFormat& f) { return f.color; });
  return color ? Variant(*color) : Variant::null();
}
void HeadlessRichTextBox::setSelColor(const Variant& value) {
  if (const auto color = richtext::colorValue(value)) editCharFormat(FormatEdit::color(*color));
}

// --- paragraph formats

template <typename Get>
Variant HeadlessRichTextBox::readParagraphAttribute(Get get) const {
  const int32_t first = selection().firstParagraph;
  const int32_t last = selection().lastParagraph;
  const auto value = get(document_.paragraphFormat(first));
  // One paragraph that differs from the first is enough for Null.
  for (int32_t p = first + 1; p <= last; ++p) {
    if (get(document_.paragraphFormat(p)) != value) return Variant::null();
  }
  // value is declared const, so its type is const bool here; a comparison with plain bool would
  // send the bullet flag to the number branch.
  if constexpr (std::is_same_v<decltype(value), const bool>)
    return Variant::boolean(value);
  else
    return Variant(static_cast<int32_t>(value));
}

template <typename Edit>
void HeadlessRichTextBox::editParagraphFormat(Edit edit) {
  const int32_t first = selection().firstParagraph;
  const int32_t last = selection().lastParagraph;
  bool changes = false;
  // A trial run on copies: if no paragraph would change, the history gets no step. The loop stops
  // at the first one that would.
  for (int32_t p = first; p <= last && !changes; ++p) {
    ParagraphFormat format = document_.paragraphFormat(p);
    edit(format);
    changes = !(format == document_.paragraphFormat(p));
  }
  if (!changes) return;
  // The step holds the paragraphs' text, which carries their formats.
  const int32_t start = document_.paragraphStart(first);
  const int32_t end =
      last + 1 < document_.paragraphCount() ? document_.paragraphEnd(last) - 1 : document_.length();
  history_.willEdit({start, end - start, end - start, {selStart_, selLength_}, userEdit_, 0, true});
  // edit runs a second time on paragraphs the trial has seen, so it must give the same result each
  // time, as assigning a fixed value does.
  for (int32_t p = first; p <= last; ++p) {
    ParagraphFormat format = document_.paragraphFormat(p);
    edit(format);
    document_.setParagraphFormat(p, format);
  }
  history_.didEdit({selStart_, selLength_});
}

Variant HeadlessRichTextBox::SelAlignment() const {
  return readParagraphAttribute([](const ParagraphFormat& f) { return f.alignment; });
}
void HeadlessRichTextBox::setSelAlignment(const Variant& value) {
  const richtext::Alignment alignment = richtext::alignmentValue(value);
  editParagraphFormat([alignment](ParagraphFormat& f) { f.alignment = alignment; });
}

Variant HeadlessRichTextBox::SelBullet() const {
  return readParagraphAttribute([](const ParagraphFormat& f) { return f.bullet; });
}
void HeadlessRichTextBox::setSelBullet(const Variant& value) {
  const bool on = switchValue(value);
  editParagraphFormat([on](ParagraphFormat& f) { f.bullet = on; });
}

// --- search, files, printing

int32_t HeadlessRichTextBox::Find(std::string_view text, const Variant& start, const Variant& end) {
  // No range to search is reported like a text not found, with -1 and the selection left alone.
  const auto range = richtext::findRange(start, end, document_.length());
  if (!range) return -1;
  // Searched in the document's own units, so the selection length counts characters and not UTF-8
  // bytes: "né" selects 2, not 3.
  const std::u32string needle = richtext::toModelText(text).text;
  const int32_t found = richtext::findText(document_, needle, range->from, range->to);
  if (found >= 0) moveSelection(found, static_cast<int32_t>(needle.size()));
  return found;
}

// The file goes straight into a document of its own, with no formatted copy of it on the way;
// a file that cannot be read leaves the box as it was.
void HeadlessRichTextBox::LoadFile(const std::string& path) {
  richtext::Document loaded;
  richtext::loadRtfFile(mapPath(path), loaded);
  // Comes after the load, so a failed load records nothing, and before the move, which gives away
  // the document whose length it needs.
  recordEdit(0, document_.length(), loaded.length());
  document_.replaceWith(std::move(loaded));
  // The box's content no longer comes from a write that ended in a lone carriage return, so a line
  // feed written next must count.
  loneCrEnd_ = -1;
  pending_.reset();
  contentChanged(0, 0);
}

void HeadlessRichTextBox::setStyledText(const richtext::StyledText& styled) {
  recordEdit(0, document_.length(), richtext::styledLength(styled));
  document_.assign(styled);
  loneCrEnd_ = -1;
  pending_.reset();
  contentChanged(0, 0);
}

// Written straight from the document, as LoadFile reads straight into it.
void HeadlessRichTextBox::SaveFile(const std::string& path) {
  richtext::writeRtfFile(mapPath(path), document_);
}

std::string HeadlessRichTextBox::SelRTF() const {
  richtext::StyledText styled = document_.toStyled(selStart_, selLength_);
  // An empty selection has no characters to carry a format, so the caret's format, pending or not,
  // is put on the paragraph end.
  if (selLength_ == 0) styled.paragraphs.back().endFormat = caretFormat();
  return richtext::writeRtf(styled);
}

richtext::StyledText HeadlessRichTextBox::selectionOrAll() const {
  return selLength_ > 0 ? document_.toStyled(selStart_, selLength_) : document_.toStyled();
}

void HeadlessRichTextBox::SelPrint(int32_t device) {
  // A box made without print devices fails like one asked for an unknown device.
  const PrintDevices::Device* target = printers_ ? printers_->find(device) : nullptr;
  if (!target) throw Error(err::kInvalidCall, "no print device " + std::to_string(device));
  std::string content;
  if (target->format == PrintDevices::Format::Rtf) {
    content = richtext::writeRtf(selectionOrAll());
  } else {
    // As in selectionOrAll, an empty selection prints the whole text. The content is complete
    // before the file is replaced.
    content = selLength_ > 0 ? document_.utf8Text(selStart_, selLength_) : Text();
  }
  richtext::replaceFile(mapPath(target->path), content);
}

// --- the control surface

void HeadlessRichTextBox::setFont(const BoxFont& font) {
  richtext::checkBoxFont(font);
  font_ = font;
  // Only an empty document takes the new font at once; existing text keeps its formats. The other
  // attributes of the empty format stay as they were.
  if (document_.length() == 0) {
    CharFormat format = document_.emptyFormat();
    format.fontName = font.name;
    format.size = font.size;
    document_.setEmptyFormat(format);
  }
}

void HeadlessRichTextBox::Move(float left, float top, float width, float height) {
  richtext::checkPlace(left, top, width, height);
  place_ = Place{left, top, width, height};
}

void HeadlessRichTextBox::SetFocus() {
  // While focusFails_ is set the call raises the error and focused_ keeps its value.
  if (focusFails_) throw Error(err::kInvalidCall, "the rich text box cannot take the focus");
  focused_ = true;
}

// --- user drivers

void HeadlessRichTextBox::type(char32_t character) {
  richtext::typeCharacter(*this, character);
}

void HeadlessRichTextBox::pressControlKey(char32_t letter, bool shift) {
  richtext::pressControlKey(*this, letter, shift);
}

void HeadlessRichTextBox::typeText(std::string_view text) {
  // next moves i past the character it decodes, so the loop has no step of its own; "né" makes two
  // calls of type().
  for (size_t i = 0; i < text.size();) type(utf8::next(text, i));
}

void HeadlessRichTextBox::deleteForward() {
  richtext::deleteForward(*this);
}

void HeadlessRichTextBox::paste(std::string_view text) {
  richtext::pasteText(*this, text);
}

void HeadlessRichTextBox::userInsert(richtext::ModelText text, bool startsWithLoneLf) {
  // The user's input into protected text is dropped silently, where setSelText raises an error for
  // a program's write.
  if (rangeIsProtected(selStart_, selLength_)) return;
  replaceSelection(TextWrite{std::move(text), startsWithLoneLf});
}

// The range is the caller's and need not be the selection. The caret ends at its start, and a
// range that holds protected text is left whole.
void HeadlessRichTextBox::eraseRange(int32_t start, int32_t length) {
  if (rangeIsProtected(start, length)) return;
  recordEdit(start, length, 0);
  document_.erase(start, length);
  loneCrEnd_ = -1;
  pending_.reset();
  contentChanged(start, 0);
}

void HeadlessRichTextBox::select(int32_t start, int32_t length) {
  const int32_t total = document_.length();
  // Values out of range are fitted rather than rejected, unlike in setSelStart: in a text of 10,
  // (8, 5) selects 2 characters from 8, and (-3, 4) selects 4 from 0.
  start = std::clamp(start, 0, total);
  // Told even when the selection turns out the same, since moveSelection would then return without
  // telling the history anything.
  history_.userActed();
  moveSelection(start, std::clamp(length, 0, total - start));
}

void HeadlessRichTextBox::click() {
  // The mouse drivers pass straight to the listener and do nothing without one. There is no check
  // for being shown, as the box has no visibility of its own.
  if (listener_) listener_->Click();
}

void HeadlessRichTextBox::mouseDown(int16_t button, int16_t shift, float x, float y) {
  if (listener_) listener_->MouseDown(button, shift, x, y);
}

void HeadlessRichTextBox::mouseMove(int16_t button, int16_t shift, float x, float y) {
  if (listener_) listener_->MouseMove(button, shift, x, y);
}

void HeadlessRichTextBox::mouseUp(int16_t button, int16_t shift, float x, float y) {
  if (listener_) listener_->MouseUp(button, shift, x, y);
}

}  // namespace corvane::headless

// The Qt box's character and paragraph formats: the insertion format, protection checks, and
// the reads and writes of the selection's attributes. A read walks the selection run by run
// through the read cache; a write edits the document's formats over the selection, or becomes
// the pending insertion format when the selection is empty.
#include <algorithm>
#include <utility>

#include "core/error.h"
#include "platform/qt/qt_document_conversion.h"
#include "platform/qt/qt_rich_text_box.h"
#include "richtext/box_values.h"
#include "richtext/format_limits.h"

namespace corvane::qt {

using richtext::CharFormat;
using richtext::ParagraphFormat;
using richtext::switchValue;

// --- format writes that reach text still waiting to be appended

template <typename Edit>
bool QtRichTextBox::editAppendedFormat(Edit& edit) {
  const int32_t lastRun = appendStart();
  if (appended_.text.empty() || selStart_ < lastRun || selStart_ + selLength_ != TextLength())
    return false;
  if (!edit.differs(appended_.format)) return true;  // nothing changes
  CharFormat edited = appended_.format;
  edit(edited);
  // The selection's characters take the new format; the appended text before them stays a run
  // of the old one.
  const auto before = static_cast<size_t>(selStart_ - lastRun);
  if (before > 0) {
    AppendedText rest{appended_.text.substr(before), edited};
    appended_.text.resize(before);
    closeAppendedRun();
    appended_ = std::move(rest);
  } else {
    appended_.format = std::move(edited);
  }
  return true;
}

template <typename Edit>
bool QtRichTextBox::editPendingFormat(Edit& edit) {
  if (selLength_ != 1 || selStart_ >= documentLength()) return false;
  const int from = toUtf16(selStart_);
  const int to = toUtf16(selStart_ + 1);
  // The two halves of a pair could lie in two runs after an edit in the widget.
  if (to != from + 1 && !pendingFormats_.find(from)) return false;
  const CharFormat& current = formatAtUtf16(from);
  if (!edit.differs(current)) return true;  // nothing changes
  CharFormat edited = current;
  edit(edited);
  if (!pendingFormats_.record(from, to, edited)) {
    settleFormats();
    pendingFormats_.record(from, to, edited);
  }
  scheduleWidgetSync();  // the widget shows the document: settled on the loop's next turn
  return true;
}

template <typename Edit>
bool QtRichTextBox::appendedParagraphsUnchanged(Edit& edit) const {
  if ((appended_.text.empty() && earlier_.empty()) || selStart_ < documentLength()) return false;
  if (!lastParagraph_) lastParagraph_ = paragraphFormatOf(document_->lastBlock());
  const ParagraphFormat last = *lastParagraph_;
  ParagraphFormat edited = last;
  edit(edited);
  return edited == last;
}

// --- formats

size_t QtRichTextBox::FormatHash::operator()(const CharFormat& f) const {
  size_t h = std::hash<std::string>{}(f.fontName);
  h = h * 31 + std::hash<float>{}(f.size);
  h = h * 31 + static_cast<size_t>(f.color);
  return h * 32 + (f.bold << 0 | f.italic << 1 | f.underline << 2 | f.strikeThru << 3 |
                   f.protectedText << 4);
}

const QTextCharFormat& QtRichTextBox::qtFormat(const CharFormat& format) const {
  // A document uses few formats; a flood of distinct ones starts the cache afresh.
  constexpr size_t kKeptFormats = 4096;
  if (const auto found = qtFormats_.find(format); found != qtFormats_.end()) return found->second;
  if (qtFormats_.size() >= kKeptFormats) qtFormats_.clear();
  return qtFormats_.emplace(format, toQtFormat(format)).first->second;
}

const CharFormat& QtRichTextBox::caretFormat() const {
  if (pending_) return *pending_;
  if (TextLength() == 0) return emptyFormat_;
  return formatAt(selStart_ > 0 ? selStart_ - 1 : 0);
}

CharFormat QtRichTextBox::insertionFormat() const {
  if (pending_) return *pending_;
  if (TextLength() == 0) return emptyFormat_;
  CharFormat format = selLength_ > 0 ? formatAt(selStart_) : caretFormat();
  format.protectedText = false;
  return format;
}

bool QtRichTextBox::rangeIsProtected(int32_t start, int32_t length) const {
  if (length > 0) {
    settleFormats();  // the document's runs, read run by run
    const int from = toUtf16(start);
    const int to = toUtf16(start + length);
    for (int u = from; u < to; u = cache_.runEnd) {
      if (formatAtUtf16(u).protectedText) return true;
    }
    return false;
  }
  // An insertion point between two protected characters lies inside protected text.
  return start > 0 && start < TextLength() && formatAt(start - 1).protectedText &&
         formatAt(start).protectedText;
}

template <typename Get>
auto QtRichTextBox::readCharAttribute(Get get) const {
  using Value = std::decay_t<decltype(get(std::declval<const CharFormat&>()))>;
  std::optional<Value> result;
  if (selLength_ == 0) {
    result = get(caretFormat());
    return result;
  }
  if (selLength_ == 1 && selStart_ >= appendStart()) {
    result = get(appended_.format);
    return result;
  }
  if (selLength_ == 1) {
    // One character: a pending format, or one run unless it is a pair split over two.
    const int at = toUtf16(selStart_);
    if (pendingFormats_.find(at) || toUtf16(selStart_ + 1) == at + 1) {
      result = get(formatAtUtf16(at));
      return result;
    }
  }
  settleFormats();  // the document's runs, read run by run
  const int from = toUtf16(selStart_);
  const int to = toUtf16(selStart_ + selLength_);
  Value value = get(formatAtUtf16(from));
  for (int u = cache_.runEnd; u < to; u = cache_.runEnd) {
    if (!(get(formatAtUtf16(u)) == value)) return result;
  }
  result = std::move(value);
  return result;
}

// `edit` is a FieldEdit: it changes a format and returns whether it changed anything.
template <typename Edit>
void QtRichTextBox::editCharFormat(Edit edit) {
  if (selLength_ == 0) {
    if (TextLength() == 0) {
      edit(emptyFormat_);
    } else {
      if (!pending_) {
        pending_ = caretFormat();
        pending_->protectedText = false;
      }
      edit(*pending_);
    }
    return;
  }
  const FormatEditRecord record(*this);
  if (editAppendedFormat(edit) || editPendingFormat(edit)) return;
  settleFormats();  // the document's runs, read run by run
  // Read every run first: a change splits fragments under the read cache.
  struct Change {
    int from, to;
    CharFormat format;
  };
  std::vector<Change> changes;
  const int from = toUtf16(selStart_);
  const int to = toUtf16(selStart_ + selLength_);
  for (int u = from; u < to;) {
    const CharFormat& current = formatAtUtf16(u);
    const int runEnd = std::min(cache_.runEnd, to);
    CharFormat edited = current;
    edit(edited);
    if (!(edited == current)) {
      if (!changes.empty() && changes.back().to == u && changes.back().format == edited)
        changes.back().to = runEnd;
      else
        changes.push_back(Change{u, runEnd, std::move(edited)});
    }
    u = runEnd;
  }
  if (changes.empty()) return;
  beginProgramEdit();
  formatsOnly_ = true;
  for (const Change& change : changes) {
    selectUtf16(change.from, change.to);
    cursor_.setCharFormat(toQtFormat(change.format));
  }
  endProgramEdit();
  formatsOnly_ = false;
}

namespace {

Variant booleanOrNull(const std::optional<bool>& value) {
  return value ? Variant::boolean(*value) : Variant::null();
}

}  // namespace

Variant QtRichTextBox::SelBold() const {
  return booleanOrNull(readCharAttribute([](const CharFormat& f) { return f.bold; }));
}
void QtRichTextBox::setSelBold(const Variant& value) {
  const bool on = switchValue(value);
  editCharFormat(FieldEdit<bool>{&CharFormat::bold, on});
}

Variant QtRichTextBox::SelItalic() const {
  return booleanOrNull(readCharAttribute([](const CharFormat& f) { return f.italic; }));
}
void QtRichTextBox::setSelItalic(const Variant& value) {
  const bool on = switchValue(value);
  editCharFormat(FieldEdit<bool>{&CharFormat::italic, on});
}

Variant QtRichTextBox::SelUnderline() const {
  return booleanOrNull(readCharAttribute([](const CharFormat& f) { return f.underline; }));
}
void QtRichTextBox::setSelUnderline(const Variant& value) {
  const bool on = switchValue(value);
  editCharFormat(FieldEdit<bool>{&CharFormat::underline, on});
}

Variant QtRichTextBox::SelStrikeThru() const {
  return booleanOrNull(readCharAttribute([](const CharFormat& f) { return f.strikeThru; }));
}
void QtRichTextBox::setSelStrikeThru(const Variant& value) {
  const bool on = switchValue(value);
  editCharFormat(FieldEdit<bool>{&CharFormat::strikeThru, on});
}

Variant QtRichTextBox::SelProtected() const {
  return booleanOrNull(readCharAttribute([](const CharFormat& f) { return f.protectedText; }));
}
// Undo must neither take back nor bring back protection: a change of it ends the history.
void QtRichTextBox::setSelProtected(const Variant& value) {
  const bool on = switchValue(value);
  const bool unchanged = selLength_ == 0 || SelProtected() == Variant::boolean(on);
  editCharFormat(FieldEdit<bool>{&CharFormat::protectedText, on});
  if (!unchanged) history_.clear();
}

Variant QtRichTextBox::SelFontName() const {
  auto name =
      readCharAttribute([](const CharFormat& f) -> const std::string& { return f.fontName; });
  return name ? Variant(std::move(*name)) : Variant::null();
}
void QtRichTextBox::setSelFontName(const Variant& value) {
  const std::string name = value.toText();
  if (name.empty()) return;
  checkFontName(name);
  editCharFormat(FieldEdit<std::string>{&CharFormat::fontName, name});
}

void QtRichTextBox::checkFontName(const std::string& name) {
  if (name == checkedFontName_) return;
  if (!richtext::isValidFontName(name)) richtext::rejectFontNameWithControls();
  checkedFontName_ = name;
}

Variant QtRichTextBox::SelFontSize() const {
  const auto size = readCharAttribute([](const CharFormat& f) { return f.size; });
  return size ? Variant(*size) : Variant::null();
}
void QtRichTextBox::setSelFontSize(const Variant& value) {
  const auto size = richtext::fontSizeValue(value);
  if (size) editCharFormat(FieldEdit<float>{&CharFormat::size, *size});
}

Variant QtRichTextBox::SelColor() const {
  const auto color = readCharAttribute([](const CharFormat& f) { return f.color; });
  return color ? Variant(*color) : Variant::null();
}
void QtRichTextBox::setSelColor(const Variant& value) {
  const auto color = richtext::colorValue(value);
  if (color) editCharFormat(FieldEdit<int32_t>{&CharFormat::color, *color});
}

// --- paragraph formats

template <typename Get>
Variant QtRichTextBox::readParagraphAttribute(Get get) const {
  // The last position first: reaching into appended text writes it, which the cache must see.
  const int last = selLength_ > 1 ? toUtf16(selStart_ + selLength_ - 1) : 0;
  const auto value = get(paragraphFormatAt(selStart_));
  if (selLength_ > 1) {
    for (QTextBlock block = cache_.block.next(); block.isValid() && block.position() <= last;
         block = block.next()) {
      if (get(paragraphFormatOf(block)) != value) return Variant::null();
    }
  }
  if constexpr (std::is_same_v<decltype(value), const bool>)
    return Variant::boolean(value);
  else
    return Variant(static_cast<int32_t>(value));
}

template <typename Edit>
void QtRichTextBox::editParagraphFormat(Edit edit) {
  if (appendedParagraphsUnchanged(edit)) return;
  const int first = toUtf16(selStart_);
  const int last = selLength_ > 0 ? toUtf16(selStart_ + selLength_ - 1) : first;
  std::vector<std::pair<QTextBlock, ParagraphFormat>> changes;
  for (QTextBlock block = document_->findBlock(first); block.isValid(); block = block.next()) {
    ParagraphFormat format = paragraphFormatOf(block);
    edit(format);
    if (!(format == paragraphFormatOf(block))) changes.emplace_back(block, format);
    if (block.position() + block.length() > last) break;
  }
  if (changes.empty()) return;
  const FormatEditRecord record(*this, changes.front().first, changes.back().first);
  beginProgramEdit();
  formatsOnly_ = true;
  for (const auto& [block, format] : changes) applyParagraphFormat(block, format);
  endProgramEdit();
  formatsOnly_ = false;
}

Variant QtRichTextBox::SelAlignment() const {
  return readParagraphAttribute([](const ParagraphFormat& f) { return f.alignment; });
}
void QtRichTextBox::setSelAlignment(const Variant& value) {
  const richtext::Alignment alignment = richtext::alignmentValue(value);
  editParagraphFormat([alignment](ParagraphFormat& f) { f.alignment = alignment; });
}

Variant QtRichTextBox::SelBullet() const {
  return readParagraphAttribute([](const ParagraphFormat& f) { return f.bullet; });
}
void QtRichTextBox::setSelBullet(const Variant& value) {
  const bool on = switchValue(value);
  editParagraphFormat([on](ParagraphFormat& f) { f.bullet = on; });
}

}  // namespace corvane::qt

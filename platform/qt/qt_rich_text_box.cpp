// The Qt box's content and selection; its formats are in qt_rich_text_box_formats.cpp. The box
// keeps the selection, the pending insertion format and the lone-CR state itself, exactly as the
// headless box does, and uses the QTextDocument as the store of text and formats; reads go
// through a cache of the block and fragment last looked at, so a left-to-right walk costs O(1)
// per position.
#include "platform/qt/qt_rich_text_box.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/utf8.h"
#include "platform/qt/qt_document_conversion.h"
#include "platform/qt/qt_rich_text_box_editor.h"
#include "richtext/box_values.h"
#include "richtext/text_search.h"

namespace corvane::qt {

using richtext::CharFormat;
using richtext::kLineEnd;
using richtext::ParagraphFormat;

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr int kCopiedBlockLimit = 4096;  // UTF-16 units
// Reads of a long block, one character each, after which its text is copied after all: a walk
// reads every character while the block stays as it is.
constexpr int kReadsBeforeLongCopy = 64;
// Characters of a text write beyond which the write pauses the layout of a shown box.
constexpr int32_t kLongText = 4096;
// Pending format runs beyond which their edit pauses the layout of a shown box.
constexpr size_t kRunsBeforeLayoutPause = 64;

}  // namespace

QtRichTextBox::QtRichTextBox(QWidget* parent)
    : context_(std::make_unique<QObject>()), ownedDocument_(std::make_unique<QTextDocument>()) {
  document_ = ownedDocument_.get();
  document_->setUndoRedoEnabled(false);
  QFont font;
  font.setFamilies({QString::fromStdString(font_.name)});
  font.setPointSizeF(font_.size);
  document_->setDefaultFont(font);
  emptyFormat_.fontName = font_.name;
  emptyFormat_.size = font_.size;
  edit_ = new BoxEditor(*this, parent);
  edit_->setDocument(document_);
  edit_->setUndoRedoEnabled(false);
  suspendLayout();  // until the widget is shown
  cursor_ = QTextCursor(document_);
  cursor_.setBlockCharFormat(toQtFormat(emptyFormat_));
  positions_.rebuild(*document_);

  QObject* context = context_.get();
  QObject::connect(
      document_, &QTextDocument::contentsChange, context,
      [this](int from, int removed, int added) { onContentsChange(from, removed, added); });
  QObject::connect(document_, &QTextDocument::contentsChanged, context,
                   [this] { onDocumentChanged(); });
  QObject::connect(edit_, &QTextEdit::cursorPositionChanged, context,
                   [this] { onWidgetSelectionMoved(); });
  QObject::connect(edit_, &QTextEdit::selectionChanged, context,
                   [this] { onWidgetSelectionMoved(); });
}

QtRichTextBox::~QtRichTextBox() {
  context_.reset();  // no more notifications from the document or the widget
  delete edit_.data();
}

// Whoever reads the widget's document finds the appended text in it.
QTextEdit* QtRichTextBox::widget() const {
  settle();
  settleFormats();
  return edit_.data();
}

// --- reads

const CharFormat& QtRichTextBox::formatOfIndex(int index, const QTextCharFormat& format) const {
  if (static_cast<size_t>(index) >= formats_.size()) formats_.resize(index + 1);
  auto& slot = formats_[static_cast<size_t>(index)];
  if (!slot || !(slot->format == format))
    slot = CachedFormat{format, toCharFormat(format, document_->defaultFont())};
  return slot->ours;
}

void QtRichTextBox::cacheBlock(int utf16) const {
  ReadCache& c = cache_;
  if (c.valid && utf16 >= c.blockStart && utf16 <= c.lineEnd) return;
  const QTextBlock block =
      c.valid && utf16 == c.lineEnd + 1 ? c.block.next() : document_->findBlock(utf16);
  c.valid = true;
  c.block = block;
  c.blockStart = block.position();
  c.lineEnd = c.blockStart + block.length() - 1;
  c.paragraph = paragraphFormatOf(block);
  // Short blocks are read from a copy of their text; long ones (a whole file on one line)
  // character by character, so that a change does not cost a copy of the block.
  c.blockText = block.length() <= kCopiedBlockLimit ? block.text() : QString();
  c.textCopied = block.length() <= kCopiedBlockLimit;
  c.uncopiedReads = 0;
  c.fragment = block.begin();
  c.runStart = c.runEnd = c.blockStart;
  c.formatIndex = -2;
}

const CharFormat& QtRichTextBox::formatAtUtf16(int utf16) const {
  if (const CharFormat* pending = pendingFormats_.find(utf16)) {
    cacheBlock(utf16);
    return *pending;
  }
  return documentFormatAtUtf16(utf16);
}

const CharFormat& QtRichTextBox::documentFormatAtUtf16(int utf16) const {
  cacheBlock(utf16);
  ReadCache& c = cache_;
  if (c.formatIndex != -2 && utf16 >= c.runStart && utf16 < c.runEnd)
    return formats_[static_cast<size_t>(c.formatIndex)]->ours;  // checked when the run was read
  if (utf16 == c.lineEnd) {
    // A block separator carries the format the next block reports as its own.
    const QTextBlock next = c.block.next();
    if (!next.isValid()) return emptyFormat_;
    c.runStart = utf16;
    c.runEnd = utf16 + 1;
    c.formatIndex = next.charFormatIndex();
    c.format = next.charFormat();
    return formatOfIndex(c.formatIndex, c.format);
  }
  // Fragments are found by adding up their lengths: a fragment's position() costs a walk up the
  // document's fragment tree, its length() does not.
  const bool continues = c.formatIndex != -2 && utf16 >= c.runEnd && !c.fragment.atEnd();
  int start;
  if (continues) {
    // A walk to the right: the next fragments.
    start = c.runEnd;
    for (++c.fragment; !c.fragment.atEnd(); ++c.fragment) {
      const int length = c.fragment.fragment().length();
      if (start + length > utf16) break;
      start += length;
    }
  } else if (utf16 - c.blockStart <= c.lineEnd - utf16) {
    start = c.blockStart;
    for (c.fragment = c.block.begin(); !c.fragment.atEnd(); ++c.fragment) {
      const int length = c.fragment.fragment().length();
      if (start + length > utf16) break;
      start += length;
    }
  } else {
    // Nearer the end of the block (text appended at the end): from the last fragment back.
    // Stepping back moves by one of the document's pieces, while a fragment reaches over the
    // following pieces of its format: only position() tells where one begins.
    c.fragment = c.block.end();
    do {
      --c.fragment;
    } while (c.fragment != c.block.begin() && c.fragment.fragment().position() > utf16);
    start = c.fragment.fragment().position();
  }
  const QTextFragment fragment = c.fragment.fragment();
  c.runStart = start;
  c.runEnd = start + fragment.length();
  c.formatIndex = fragment.charFormatIndex();
  c.format = fragment.charFormat();
  return formatOfIndex(c.formatIndex, c.format);
}

// The format of the character at a position, clipped to the text; the empty-box format in an
// empty box.
const CharFormat& QtRichTextBox::formatAt(int32_t position) const {
  const int32_t length = TextLength();
  if (length == 0) return emptyFormat_;
  const int32_t clamped = std::clamp(position, 0, length - 1);
  if (clamped >= appendStart()) return appended_.format;
  if (clamped >= documentLength()) settle();
  return formatAtUtf16(toUtf16(clamped));
}

ParagraphFormat QtRichTextBox::paragraphFormatAt(int32_t position) const {
  cacheBlock(toUtf16(std::clamp(position, 0, TextLength())));
  return cache_.paragraph;
}

int32_t QtRichTextBox::TextLength() const {
  return appendStart() + static_cast<int32_t>(appended_.text.size());
}

char32_t QtRichTextBox::CharAt(int32_t position) const {
  if (position < 0 || position >= TextLength()) return 0;
  const int32_t lastRun = appendStart();
  if (position >= lastRun) return appended_.text[static_cast<size_t>(position - lastRun)];
  if (position >= documentLength()) settle();  // in an earlier appended run
  const int utf16 = toUtf16(position);
  const QChar unit = unitAt(utf16);
  if (unit == QChar(kParagraphSeparator)) return kLineEnd;
  if (unit.isHighSurrogate()) {
    const QChar low = unitAt(utf16 + 1);
    if (low.isLowSurrogate()) return QChar::surrogateToUcs4(unit, low);
  }
  return unit.unicode();
}

QChar QtRichTextBox::unitAt(int utf16) const {
  cacheBlock(utf16);
  ReadCache& c = cache_;
  if (utf16 == c.lineEnd) return QChar(kParagraphSeparator);
  if (!c.textCopied && ++c.uncopiedReads > kReadsBeforeLongCopy) {
    c.blockText = c.block.text();
    c.textCopied = true;
  }
  if (c.textCopied) return c.blockText[utf16 - c.blockStart];
  return document_->characterAt(utf16);
}

std::u32string QtRichTextBox::textRange(int32_t start, int32_t length) const {
  const int from = toUtf16(start);
  const int to = toUtf16(start + length);
  std::u32string out;
  out.reserve(static_cast<size_t>(length));
  for (QTextBlock block = document_->findBlock(from); block.isValid() && block.position() < to;
       block = block.next()) {
    const int base = block.position();
    const QString text = block.text();
    const int begin = std::max(from - base, 0);
    const int end = std::min(to - base, static_cast<int>(text.size()));
    if (end > begin) {
      const QList<uint> points = text.mid(begin, end - begin).toUcs4();
      out.append(points.begin(), points.end());
    }
    if (base + block.length() - 1 < to && block.next().isValid()) out += kLineEnd;
  }
  return out;
}

std::string QtRichTextBox::Text() const {
  return utf8::encode(textRange(0, TextLength()));
}

void QtRichTextBox::setText(std::string_view text) {
  const richtext::ModelText model = richtext::toModelText(text);
  CharFormat format = formatAt(0);
  format.protectedText = false;
  const ParagraphFormat paragraph = paragraphFormatAt(0);
  recordEdit(0, TextLength(), static_cast<int32_t>(model.text.size()));
  dropAppended();  // replaced with the rest
  pendingFormats_.clear();
  // A long text is laid out once, on the event loop's next turn, not once for the old text's
  // removal and once for the new text (a paint pass follows, which formats it all again).
  if (documentLength() > kLongText || static_cast<int32_t>(model.text.size()) > kLongText) {
    suspendLayout();
    scheduleWidgetSync();
  }
  beginProgramEdit();
  cursor_.select(QTextCursor::Document);
  cursor_.removeSelectedText();
  applyParagraphFormat(document_->begin(), paragraph);
  const QTextCharFormat qtFormat = toQtFormat(format);
  cursor_.setBlockCharFormat(qtFormat);
  if (!model.text.empty()) cursor_.insertText(toDocumentText(model.text), qtFormat);
  endProgramEdit();
  emptyFormat_ = format;
  loneCrEnd_ = model.endsWithLoneCr ? TextLength() : -1;
  pending_.reset();
  contentChanged(0, 0);
}

// --- selection

void QtRichTextBox::setSelStart(int32_t start) {
  richtext::checkSelStart(start);
  moveSelection(std::min(start, TextLength()), 0);
}

void QtRichTextBox::setSelLength(int32_t length) {
  richtext::checkSelLength(length);
  moveSelection(selStart_, std::min(length, TextLength() - selStart_));
}

std::string QtRichTextBox::SelText() const {
  if (selLength_ == 0) return {};
  if (selLength_ == 1) {
    // A selected line end alone reads as no text: the export writes a line break for it.
    const char32_t c = CharAt(selStart_);
    if (c == kLineEnd) return {};
    std::string out;
    utf8::append(out, c);
    return out;
  }
  return utf8::encode(textRange(selStart_, selLength_));
}

void QtRichTextBox::setSelText(std::string_view text) {
  if (rangeIsProtected(selStart_, selLength_))
    throw Error(err::kPermissionDenied, "the selection holds protected text");
  replaceSelection(TextWrite{richtext::toModelText(text), !text.empty() && text[0] == '\n'});
}

void QtRichTextBox::moveSelection(int32_t start, int32_t length) {
  if (start == selStart_ && length == selLength_) return;
  selStart_ = start;
  selLength_ = length;
  pending_.reset();
  history_.selectionMoved();
  ++movesThisTurn_;
  scheduleWidgetSync();
  if (listener_) listener_->SelChange();
}

void QtRichTextBox::contentChanged(int32_t start, int32_t length) {
  const bool moved = start != selStart_ || length != selLength_;
  selStart_ = start;
  selLength_ = length;
  history_.didEdit({start, length});
  scheduleWidgetSync();
  if (listener_) listener_->Change();
  if (moved && listener_) listener_->SelChange();
}

bool QtRichTextBox::replaceSelection(TextWrite write) {
  std::u32string& text = write.model.text;
  const bool continuesLoneCr = selLength_ == 0 && loneCrEnd_ >= 0 && selStart_ == loneCrEnd_ &&
                               CharAt(selStart_ - 1) == kLineEnd;
  if (continuesLoneCr && write.startsWithLoneLf) text.erase(0, 1);
  if (text.empty() && selLength_ == 0) {
    if (continuesLoneCr && write.startsWithLoneLf) loneCrEnd_ = -1;
    return false;
  }
  const CharFormat format = insertionFormat();
  const int32_t start = selStart_;
  replaceRange(start, selLength_, text, format);
  const int32_t caret = start + static_cast<int32_t>(text.size());
  loneCrEnd_ = write.model.endsWithLoneCr ? caret : -1;
  pending_.reset();
  contentChanged(caret, 0);
  return true;
}

void QtRichTextBox::replaceRange(int32_t start, int32_t length, const std::u32string& text,
                                 const CharFormat& format) {
  recordEdit(start, length, static_cast<int32_t>(text.size()), text.size() == 1 ? text[0] : 0);
  if (length == 0 && start == TextLength() && append(text, format)) return;
  settle();
  beginProgramEdit();
  if (length > 0) {
    if (start == 0 && length == TextLength()) emptyFormat_ = formatAt(0);
    const int from = toUtf16(start);
    const int to = toUtf16(start + length);
    const QTextBlock first = document_->findBlock(from);
    const QTextBlock last = document_->findBlock(to);
    // Paragraphs joined by the removal keep the first one's format, or the last one's when
    // the first lost all its text.
    const bool firstEmptied = from == first.position() && last != first;
    const ParagraphFormat kept = firstEmptied ? paragraphFormatOf(last) : ParagraphFormat{};
    selectUtf16(from, to);
    cursor_.removeSelectedText();
    if (firstEmptied) applyParagraphFormat(document_->findBlock(from), kept);
  }
  if (!text.empty()) {
    cursor_.setPosition(toUtf16(start));
    cursor_.insertText(toDocumentText(text), qtFormat(format));
  }
  endProgramEdit();
}

void QtRichTextBox::selectUtf16(int32_t from, int32_t to) {
  cursor_.setPosition(from);
  cursor_.setPosition(to, QTextCursor::KeepAnchor);
}

// --- text appended at the end

void QtRichTextBox::settle() const {
  if (appended_.text.empty() && earlier_.empty()) return;
  auto& self = const_cast<QtRichTextBox&>(*this);  // the content stays what it reads as
  std::vector<AppendedText> runs = std::exchange(self.earlier_, {});
  if (!appended_.text.empty()) runs.push_back(std::exchange(self.appended_, AppendedText{}));
  self.earlierLength_ = 0;
  std::vector<QString> texts;
  texts.reserve(runs.size());
  QString all;  // what the edit inserts, for the positions' pairs
  for (const AppendedText& run : runs) {
    texts.push_back(toDocumentText(run.text));
    all += texts.back();
  }
  self.beginProgramEdit();
  // setPosition, unlike movePosition, works out no layout inside an edit block.
  self.cursor_.setPosition(document_->characterCount() - 1);
  for (size_t i = 0; i < runs.size(); ++i)
    self.cursor_.insertText(texts[i], qtFormat(runs[i].format));
  self.inserting_ = &all;
  self.endProgramEdit();
  self.inserting_ = nullptr;
}

void QtRichTextBox::settleFormats() const {
  if (pendingFormats_.empty()) return;
  auto& self = const_cast<QtRichTextBox&>(*this);  // the content stays what it reads as
  const PendingFormats pending = std::exchange(self.pendingFormats_, PendingFormats{});
  std::vector<QTextCharFormat> formats;
  formats.reserve(pending.formats().size());
  for (const CharFormat& format : pending.formats()) formats.push_back(toQtFormat(format));
  const bool formatsOnly = formatsOnly_;
  // Every run's edit drops the layout of its paragraph, which costs a pass over the paragraph's
  // lines while it is laid out: many runs wait for the layout's next turn instead.
  if (pending.runs().size() > kRunsBeforeLayoutPause) {
    self.suspendLayout();
    self.scheduleWidgetSync();  // which lays out again
  }
  self.beginProgramEdit();
  self.formatsOnly_ = true;
  for (const PendingFormats::Run& run : pending.runs()) {
    self.selectUtf16(run.from, run.to);
    self.cursor_.setCharFormat(formats[run.format]);
  }
  self.endProgramEdit();
  self.formatsOnly_ = formatsOnly;
}

bool QtRichTextBox::append(const std::u32string& text, const CharFormat& format) {
  if (text.empty()) return false;
  if (!appended_.text.empty() && !(appended_.format == format)) closeAppendedRun();
  if (appended_.text.empty()) appended_.format = format;
  appended_.text.reserve(appended_.text.size() + text.size());
  for (const char32_t c : text) appended_.text += toDocumentCharacter(c);
  // The widget shows the document: it gets the text on the next turn of the event loop.
  scheduleWidgetSync();
  return true;
}

void QtRichTextBox::closeAppendedRun() {
  if (appended_.text.empty()) return;
  // Runs waiting beyond this go into the document: their edit then costs little per run.
  constexpr size_t kWaitingRuns = 4096;
  if (earlier_.size() >= kWaitingRuns) settle();
  earlierLength_ += static_cast<int32_t>(appended_.text.size());
  earlier_.push_back(std::exchange(appended_, AppendedText{}));
}

void QtRichTextBox::dropAppended() {
  appended_ = AppendedText{};
  earlier_.clear();
  earlierLength_ = 0;
}

// --- search

int32_t QtRichTextBox::Find(std::string_view text, const Variant& start, const Variant& end) {
  const auto range = richtext::findRange(start, end, TextLength());
  if (!range) return -1;
  const std::u32string needle = richtext::toModelText(text).text;
  const auto size = static_cast<int32_t>(needle.size());
  if (size == 0 || range->to - range->from < size) return -1;
  const int32_t hit = richtext::findText(textRange(range->from, range->to - range->from), needle);
  if (hit < 0) return -1;
  const int32_t found = range->from + hit;
  revealPending_ = true;  // the user looks for it
  moveSelection(found, size);
  return found;
}

// --- the control surface

void QtRichTextBox::setFont(const BoxFont& font) {
  richtext::checkBoxFont(font);
  font_ = font;
  if (TextLength() == 0) {
    emptyFormat_.fontName = font.name;
    emptyFormat_.size = font.size;
  }
  QFont defaultFont;
  defaultFont.setFamilies({QString::fromStdString(font.name)});
  defaultFont.setPointSizeF(font.size);
  document_->setDefaultFont(defaultFont);
}

void QtRichTextBox::Move(float left, float top, float width, float height) {
  richtext::checkPlace(left, top, width, height);
  place_ = Place{left, top, width, height};
  constexpr float kTwipsPerPixel = 15;
  if (edit_)
    edit_->setGeometry(static_cast<int>(std::lround(left / kTwipsPerPixel)),
                       static_cast<int>(std::lround(top / kTwipsPerPixel)),
                       static_cast<int>(std::lround(width / kTwipsPerPixel)),
                       static_cast<int>(std::lround(height / kTwipsPerPixel)));
}

void QtRichTextBox::SetFocus() {
  if (!edit_ || !edit_->isEnabled())
    throw Error(err::kInvalidCall, "the rich text box cannot take the focus");
  edit_->setFocus(Qt::OtherFocusReason);
}

}  // namespace corvane::qt

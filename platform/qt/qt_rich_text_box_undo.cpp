// The Qt box's undo history: what the history reads and writes of the document, the
// announcements of changes, Undo and Redo, and the one-step move of dropped text. The history
// itself is the headless box's (richtext::EditHistory), so both boxes take the same steps.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/qt/qt_document_conversion.h"
#include "platform/qt/qt_rich_text_box.h"

namespace corvane::qt {

// --- what the history reads and writes

void QtRichTextBox::eraseContent(int32_t start, int32_t length) {
  if (length > 0) replaceRange(start, length, {}, {});
}

// One program edit: the runs go in one after the other with the box's cursor, a line end as a
// new block in the paragraph's end format, then the blocks take their paragraph formats.
void QtRichTextBox::insertStyledContent(int32_t position, const richtext::StyledText& content) {
  settle();
  const int at = toUtf16(position);
  const int blockStart = document_->findBlock(at).position();
  // A document has few distinct formats: each is converted once.
  std::vector<std::pair<const richtext::CharFormat*, QTextCharFormat>> converted;
  const auto qtFormat = [&converted](const richtext::CharFormat& format) -> const QTextCharFormat& {
    for (auto it = converted.rbegin(); it != converted.rend(); ++it) {
      if (*it->first == format) return it->second;
    }
    if (converted.size() == 16) converted.erase(converted.begin());
    converted.emplace_back(&format, toQtFormat(format));
    return converted.back().second;
  };
  beginProgramEdit();
  cursor_.setPosition(at);
  const size_t count = content.paragraphs.size();
  for (size_t i = 0; i < count; ++i) {
    const richtext::StyledParagraph& paragraph = content.paragraphs[i];
    for (const richtext::StyledRun& run : paragraph.runs)
      cursor_.insertText(toDocumentText(run.text), qtFormat(run.format));
    if (i + 1 < count) cursor_.insertText(QStringLiteral("\n"), qtFormat(paragraph.endFormat));
  }
  endProgramEdit();
  beginProgramEdit();
  formatsOnly_ = true;
  QTextBlock block = document_->findBlock(blockStart);
  for (size_t i = 0; i < count && block.isValid(); ++i, block = block.next()) {
    if (!(paragraphFormatOf(block) == content.paragraphs[i].format))
      applyParagraphFormat(block, content.paragraphs[i].format);
  }
  endProgramEdit();
  formatsOnly_ = false;
}

// --- announcements

void QtRichTextBox::recordEdit(int32_t start, int32_t removed, int32_t inserted,
                               char32_t character) {
  history_.willEdit({start, removed, inserted, {selStart_, selLength_}, userEdit_, character});
}

QtRichTextBox::FormatEditRecord::FormatEditRecord(QtRichTextBox& box) : box(box) {
  box.history_.willEdit({box.selStart_,
                         box.selLength_,
                         box.selLength_,
                         {box.selStart_, box.selLength_},
                         box.userEdit_,
                         0,
                         true});
}

QtRichTextBox::FormatEditRecord::FormatEditRecord(QtRichTextBox& box, const QTextBlock& first,
                                                  const QTextBlock& last)
    : box(box) {
  // The step holds the paragraphs' text, which carries their formats.
  const int32_t start = box.toPosition(first.position());
  const int32_t end = box.toPosition(last.position() + last.length() - 1);
  box.history_.willEdit(
      {start, end - start, end - start, {box.selStart_, box.selLength_}, box.userEdit_, 0, true});
}

// The format edits do not tell whether they changed anything: the history finds out when it
// must.
QtRichTextBox::FormatEditRecord::~FormatEditRecord() {
  box.history_.mayHaveEdited({box.selStart_, box.selLength_});
}

// --- undo and redo

void QtRichTextBox::restoredTo(std::optional<richtext::HistorySelection> selection) {
  if (!selection) return;
  loneCrEnd_ = -1;
  pending_.reset();
  const int32_t total = TextLength();
  const int32_t start = std::clamp(selection->start, 0, total);
  contentChanged(start, std::clamp(selection->length, 0, total - start));
}

void QtRichTextBox::Undo() {
  restoredTo(history_.undo());
}

void QtRichTextBox::Redo() {
  restoredTo(history_.redo());
}

// --- a drop that moves text

void QtRichTextBox::userMove(int32_t start, int32_t length, int32_t target, std::string_view text) {
  if (length <= 0 || (target >= start && target <= start + length)) return;
  if (rangeIsProtected(start, length) || rangeIsProtected(target, 0)) return;
  const UndoGroup step(*this);
  userErase(start, length);
  setSelStart(target > start ? target - length : target);
  userPaste(text);
}

}  // namespace corvane::qt

#pragma once

#include <QPointer>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/rich_text_box.h"
#include "platform/qt/qt_rich_text_box_pending_formats.h"
#include "platform/qt/qt_rich_text_box_positions.h"
#include "richtext/control_keys.h"
#include "richtext/edit_history.h"
#include "richtext/line_ends.h"
#include "richtext/styled_text.h"

namespace corvane::qt {

class BoxEditor;

// The rich text box of the Qt platform, over a QTextEdit. It follows the rules of the headless
// box (positions in code points, one position per line end, the lone-LF absorption, the
// insertion format of an empty selection, protection, error 380 for values out of range,
// notifications for program writes) with the QTextDocument as its store:
//
// - Positions: a line end is a block separator; characters above U+FFFF are one position
//   (two UTF-16 units in the document). U+2029 and Qt's frame marks in written text become
//   U+FFFD, since the document would take them as structure.
// - Formats: runs are the document's fragments; a format carries the font name as written (Qt
//   draws a fallback face where it is not installed), the size with its fraction, the colour,
//   and protection as a custom property. Bullets are disc lists.
// - The selection is the box's own: program writes of SelStart and SelLength only record it,
//   and the widget shows it from the next turn of the event loop without scrolling (Find's
//   match is scrolled into view), so a walk of one-character selections costs no layout. While
//   a walk goes on (many moves between turns) the widget waits for its end. The user's selection
//   changes (mouse, arrow keys) come back through the widget's signals and raise SelChange.
// - Text appended at the end in one format waits likewise and goes into the document in one
//   edit (the import appends one character at a time); any read or write that reaches it, and
//   widget(), write it first.
// - Format writes to a one-character selection (a paint pass makes six per character) wait as
//   well, in PendingFormats, and go into the document in one edit on the event loop's next turn
//   or before anything reads the document's formats other than one character at a time.
// - Typing, Enter, Backspace, Delete, cut, paste and drops go through the box's own editing
//   rules: KeyPress first with its replaceable code, protected text left alone, pasted and
//   dropped text inserted as plain text in the insertion format. A drag of text that holds
//   protected characters copies it, within the box and out of it. QTextDocument's own undo is
//   off (it could bring back or take away protected text behind the box's back): the box keeps
//   its own richtext::EditHistory, as the headless box does (qt_rich_text_box_undo.cpp), with
//   Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and the context menu. The keys' rules are the headless box's
//   too (richtext/typed_keys.h, richtext/control_keys.h), through the box's KeyTarget. A change
//   QTextEdit makes itself (the removal of text dragged out to another program) clears the history.
// - SelPrint writes the selection (everything when nothing is selected) as a PDF file to the
//   path the print target gives for the device handle; an unknown handle is error 5.
// - SetFocus fails with error 5 when the widget is disabled.
class QtRichTextBox : public corvane::RichTextBox,
                      private richtext::HistoryTarget,
                      private richtext::KeyTarget {
 public:
  // Maps a device handle to the PDF file it prints to; nullopt for an unknown handle.
  using PrintTarget = std::function<std::optional<QString>(int32_t device)>;

  explicit QtRichTextBox(QWidget* parent = nullptr);
  ~QtRichTextBox() override;
  QtRichTextBox(const QtRichTextBox&) = delete;
  QtRichTextBox& operator=(const QtRichTextBox&) = delete;

  QTextEdit* widget() const;
  void setPrintTarget(PrintTarget target) { printTarget_ = std::move(target); }

  void setListener(RichTextBoxListener* listener) override { listener_ = listener; }

  std::string Text() const override;
  void setText(std::string_view text) override;
  int32_t TextLength() const override;
  char32_t CharAt(int32_t position) const override;

  int32_t SelStart() const override { return selStart_; }
  void setSelStart(int32_t start) override;
  int32_t SelLength() const override { return selLength_; }
  void setSelLength(int32_t length) override;
  std::string SelText() const override;
  void setSelText(std::string_view text) override;

  Variant SelBold() const override;
  void setSelBold(const Variant& value) override;
  Variant SelItalic() const override;
  void setSelItalic(const Variant& value) override;
  Variant SelUnderline() const override;
  void setSelUnderline(const Variant& value) override;
  Variant SelStrikeThru() const override;
  void setSelStrikeThru(const Variant& value) override;
  Variant SelFontName() const override;
  void setSelFontName(const Variant& value) override;
  Variant SelFontSize() const override;
  void setSelFontSize(const Variant& value) override;
  Variant SelColor() const override;
  void setSelColor(const Variant& value) override;
  Variant SelProtected() const override;
  void setSelProtected(const Variant& value) override;

  Variant SelAlignment() const override;
  void setSelAlignment(const Variant& value) override;
  Variant SelBullet() const override;
  void setSelBullet(const Variant& value) override;
  // The nine reads at once, from the read cache for a one-character selection (in its own
  // source file).
  void readSelectionAttributes(SelectionAttributes& out) const final;

  // Searches as the headless box does: case-insensitive, a match wholly in [start, end).
  int32_t Find(std::string_view text, const Variant& start, const Variant& end) override;
  void LoadFile(const std::string& path) override;
  void SaveFile(const std::string& path) override;
  std::string SelRTF() const override;
  void SelPrint(int32_t device) override;

  BoxFont Font() const override { return font_; }
  void setFont(const BoxFont& font) override;
  void Move(float left, float top, float width, float height) override;
  Place place() const override { return place_; }
  void SetFocus() override;

  // The history of changes (qt_rich_text_box_undo.cpp).
  void beginUndoGroup() override { history_.beginGroup(); }
  void endUndoGroup() override { history_.endGroup(); }
  bool CanUndo() const override { return history_.canUndo(); }
  bool CanRedo() const override { return history_.canRedo(); }
  void Undo() override;
  void Redo() override;
  richtext::EditHistory& history() { return history_; }

  // Replaces everything with formatted text, as LoadFile does (Change, caret at 0).
  void setStyledText(const richtext::StyledText& styled);
  richtext::StyledText styledText() const;

  // --- what the widget's input handlers call (a person at the keyboard and the mouse)
  // KeyPress, then the code left in it: 0 nothing, 8 Backspace, 13 or 10 a line end, 9 a tab,
  // other control codes nothing, anything else inserts that character over the selection.
  void userType(char32_t character);
  // The Delete key: the selection or the character after the caret.
  void userDeleteForward();
  // Removes [start, start + length) unless it holds protected text.
  void userErase(int32_t start, int32_t length);
  // Inserts text over the selection as a paste does (no KeyPress).
  void userPaste(std::string_view text);
  // A letter pressed with Ctrl (and Shift): KeyPress with its control code, then the command of
  // richtext::controlKeyCommand; false for letters without a command (left to QTextEdit).
  bool userControlKey(char32_t letter, bool shift);
  // Moves [start, start + length) to `target` (a position before the move) as a drop of the
  // text does: erased there, `text` pasted at the target; one undo step. Nothing when the range
  // holds protected text or the target lies inside it or inside protected text.
  void userMove(int32_t start, int32_t length, int32_t target, std::string_view text);
  bool rangeIsProtected(int32_t start, int32_t length) const;
  // Shows the box's selection in the widget now (before the widget handles input), scrolled
  // into view when `reveal`.
  void syncWidget(bool reveal = true);
  // Takes the widget's selection as the box's (SelChange when it differs).
  void takeWidgetSelection();
  // Lays the text out again once the widget is shown (layout waits while it is hidden).
  void resumeLayout();
  // QTextEdit sets the page size on a resize: a suspended layout stays suspended.
  void widgetResized();
  void mouseEvent(int kind, int16_t button, int16_t shift, float x, float y);
  void click();
  int32_t toPosition(int utf16) const { return positions_.toCodePoint(utf16); }

 private:
  friend class BoxEditor;
  struct TextWrite {
    richtext::ModelText model;
    bool startsWithLoneLf = false;
  };
  // The character and fragment the last read looked at, valid until the document changes.
  struct ReadCache {
    bool valid = false;
    QTextBlock block;
    int blockStart = 0, lineEnd = 0;  // UTF-16; lineEnd is the block's separator
    QString blockText;                // a copy of a short block's text
    bool textCopied = false;
    int uncopiedReads = 0;  // of a long block not copied
    richtext::ParagraphFormat paragraph;
    QTextBlock::iterator fragment;
    int runStart = 0, runEnd = 0;  // the run of the last format read
    int formatIndex = -2;          // -2: no run read in this block yet
    QTextCharFormat format;
  };
  struct CachedFormat {
    QTextCharFormat format;  // shares the document's format data, so comparing is cheap
    richtext::CharFormat ours;
  };

  // --- reads
  const richtext::CharFormat& formatOfIndex(int index, const QTextCharFormat& format) const;
  // The format of the unit at a UTF-16 position: a pending one or the document's. The read
  // cache then holds the unit's block; cache_.runEnd is the end of the document's run only when
  // no format is pending (multi-character reads settle first).
  const richtext::CharFormat& formatAtUtf16(int utf16) const;
  const richtext::CharFormat& documentFormatAtUtf16(int utf16) const;
  const richtext::CharFormat& formatAt(int32_t position) const;
  void cacheBlock(int utf16) const;
  QChar unitAt(int utf16) const;
  std::u32string textRange(int32_t start, int32_t length) const;
  const richtext::CharFormat& caretFormat() const;
  // The QTextDocument format of a format, from those kept: the import and a paint pass go back
  // and forth between few formats, and building one costs a dozen property writes.
  const QTextCharFormat& qtFormat(const richtext::CharFormat& format) const;
  // A font name's check, skipped for the name checked last (a paint pass writes one per
  // character).
  void checkFontName(const std::string& name);
  richtext::CharFormat insertionFormat() const;
  template <typename Get>
  auto readCharAttribute(Get get) const;
  template <typename Get>
  Variant readParagraphAttribute(Get get) const;
  richtext::ParagraphFormat paragraphFormatAt(int32_t position) const;

  // --- writes
  // A write of one attribute: whether it would change a format, and the change.
  template <typename T>
  struct FieldEdit {
    T richtext::CharFormat::*field;
    const T& value;
    bool differs(const richtext::CharFormat& f) const { return !(f.*field == value); }
    bool operator()(richtext::CharFormat& f) const {
      if (!differs(f)) return false;
      f.*field = value;
      return true;
    }
  };
  template <typename Edit>
  void editCharFormat(Edit edit);
  template <typename Edit>
  void editParagraphFormat(Edit edit);
  bool replaceSelection(TextWrite write);
  void replaceRange(int32_t start, int32_t length, const std::u32string& text,
                    const richtext::CharFormat& format);
  void moveSelection(int32_t start, int32_t length);
  void contentChanged(int32_t start, int32_t length);
  richtext::StyledText styledRange(int32_t start, int32_t length) const;
  void selectUtf16(int32_t start, int32_t length);

  // --- text appended at the end and not yet written to the document
  // The document's own length; TextLength() adds the appended text.
  int32_t documentLength() const { return positions_.characters() - 1 - positions_.pairCount(); }
  // Where the last appended run begins.
  int32_t appendStart() const { return documentLength() + earlierLength_; }
  // Closes the last appended run: the next append or format begins a new one.
  void closeAppendedRun();
  // Forgets the appended text (the whole content is being replaced).
  void dropAppended();
  // The UTF-16 position of a position of the document; one past the document's end writes the
  // appended text first.
  int toUtf16(int32_t position) const {
    if (position > documentLength()) settle();
    return positions_.toUtf16(position);
  }
  // Writes the appended text to the document, in one edit.
  void settle() const;
  // Appends text at the end, with the format of the text appended before or of none yet.
  bool append(const std::u32string& text, const richtext::CharFormat& format);
  // A format edit of appended text at the end of the selection, made without the document.
  template <typename Edit>
  bool editAppendedFormat(Edit& edit);
  // A format edit of a one-character selection in the document, recorded as pending.
  template <typename Edit>
  bool editPendingFormat(Edit& edit);
  // Writes the pending formats to the document, in one edit.
  void settleFormats() const;
  // Whether a paragraph edit of a selection in the appended text changes nothing: the appended
  // paragraphs take the last block's format when they are written.
  template <typename Edit>
  bool appendedParagraphsUnchanged(Edit& edit) const;

  // --- the history (qt_rich_text_box_undo.cpp)
  int32_t contentLength() const override { return TextLength(); }
  richtext::StyledText captureRange(int32_t start, int32_t length) const override {
    return styledRange(start, length);
  }
  void eraseContent(int32_t start, int32_t length) override;
  void insertStyledContent(int32_t position, const richtext::StyledText& content) override;
  void setEmptyContentFormat(const richtext::CharFormat& format) override { emptyFormat_ = format; }
  bool contentIsProtected(int32_t start, int32_t length) const override {
    return rangeIsProtected(start, length);
  }
  // Announces a change of [start, start + removed) into `inserted` characters.
  void recordEdit(int32_t start, int32_t removed, int32_t inserted, char32_t character = 0);
  // A format edit of the selection, announced for its lifetime.
  // A format edit of the selection, or of the paragraphs of the blocks from `first` to `last`,
  // announced for the record's lifetime.
  struct FormatEditRecord {
    explicit FormatEditRecord(QtRichTextBox& box);
    FormatEditRecord(QtRichTextBox& box, const QTextBlock& first, const QTextBlock& last);
    ~FormatEditRecord();
    FormatEditRecord(const FormatEditRecord&) = delete;
    FormatEditRecord& operator=(const FormatEditRecord&) = delete;
    QtRichTextBox& box;
  };
  void restoredTo(std::optional<richtext::HistorySelection> selection);

  // --- what the keys need (KeyTarget; qt_rich_text_box_widget.cpp)
  KeySelection keySelection() const override { return {selStart_, selLength_, TextLength()}; }
  void raiseKeyPress(int16_t& key) override {
    if (listener_) listener_->KeyPress(key);
  }
  richtext::EditKind& userEditKind() override { return userEdit_; }
  void userInsert(richtext::ModelText text, bool startsWithLoneLf) override;
  void eraseRange(int32_t start, int32_t length) override;
  void selectAllByUser() override;
  void toggleAttribute(richtext::BoxCommand command) override {
    richtext::runFormattingCommand(*this, command);
  }
  void undoStep() override { Undo(); }
  void redoStep() override { Redo(); }

  // --- the document and the widget
  void beginProgramEdit();
  void endProgramEdit();
  void onContentsChange(int from, int removed, int added);
  void onDocumentChanged();
  void onWidgetSelectionMoved();
  void takeUserChange();
  void scheduleWidgetSync();
  void suspendLayout();

  std::unique_ptr<QObject> context_;  // the receiver of the document's and widget's signals
  std::unique_ptr<QTextDocument> ownedDocument_;
  QPointer<BoxEditor> edit_;
  QTextDocument* document_ = nullptr;
  QTextCursor cursor_;  // the one cursor the box writes with
  Utf16Positions positions_;
  mutable ReadCache cache_;
  mutable std::vector<std::optional<CachedFormat>> formats_;  // by the document's format index

  // Text appended at the end (a paste, the import's characters one by one) waits here, run by
  // run, until anything needs it in the document: appends cost one document edit. It is
  // written before any read or write reaches past the document, and on the event loop's next
  // turn. appended_ is the last run, which appends extend and format writes edit; earlier_ the
  // runs before it, in order, earlierLength_ characters in all.
  struct AppendedText {
    std::u32string text;  // as the document keeps it (toDocumentCharacter)
    richtext::CharFormat format;
  };
  AppendedText appended_;
  std::vector<AppendedText> earlier_;
  int32_t earlierLength_ = 0;
  mutable PendingFormats pendingFormats_;
  struct FormatHash {
    size_t operator()(const richtext::CharFormat& format) const;
  };
  mutable std::unordered_map<richtext::CharFormat, QTextCharFormat, FormatHash> qtFormats_;
  const QString* inserting_ = nullptr;  // the text a settle's edit inserts
  // The last block's paragraph format, which every paragraph write to appended text compares
  // with; dropped at every change of the document.
  mutable std::optional<richtext::ParagraphFormat> lastParagraph_;

  int32_t selStart_ = 0;
  int32_t selLength_ = 0;
  std::optional<richtext::CharFormat> pending_;
  std::string checkedFontName_;
  richtext::CharFormat emptyFormat_;
  int32_t loneCrEnd_ = -1;
  BoxFont font_{"Times New Roman", 9.75f};
  Place place_;
  PrintTarget printTarget_;
  RichTextBoxListener* listener_ = nullptr;

  int programEdits_ = 0;         // nesting of the box's own document changes
  int editsThisTurn_ = 0;        // program edits since the event loop last ran
  int movesThisTurn_ = 0;        // program selection moves since then
  bool editedThisTurn_ = false;  // and whether the document changed
  bool revealPending_ = false;   // the next sync scrolls the selection into view (Find)
  bool layoutSuspended_ = false;
  bool formatsOnly_ = false;  // the box's edit changes formats only
  bool userChangePending_ = false;
  bool syncPending_ = false;
  bool syncPosted_ = false;
  bool syncing_ = false;

  richtext::EditHistory history_{*this};
  richtext::EditKind userEdit_ = richtext::EditKind::kProgram;  // what the user is doing
};

}  // namespace corvane::qt

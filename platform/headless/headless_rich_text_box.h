#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/html5_box_reader.h"
#include "core/rich_text_box.h"
#include "platform/headless/print_devices.h"
#include "richtext/control_keys.h"
#include "richtext/document.h"
#include "richtext/edit_history.h"
#include "richtext/line_ends.h"

namespace corvane::headless {

// The rich text box of the headless platform, over richtext::Document.
//
// Line ends: "\r\n", "\r" and "\n" written through Text, SelText, typing or pasting store one
// line end each ("\n" in Text). A lone "\n" written at the caret right after a line end that the
// previous text write stored from a lone "\r" is absorbed, so text appended one character at a
// time gets the line ends of the same text written at once.
//
// Formats: an empty selection reports the insertion format: the format written to that caret
// (pending until the caret moves or a character goes in), else the character before the caret
// (at position 0 the first character), else in an empty box the box's empty-box format, which
// starts as its Font. Attribute writes on an empty selection set that insertion format; in an
// empty box they change the empty-box format. Inserted text never inherits protection from its
// neighbours: only an explicit SelProtected write protects text (or the next inserted text).
//
// Protection: typing, Backspace, Delete and pasting leave protected text (and an insertion point
// between two protected characters) unchanged; a program write of SelText there fails with error
// 70. Writing Text and LoadFile replace everything. Formatting writes work on protected text.
//
// Notifications, raised after the change is complete (a handler may call the box back):
// - Change: setText and LoadFile (always), setSelText when it changes the text, and the user
//   drivers when they change the text. Formatting writes never raise Change.
// - SelChange: whenever the selection start or length really changes: setSelStart,
//   setSelLength, Find on a match, setText, setSelText and LoadFile when they move the caret, and
//   the user drivers. Change comes before SelChange.
// - KeyPress before every typed character (type, backspace) and command key
//   (pressControlKey); Click and the mouse events from the user drivers of the same names.
//
// Undo: every change of text or formats is recorded in a richtext::EditHistory (see there for
// the steps, typing bursts, protection and the memory budget); Undo and Redo raise Change and
// SelChange as a user's edit does. Changing the protection of existing text clears the history.
class HeadlessRichTextBox : public corvane::RichTextBox,
                            public corvane::Html5ContentSource,
                            private richtext::HistoryTarget,
                            private richtext::KeyTarget {
 public:
  explicit HeadlessRichTextBox(PrintDevices* printers = nullptr);

  void setListener(RichTextBoxListener* listener) override { listener_ = listener; }

  std::string Text() const override;
  // The new text takes the format at position 0 before the write (protection cleared) and the
  // first paragraph's format; the caret goes to 0.
  void setText(std::string_view text) override;
  int32_t TextLength() const override { return document_.length(); }
  char32_t CharAt(int32_t position) const override { return document_.charAt(position); }

  int32_t SelStart() const override { return selStart_; }
  void setSelStart(int32_t start) override;  // also empties the selection
  int32_t SelLength() const override { return selLength_; }
  void setSelLength(int32_t length) override;
  std::string SelText() const override;
  // The caret goes to the end of the written text.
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
  // The nine reads at once, the selection worked out once, and the export's step that selects
  // one character and reads it (in their own source file). Final, so that the step's read is a
  // direct call.
  void readSelectionAttributes(SelectionAttributes& out) const final;
  void selectCharacterAndRead(int32_t position, SelectionAttributes& out) final;
  // The import's step for text outside tags in one edit when no listener is attached (a
  // listener hears each character's notifications, so it gets the calls one by one) and every
  // value is one the box takes (a rejected one fails after the characters before it, as the
  // calls one by one do). In its own source file.
  void appendFormattedText(std::string_view text, const AppendedFormat& format) override;
  // The standards export's reads straight from the document (in their own source file).
  void readHtml5Content(int32_t start, int32_t end, Html5ContentSink& sink) const override;
  void readHtml5End(int32_t position, Html5Format& format, int32_t& alignment,
                    bool& bullet) const override;

  // Case-insensitive search (letters as richtext::foldCase folds them) for a match that lies
  // wholly in [start, end). A negative start counts as 0; a negative end, or one past the end of
  // the text, as the end of the text; start after end finds nothing. The empty text finds
  // nothing. A match is selected. Missing positions mean 0 and the end.
  int32_t Find(std::string_view text, const Variant& start, const Variant& end) override;
  // The path goes through mapPath. Errors name the mapped path; nothing changes on failure.
  void LoadFile(const std::string& path) override;
  void SaveFile(const std::string& path) override;
  std::string SelRTF() const override;
  // Prints the selection, or the whole content when nothing is selected.
  void SelPrint(int32_t device) override;

  BoxFont Font() const override { return font_; }
  // Takes a name without control characters and a size of 1 to 1638 points (else 380). In an
  // empty box it also becomes the format of the first character; existing text keeps its format.
  void setFont(const BoxFont& font) override;
  // A negative (or not finite) width or height is rejected with 380 and nothing moves.
  void Move(float left, float top, float width, float height) override;
  Place place() const override { return place_; }
  void SetFocus() override;

  // The history of changes (in its own source file).
  void beginUndoGroup() override { history_.beginGroup(); }
  void endUndoGroup() override { history_.endGroup(); }
  bool CanUndo() const override { return history_.canUndo(); }
  bool CanRedo() const override { return history_.canRedo(); }
  void Undo() override;
  void Redo() override;

  // --- user drivers: what a person does at the keyboard and with the mouse
  // Raises KeyPress, then processes the code left in it: 0 nothing, 8 Backspace, 13 or 10 a line
  // end, 9 a tab, other control codes nothing, anything else inserts that character over the
  // selection. Characters above U+FFFF reach KeyPress as U+FFFD and go in as typed unless the
  // handler changes the code.
  void type(char32_t character);
  // type() for each character of UTF-8 text.
  void typeText(std::string_view text);
  void backspace() { type(U'\b'); }
  // A letter pressed with Ctrl (and Shift): the commands of richtext::controlKeyCommand, after
  // KeyPress with the letter's control code (Ctrl+B is 2); other letters do nothing.
  void pressControlKey(char32_t letter, bool shift = false);
  // The Delete key: removes the selection or the character after the caret; no KeyPress.
  void deleteForward();
  // Inserts text over the selection as a paste does: no KeyPress.
  void paste(std::string_view text);
  // A selection made with the mouse or the arrow keys (clipped to the text).
  void select(int32_t start, int32_t length);
  void click();
  void mouseDown(int16_t button, int16_t shift, float x, float y);
  void mouseMove(int16_t button, int16_t shift, float x, float y);
  void mouseUp(int16_t button, int16_t shift, float x, float y);

  // --- for tests and tools
  const richtext::Document& document() const { return document_; }
  // Replaces everything with formatted text, as LoadFile does with a file's content (Change,
  // caret at 0).
  void setStyledText(const richtext::StyledText& styled);
  richtext::StyledText styledText() const { return document_.toStyled(); }
  void setPrintDevices(PrintDevices* printers) { printers_ = printers; }
  // Makes SetFocus fail with error 5 (as a hidden or disabled box does).
  void setFocusFails(bool fails) { focusFails_ = fails; }
  bool hasFocus() const { return focused_; }
  richtext::EditHistory& history() { return history_; }

 private:
  // What the reads of the selection need, worked out once per selection and document revision
  // (the export reads nine attributes of each one-character selection).
  struct SelectionSummary {
    uint64_t revision = ~uint64_t{0};
    int32_t start = -1;
    int32_t length = -1;
    bool singleFormat = false;      // a non-empty selection inside one format run ...
    richtext::FormatId format = 0;  // ... of this format
    int32_t firstParagraph = 0;
    int32_t lastParagraph = 0;
  };

  // The format run and the paragraph of the last one-character read, valid for one document
  // revision: the export reads each position in turn, and most share both with the one before.
  struct CharacterSpan {
    uint64_t revision = ~uint64_t{0};
    int32_t start = 0;
    int32_t end = 0;  // empty: nothing cached
  };
  struct RunCache : CharacterSpan {
    richtext::FormatId format = 0;
  };
  struct ParagraphCache : CharacterSpan {
    richtext::ParagraphFormat format;
  };

  struct TextWrite {
    richtext::ModelText model;
    bool startsWithLoneLf = false;
  };

  const SelectionSummary& selection() const {
    const SelectionSummary& s = summary_;
    if (s.revision == document_.revision() && s.start == selStart_ && s.length == selLength_)
      return s;
    return summarizeSelection();
  }
  const SelectionSummary& summarizeSelection() const;
  // The read of a one-character selection, and its part that works the attributes out.
  void readCharacter(SelectionAttributes& out) const;
  void readCharacterAttributes(SelectionAttributes& out) const;
  const richtext::CharFormat& caretFormat() const;
  richtext::FormatId insertionFormat();
  bool rangeIsProtected(int32_t start, int32_t length) const;
  template <typename Get>
  auto readCharAttribute(Get get) const;
  // Applies an attribute write to the selection's formats, or to the insertion format of an
  // empty selection; true when the text's formats changed.
  bool editCharFormat(const richtext::FormatEdit& edit);
  template <typename Get>
  Variant readParagraphAttribute(Get get) const;
  template <typename Edit>
  void editParagraphFormat(Edit edit);

  // The format edits of an appended character's eight writes, or false when a value would be
  // rejected or convert otherwise than the import's own values do.
  bool appendedFormatEdits(const AppendedFormat& format, std::vector<richtext::FormatEdit>& edits,
                           richtext::Alignment& alignment);
  // The one-edit append of a slice of the text, with the edits worked out.
  void appendSlice(std::string_view text, const std::vector<richtext::FormatEdit>& edits,
                   richtext::Alignment alignment);
  richtext::FormatId withEdits(richtext::FormatId from,
                               const std::vector<richtext::FormatEdit>& edits);
  void setParagraphAlignment(int32_t paragraph, richtext::Alignment alignment);
  // Replaces the selection with text; returns false when nothing changed.
  bool replaceSelection(TextWrite write);
  void moveSelection(int32_t start, int32_t length);
  void contentChanged(int32_t start, int32_t length);
  richtext::StyledText selectionOrAll() const;

  // --- what the keys need (KeyTarget)
  KeySelection keySelection() const override { return {selStart_, selLength_, document_.length()}; }
  void raiseKeyPress(int16_t& key) override {
    if (listener_) listener_->KeyPress(key);
  }
  richtext::EditKind& userEditKind() override { return userEdit_; }
  void userInsert(richtext::ModelText text, bool startsWithLoneLf) override;
  void eraseRange(int32_t start, int32_t length) override;
  void selectAllByUser() override { select(0, document_.length()); }
  void toggleAttribute(richtext::BoxCommand command) override {
    richtext::runFormattingCommand(*this, command);
  }
  void undoStep() override { Undo(); }
  void redoStep() override { Redo(); }

  // --- what the history reads and writes (HistoryTarget)
  int32_t contentLength() const override { return document_.length(); }
  richtext::StyledText captureRange(int32_t start, int32_t length) const override;
  size_t captureBytesAtLeast(int32_t start, int32_t length) const override;
  void eraseContent(int32_t start, int32_t length) override;
  void insertStyledContent(int32_t position, const richtext::StyledText& content) override;
  void setEmptyContentFormat(const richtext::CharFormat& format) override;
  bool contentIsProtected(int32_t start, int32_t length) const override {
    return rangeIsProtected(start, length);
  }
  // Announces a change of [start, start + removed) into `inserted` characters to the history.
  void recordEdit(int32_t start, int32_t removed, int32_t inserted, char32_t character = 0);
  // Gives the box the selection an undo or redo left, with Change and SelChange.
  void restoredTo(std::optional<richtext::HistorySelection> selection);

  richtext::Document document_;
  int32_t selStart_ = 0;
  int32_t selLength_ = 0;
  mutable SelectionSummary summary_;
  mutable RunCache runCache_;
  mutable ParagraphCache paragraphCache_;
  // Where the two caches above overlap: the characters whose run and paragraph they hold.
  mutable CharacterSpan characterSpan_;
  // The mark of the last read when it read one character, whose run and paragraph are the ones
  // in the caches above (0 after any other read): a result with this mark holds their attributes.
  mutable uint64_t lastReadMark_ = 0;
  std::optional<richtext::FormatId> pending_;  // interned in document_, reset with its formats
  int32_t loneCrEnd_ = -1;  // just after a line end the last text write stored from a lone "\r"
  BoxFont font_{"Times New Roman", 9.75f};
  Place place_;
  PrintDevices* printers_ = nullptr;
  RichTextBoxListener* listener_ = nullptr;
  bool focusFails_ = false;
  bool focused_ = false;
  richtext::EditHistory history_{*this};
  // What the user driver that is changing the box does (kProgram for program writes).
  richtext::EditKind userEdit_ = richtext::EditKind::kProgram;
};

}  // namespace corvane::headless

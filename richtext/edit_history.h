#pragma once

// The undo history of a rich text box, the same for every platform's box.
//
// A step is a region of the box's text: [start, start + afterLength) of the content now in the
// box was [start, start + beforeLength) before the step, and the step keeps the other side's
// content (before while it waits to be undone, after while it waits to be redone) as formatted
// text with the formats of the paragraphs it touches. Everything outside the region is the same
// on both sides. Only the side that is not in the box is stored: the box's content is the other.
//
// Steps:
// - Each change the box makes is recorded just before it happens (willEdit) and joins the open
//   step or begins a new one; a change drops everything that could be redone.
// - Between beginGroup and the matching endGroup every change joins one step (groups nest). The
//   controls group the changes of each of their public methods.
// - Changes by program outside a group join the program's changes just before them, until the
//   user changes the box or moves the selection, or an undo or redo: a host that writes to the
//   box directly, one call at a time, gets one step per burst of writes.
// - Typing: single characters typed at the caret join the step of the characters typed just
//   before them, until the caret moves, something else changes the box, a pause of more than
//   kTypingPause passes, or a word begins (a character other than a space, tab or line end
//   typed after one of those). So one undo takes back the word just typed with the spaces
//   after it. A character typed over a selection begins a step that the next characters join.
// - A run of Backspace presses (or of Delete presses) at the caret is one step, under the same
//   conditions without the word rule.
// - A step whose changes left the text as it was (formats it had already) is dropped, and what
//   could be redone stays.
// - A protection change of existing text is no step: the box clears the history instead, so
//   undo can neither take protection back nor bring it back.
//
// Protection: a step that changes characters is refused (canUndo / canRedo false, nothing
// changes, the step stays) while its region in the box holds protected text, or is an
// insertion point between two protected characters. A step of formats only is always taken,
// since formatting protected text is allowed.
//
// Memory: the steps' stored content, with a fixed cost per step, paragraph and run, is kept
// within a byte budget (kDefaultByteBudget); the oldest steps go first. A single step larger
// than the budget is not kept, and the rest of its group is not recorded.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include "richtext/styled_text.h"

namespace corvane::richtext {

// What a box gives its history: reads and raw writes of its content, in its positions, with no
// protection checks and no notifications.
class HistoryTarget {
 public:
  virtual ~HistoryTarget() = default;
  virtual int32_t contentLength() const = 0;
  // [start, start + length) with the formats of the paragraphs it touches (the paragraph of
  // start up to the paragraph of start + length), as Document::toStyled gives it.
  virtual StyledText captureRange(int32_t start, int32_t length) const = 0;
  // A lower bound of EditHistory::bytesOf(captureRange(start, length)), found without the
  // capture (0 when a box cannot tell cheaply): a step that cannot fit the budget then goes
  // without a copy of its range being made first.
  virtual size_t captureBytesAtLeast(int32_t start, int32_t length) const {
    (void)start;
    (void)length;
    return 0;
  }
  virtual void eraseContent(int32_t start, int32_t length) = 0;
  // Inserts what captureRange gave, exactly: each run in its format, a line end in its
  // paragraph's end format between paragraphs, and then each paragraph the content touches (the
  // one of `position` and those after it) in the content's paragraph format.
  virtual void insertStyledContent(int32_t position, const StyledText& content) = 0;
  // The format an empty box reports and types in.
  virtual void setEmptyContentFormat(const CharFormat& format) = 0;
  // Protected text in [start, start + length), or for length 0 an insertion point between two
  // protected characters.
  virtual bool contentIsProtected(int32_t start, int32_t length) const = 0;
};

struct HistorySelection {
  int32_t start = 0;
  int32_t length = 0;
  friend bool operator==(const HistorySelection&, const HistorySelection&) = default;
};

// What caused a change: it decides whether the change joins the step before it.
enum class EditKind : uint8_t {
  kProgram,        // a write by program
  kUser,           // a paste, a drop, a cut, a deleted selection, a command key's formatting
  kTyped,          // one typed character
  kBackspace,      // one character erased before the caret
  kDeleteForward,  // one character erased after the caret
  kGroup,          // (a step's kind only) the changes of a group
};

// Sets a box's "what the user is doing" for a scope, and back to kProgram at its end.
class EditKindScope {
 public:
  EditKindScope(EditKind& slot, EditKind kind) : slot_(slot) { slot_ = kind; }
  ~EditKindScope() { slot_ = EditKind::kProgram; }
  EditKindScope(const EditKindScope&) = delete;
  EditKindScope& operator=(const EditKindScope&) = delete;

 private:
  EditKind& slot_;
};

struct Edit {
  int32_t start = 0;
  int32_t removed = 0;         // characters removed (or reformatted) from start
  int32_t inserted = 0;        // characters that stand there afterwards
  HistorySelection selection;  // the box's selection before the change
  EditKind kind = EditKind::kProgram;
  char32_t character = 0;    // the character of kTyped
  bool formatsOnly = false;  // a format change of existing text (removed == inserted)
};

// The number of positions of formatted text: its characters and the line ends between its
// paragraphs.
int32_t styledLength(const StyledText& text);

class EditHistory {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr size_t kDefaultByteBudget = size_t{32} << 20;
  static constexpr std::chrono::milliseconds kTypingPause{2000};

  explicit EditHistory(HistoryTarget& target);

  // Before the box makes a change (ignored while the history itself changes the box).
  void willEdit(const Edit& edit) {
    if (!joinsGroupStepInPlace(edit)) willEditElsewhere(edit);
  }
  // After the change: the selection it left.
  void didEdit(HistorySelection selection) {
    if (!finishedInPlace(selection)) finishEdit(selection, Certainty::kChanged);
  }
  // After a change that may have changed nothing (a box that cannot tell cheaply): the history
  // compares the text's formats when it must know.
  void mayHaveEdited(HistorySelection selection) {
    if (!finishedInPlace(selection)) finishEdit(selection, Certainty::kMaybe);
  }
  // After a change announced by willEdit that changed nothing (a format the text had already).
  void didNotEdit() {
    announced_ = false;
    if (stepPending_ && !restoring_ && groupDepth_ == 0) dropPendingStep();
  }
  // The selection moved other than by a change: typing and erasing begin a new step.
  void selectionMoved() {
    if (!undo_.empty() && undo_.back().kind != EditKind::kProgram) open_ = false;
  }
  // The user moved the selection: every change begins a new step.
  void userActed() { open_ = false; }

  void beginGroup();
  void endGroup();

  bool canUndo() const;
  bool canRedo() const;
  // Restores the content before (after) the last (next) step; the selection to give the box,
  // or nullopt when there is nothing to do or the step is refused.
  std::optional<HistorySelection> undo();
  std::optional<HistorySelection> redo();
  // Forgets every step (a protection change, a change the box could not record).
  void clear();

  void setByteBudget(size_t bytes);
  size_t byteBudget() const { return budget_; }
  size_t bytesUsed() const { return bytes_; }
  size_t undoSteps() const { return undo_.size(); }
  size_t redoSteps() const { return redo_.size(); }
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // The bytes a step's content is counted as.
  static size_t bytesOf(const StyledText& content);

 private:
  struct Step {
    int32_t start = 0;
    int32_t beforeLength = 0;  // the region's length on the side stored in `content`
    int32_t afterLength = 0;   // the region's length in the box now
    StyledText content;
    HistorySelection selectionBefore, selectionAfter;
    EditKind kind = EditKind::kProgram;
    bool formatsOnly = true;
    bool changed = false;       // a change of the step's is certain
    bool maybeChanged = false;  // a change may have changed something
    char32_t lastTyped = 0;
    std::chrono::steady_clock::time_point lastEdit;
    size_t bytes = 0;
  };

  enum class Certainty { kChanged, kMaybe };
  // The common case of a walk inside a group (an import, a repaint), or of a program's burst of
  // writes: a change inside the open step, which needs no capture.
  bool joinsGroupStepInPlace(const Edit& edit) {
    if (restoring_) return false;
    if (groupDepth_ > 0) {
      if (!groupHasStep_ || groupDropped_) return false;
    } else if (!open_ || edit.kind != EditKind::kProgram || undo_.empty() ||
               undo_.back().kind != EditKind::kProgram) {
      return false;
    }
    Step& top = undo_.back();
    if (edit.start < top.start || edit.start + edit.removed > top.start + top.afterLength)
      return false;
    announced_ = true;
    top.formatsOnly = top.formatsOnly && edit.formatsOnly;
    top.afterLength += edit.inserted - edit.removed;
    return true;
  }
  // The end of a change that leaves no new step to settle.
  bool finishedInPlace(HistorySelection selection) {
    if (stepPending_ || restoring_ || !announced_ || undo_.empty()) return false;
    announced_ = false;
    if (!(groupDepth_ > 0 && groupDropped_)) undo_.back().selectionAfter = selection;
    return true;
  }
  void willEditElsewhere(const Edit& edit);
  void finishEdit(HistorySelection selection, Certainty certainty);
  void settlePendingStep();
  void dropPendingStep();
  bool joinsOpenStep(const Edit& edit, std::chrono::steady_clock::time_point now) const;
  void beginStep(const Edit& edit);
  // Widens the top step's region so that it covers [start, start + removed) of the box now.
  void widen(Step& step, const Edit& edit);
  bool allowed(const Step& step) const;
  // Puts the step's stored content in the box and stores what was there instead.
  void swapContent(Step& step);
  void recount(Step& step);
  void trim() {
    if (bytes_ > budget_) trimToBudget();
  }
  void trimToBudget();
  void dropOverBudgetTop();

  HistoryTarget& target_;
  std::deque<Step> undo_;
  std::deque<Step> redo_;  // back(): the next to redo
  size_t budget_ = kDefaultByteBudget;
  size_t bytes_ = 0;
  Clock clock_;
  int groupDepth_ = 0;
  bool groupHasStep_ = false;
  bool groupDropped_ = false;  // the open group's step went over the budget
  bool stepPending_ = false;   // willEdit began a step that no change has confirmed yet
  bool announced_ = false;     // willEdit ran and neither didEdit nor didNotEdit since
  bool open_ = false;          // the top step takes the next typing or erasing
  bool restoring_ = false;
};

}  // namespace corvane::richtext

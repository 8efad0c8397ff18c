#include "richtext/edit_history.h"

#include <algorithm>
#include <utility>

#include "richtext/line_ends.h"

namespace corvane::richtext {

namespace {

// Format writes of a group (a repaint walks the text one character at a time) widen the step by
// at least this many characters, and by as many as it already holds, so that a walk captures
// the text in a few pieces rather than one piece per character.
constexpr int32_t kFormatCaptureStep = 256;

bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == kLineEnd || c == U'\r';
}

size_t heapBytes(const std::string& s) {
  return s.size() > 15 ? s.capacity() + 1 : 0;
}

void appendRun(StyledParagraph& paragraph, StyledRun&& run) {
  if (run.text.empty()) return;
  if (!paragraph.runs.empty() && paragraph.runs.back().format == run.format) {
    paragraph.runs.back().text += run.text;
    return;
  }
  paragraph.runs.push_back(std::move(run));
}

// Joins two pieces of text that stand side by side: the last paragraph of `first` and the first
// of `second` are one paragraph, whose paragraph format is taken from the side named.
void join(StyledText& first, StyledText&& second, bool formatFromFirst) {
  StyledParagraph& a = first.paragraphs.back();
  StyledParagraph& b = second.paragraphs.front();
  if (!formatFromFirst) a.format = b.format;
  for (StyledRun& run : b.runs) appendRun(a, std::move(run));
  a.endFormat = std::move(b.endFormat);
  const bool last = second.paragraphs.size() == 1;
  if (last && !a.runs.empty()) a.endFormat = a.runs.back().format;
  for (size_t i = 1; i < second.paragraphs.size(); ++i)
    first.paragraphs.push_back(std::move(second.paragraphs[i]));
}

}  // namespace

int32_t styledLength(const StyledText& text) {
  size_t length = text.paragraphs.empty() ? 0 : text.paragraphs.size() - 1;
  for (const StyledParagraph& paragraph : text.paragraphs) {
    for (const StyledRun& run : paragraph.runs) length += run.text.size();
  }
  return static_cast<int32_t>(length);
}

EditHistory::EditHistory(HistoryTarget& target)
    : target_(target), clock_([] { return std::chrono::steady_clock::now(); }) {}

size_t EditHistory::bytesOf(const StyledText& content) {
  size_t bytes = sizeof(StyledText) + content.paragraphs.size() * sizeof(StyledParagraph);
  for (const StyledParagraph& paragraph : content.paragraphs) {
    bytes += heapBytes(paragraph.endFormat.fontName) + paragraph.runs.size() * sizeof(StyledRun);
    for (const StyledRun& run : paragraph.runs)
      bytes += run.text.size() * sizeof(char32_t) + heapBytes(run.format.fontName);
  }
  return bytes;
}

// --- recording

void EditHistory::willEditElsewhere(const Edit& edit) {
  if (restoring_ || (groupDepth_ > 0 && groupDropped_)) return;
  announced_ = true;
  if (groupDepth_ > 0 && groupHasStep_ && !undo_.empty()) {
    widen(undo_.back(), edit);
    trim();
    return;
  }
  // Only typing and erasing look at the time.
  const bool timed = edit.kind == EditKind::kTyped || edit.kind == EditKind::kBackspace ||
                     edit.kind == EditKind::kDeleteForward;
  const auto now = timed ? clock_() : std::chrono::steady_clock::time_point{};
  if (joinsOpenStep(edit, now)) {
    widen(undo_.back(), edit);
  } else {
    beginStep(edit);
    if (groupDepth_ > 0) groupHasStep_ = true;
  }
  Step& top = undo_.back();
  top.lastEdit = now;
  top.lastTyped = edit.character;
  open_ = groupDepth_ == 0 && top.kind != EditKind::kUser;
  trim();
}

void EditHistory::finishEdit(HistorySelection selection, Certainty certainty) {
  if (restoring_ || !announced_) return;
  announced_ = false;
  if (undo_.empty() || (groupDepth_ > 0 && groupDropped_)) return;
  Step& top = undo_.back();
  top.selectionAfter = selection;
  if (!stepPending_) return;
  if (certainty == Certainty::kChanged) top.changed = true;
  if (certainty == Certainty::kMaybe) top.maybeChanged = true;
  if (groupDepth_ == 0) settlePendingStep();
}

// A new step becomes part of the history once a change is certain; one whose changes all left
// the text as it was goes again, and what could be redone stays.
void EditHistory::settlePendingStep() {
  Step& top = undo_.back();
  const bool changed =
      top.changed ||
      (top.maybeChanged &&
       !(top.formatsOnly && target_.captureRange(top.start, top.afterLength) == top.content));
  if (!changed) {
    dropPendingStep();
    return;
  }
  stepPending_ = false;
  for (const Step& step : redo_) bytes_ -= step.bytes;
  redo_.clear();
}

void EditHistory::dropPendingStep() {
  stepPending_ = false;
  bytes_ -= undo_.back().bytes;
  undo_.pop_back();
  if (groupDepth_ > 0) groupHasStep_ = false;
  open_ = false;
}

bool EditHistory::joinsOpenStep(const Edit& edit, std::chrono::steady_clock::time_point now) const {
  if (!open_ || undo_.empty() || groupDepth_ > 0) return false;
  const Step& top = undo_.back();
  if (top.kind != edit.kind) return false;
  if (edit.kind == EditKind::kProgram) return true;
  if (now - top.lastEdit > kTypingPause || edit.selection.length != 0) return false;
  switch (edit.kind) {
    case EditKind::kTyped:
      return edit.removed == 0 && edit.inserted == 1 && edit.start == top.start + top.afterLength &&
             !(isSpace(top.lastTyped) && !isSpace(edit.character));
    case EditKind::kBackspace:
      return edit.removed == 1 && edit.inserted == 0 && top.afterLength == 0 &&
             edit.start + 1 == top.start;
    case EditKind::kDeleteForward:
      return edit.removed == 1 && edit.inserted == 0 && top.afterLength == 0 &&
             edit.start == top.start;
    default:
      return false;
  }
}

void EditHistory::beginStep(const Edit& edit) {
  Step step;
  step.start = edit.start;
  step.beforeLength = edit.removed;
  step.afterLength = edit.inserted;
  step.selectionBefore = edit.selection;
  step.selectionAfter = edit.selection;
  step.kind = groupDepth_ > 0 ? EditKind::kGroup : edit.kind;
  step.formatsOnly = edit.formatsOnly;
  // A step that cannot fit the budget is dropped by the trim that follows its start: counted at
  // its least, it goes the same way without the copy of its range (a text written over a large
  // document would otherwise be copied as formatted text, many times its size, to be dropped).
  const size_t least = sizeof(Step) + target_.captureBytesAtLeast(edit.start, edit.removed);
  if (least > budget_) {
    step.bytes = least;
  } else {
    step.content = target_.captureRange(edit.start, edit.removed);
    step.bytes = sizeof(Step) + bytesOf(step.content);
  }
  bytes_ += step.bytes;
  undo_.push_back(std::move(step));
  stepPending_ = true;
}

void EditHistory::widen(Step& step, const Edit& edit) {
  step.formatsOnly = step.formatsOnly && edit.formatsOnly;
  if (edit.start < step.start) {
    const int32_t grown = step.start - edit.start;
    StyledText head = target_.captureRange(edit.start, grown);
    const size_t added = bytesOf(head);
    join(head, std::move(step.content), /*formatFromFirst=*/false);
    step.content = std::move(head);
    step.start = edit.start;
    step.beforeLength += grown;
    step.afterLength += grown;
    step.bytes += added;
    bytes_ += added;
  }
  const int32_t end = step.start + step.afterLength;
  const int32_t editEnd = edit.start + edit.removed;
  if (editEnd > end) {
    int32_t grown = editEnd - end;
    if (step.formatsOnly && step.kind != EditKind::kUser) {
      const int32_t ahead = std::max(step.afterLength, kFormatCaptureStep);
      grown = std::max(grown, std::min(ahead, target_.contentLength() - end));
    }
    StyledText tail = target_.captureRange(end, grown);
    const size_t added = bytesOf(tail);
    join(step.content, std::move(tail), /*formatFromFirst=*/true);
    step.beforeLength += grown;
    step.afterLength += grown;
    step.bytes += added;
    bytes_ += added;
  }
  step.afterLength += edit.inserted - edit.removed;
}

// --- groups

void EditHistory::beginGroup() {
  if (groupDepth_++ > 0) return;
  groupHasStep_ = false;
  groupDropped_ = false;
  open_ = false;
}

void EditHistory::endGroup() {
  if (groupDepth_ == 0 || --groupDepth_ > 0) return;
  if (stepPending_ && groupHasStep_ && !undo_.empty()) settlePendingStep();
  groupHasStep_ = false;
  groupDropped_ = false;
  open_ = false;
}

// --- undo and redo

bool EditHistory::allowed(const Step& step) const {
  return step.formatsOnly || !target_.contentIsProtected(step.start, step.afterLength);
}

bool EditHistory::canUndo() const {
  return groupDepth_ == 0 && !undo_.empty() && allowed(undo_.back());
}

bool EditHistory::canRedo() const {
  return groupDepth_ == 0 && !redo_.empty() && allowed(redo_.back());
}

void EditHistory::swapContent(Step& step) {
  StyledText current = target_.captureRange(step.start, step.afterLength);
  target_.eraseContent(step.start, step.afterLength);
  const std::vector<StyledParagraph>& paragraphs = step.content.paragraphs;
  target_.insertStyledContent(step.start, step.content);
  if (target_.contentLength() == 0 && !paragraphs.empty())
    target_.setEmptyContentFormat(paragraphs.back().endFormat);
  step.content = std::move(current);
  std::swap(step.beforeLength, step.afterLength);
  recount(step);
}

void EditHistory::recount(Step& step) {
  bytes_ -= step.bytes;
  step.bytes = sizeof(Step) + bytesOf(step.content);
  bytes_ += step.bytes;
}

std::optional<HistorySelection> EditHistory::undo() {
  if (!canUndo()) return std::nullopt;
  Step& step = undo_.back();
  restoring_ = true;
  try {
    swapContent(step);
  } catch (...) {
    restoring_ = false;
    clear();  // the box is between two states that no step describes
    throw;
  }
  restoring_ = false;
  open_ = false;
  const HistorySelection selection = step.selectionBefore;
  redo_.push_back(std::move(step));
  undo_.pop_back();
  trim();
  return selection;
}

std::optional<HistorySelection> EditHistory::redo() {
  if (!canRedo()) return std::nullopt;
  Step& step = redo_.back();
  restoring_ = true;
  try {
    swapContent(step);
  } catch (...) {
    restoring_ = false;
    clear();
    throw;
  }
  restoring_ = false;
  open_ = false;
  const HistorySelection selection = step.selectionAfter;
  undo_.push_back(std::move(step));
  redo_.pop_back();
  trim();
  return selection;
}

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  open_ = false;
  stepPending_ = false;
  announced_ = false;
  groupHasStep_ = false;
}

// --- memory

void EditHistory::setByteBudget(size_t bytes) {
  budget_ = bytes;
  trim();
}

// The oldest steps go first; the step being recorded goes last, and with it the rest of its
// group.
void EditHistory::trimToBudget() {
  while (bytes_ > budget_ && undo_.size() > 1) {
    bytes_ -= undo_.front().bytes;
    undo_.pop_front();
  }
  while (bytes_ > budget_ && !redo_.empty()) {
    bytes_ -= redo_.front().bytes;
    redo_.pop_front();
  }
  if (bytes_ > budget_ && !undo_.empty()) dropOverBudgetTop();
}

void EditHistory::dropOverBudgetTop() {
  bytes_ -= undo_.back().bytes;
  undo_.pop_back();
  if (stepPending_) {
    // The change goes ahead unrecorded: what could be redone no longer fits it.
    stepPending_ = false;
    for (const Step& step : redo_) bytes_ -= step.bytes;
    redo_.clear();
  }
  if (groupDepth_ > 0) groupDropped_ = true;
  open_ = false;
}

}  // namespace corvane::richtext

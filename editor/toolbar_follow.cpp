/*
 * Mirrors the formatting of the box's selection in the toolbar. A notification from the box or the
 * end of the last pause leads to showWhenNotPaused, which calls showSelection if the follower is
 * installed and unpaused; that reads one attribute per control and writes it quietly. Each control
 * is handled in its own tryStep, so the controls do not depend on one another.
 */
#include "editor/toolbar_follow.h"

#include <cmath>

#include "host/combo_box_rules.h"
#include "host/quiet_writes.h"

namespace corvane {

namespace {

constexpr int16_t kClear = 0;
constexpr int16_t kSet = 1;
constexpr int16_t kGrey = 2;

// Runs one step of the showing; a failure leaves that control as it was.
template <class Step>
void tryStep(Step step) {
  try {
    step();
  } catch (...) {
    // The toolbar keeps what it showed; the selection change itself goes on.
  }
}

// The size list's index whose size, (index + 1) x 2 + 8 points, is the given one; -1 for none.
int32_t sizeIndex(float points) {
  // The tolerance absorbs rounding in the float. 12 points gives index 1, while 11 lies between
  // two entries and gives -1.
  for (int32_t index = 0; index < static_cast<int32_t>(Toolbar::kSizeItems.size()); ++index)
    if (std::fabs(points - static_cast<float>((index + 1) * 2 + 8)) < 0.01f) return index;
  return -1;
}

}  // namespace

ToolbarFollower::Pause::Pause(ToolbarFollower& follower) : follower_(follower) {
  ++follower_.pauses_;
}

ToolbarFollower::Pause::~Pause() {
  // Pauses nest by count: an inner one ending takes it from 2 to 1 and shows nothing. The reads
  // and writes run under tryStep, which matters here because an exception leaving a destructor
  // would end the program.
  if (--follower_.pauses_ == 0) follower_.showWhenNotPaused();
}

void ToolbarFollower::Change() {
  showWhenNotPaused();
  relay_.Change();
}

void ToolbarFollower::SelChange() {
  showWhenNotPaused();
  relay_.SelChange();
}

void ToolbarFollower::showWhenNotPaused() {
  if (installed_ && pauses_ == 0) showSelection();
}

// Tests neither the installed flag nor the pause count; Vellora::setToolbarFollowsSelection calls
// it directly when following is switched on.
void ToolbarFollower::showSelection() {
  showSwitch(toolbar_.negrita(), &RichTextBox::SelBold);
  showSwitch(toolbar_.cursiva(), &RichTextBox::SelItalic);
  showSwitch(toolbar_.subrayado(), &RichTextBox::SelUnderline);
  showSwitch(toolbar_.tachado(), &RichTextBox::SelStrikeThru);
  showSwitch(toolbar_.bolos(), &RichTextBox::SelBullet);
  showAlignment();
  showFont();
  showSize();
}

void ToolbarFollower::showSwitch(CheckButton& button, Variant (RichTextBox::*read)() const) {
  tryStep([&] {
    const Variant value = (box_.*read)();
    // Null means a mixed selection and has to be tested before the conversion to a Boolean.
    showValueQuietly(button, value.isNull() ? kGrey : value.toBoolean() ? kSet : kClear);
  });
}

// A mixed or unknown alignment leaves no button chosen.
void ToolbarFollower::showAlignment() {
  tryStep([&] {
    const Variant value = box_.SelAlignment();
    OptionButton* chosen = nullptr;
    if (!value.isNull()) {
      switch (value.toLong()) {
        case kAlignLeft:
          chosen = &toolbar_.izquierda();
          break;
        case kAlignCenter:
          chosen = &toolbar_.centrada();
          break;
        case kAlignRight:
          chosen = &toolbar_.derecha();
          break;
        default:
          break;
      }
    }
    // A match writes only the chosen button. Without one, all three are cleared, since no newly
    // chosen button takes the place of the old choice.
    if (chosen) {
      showChosenQuietly(*chosen, true);
      return;
    }
    for (OptionButton* button : {&toolbar_.izquierda(), &toolbar_.centrada(), &toolbar_.derecha()})
      showChosenQuietly(*button, false);
  });
}

void ToolbarFollower::showFont() {
  tryStep([&] {
    const Variant value = box_.SelFontName();
    const int32_t index = value.isString() ? fontIndex(value.toText(".")) : -1;
    showListIndexQuietly(toolbar_.fuentes(), index);
  });
}

void ToolbarFollower::showSize() {
  tryStep([&] {
    const Variant value = box_.SelFontSize();
    const int32_t index = value.isNumeric() ? sizeIndex(value.toSingle()) : -1;
    showListIndexQuietly(toolbar_.tamanos(), index);
  });
}

int32_t ToolbarFollower::fontIndex(const std::string& name) {
  ComboBox& fonts = toolbar_.fuentes();
  const int32_t count = fonts.ListCount();
  // The start-up only appends fonts, so a changed count shows that the copy is out of date. If
  // reading an entry throws midway, the copy stays shorter than the list and the next call builds
  // it again.
  if (static_cast<int32_t>(fontList_.size()) != count) {
    fontList_.clear();
    fontList_.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) fontList_.push_back(fonts.List(i));
  }
  return combo_box::findEntry(fontList_, name);
}

}  // namespace corvane

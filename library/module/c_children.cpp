// The child controls of a C host's control: described for a host that mirrors them, and driven
// with the user's actions.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/error.h"
#include "library/module/c_control.h"
#include "platform/headless/headless_buttons.h"
#include "platform/headless/headless_combo_box.h"
#include "platform/headless/headless_picture_box.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane::library::c_abi {
namespace {

using headless::HeadlessCheckButton;
using headless::HeadlessComboBox;
using headless::HeadlessCommandButton;
using headless::HeadlessContainer;
using headless::HeadlessOptionButton;
using headless::HeadlessPictureBox;
using headless::HeadlessRichTextBox;

// Copies text into a fixed buffer with its zero, cut before a character that does not fit.
void copyCut(char* buffer, size_t size, const std::string& text) {
  // One byte is kept for the zero, so size must be at least 1.
  size_t n = std::min(text.size(), size - 1);
  // text[n] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx), the cut
  // would split a character, so n moves back to the lead byte, which is then left out too. With
  // size 4, "abé" (61 62 C3 A9) starts at n = 3, steps over A9 to 2, and gives "ab".
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

void describe(const HeadlessContainer& surface, const std::string& name, CorvaneCChildInfo& out) {
  // The caller's size survives the clearing. Each field not set below reads as zero.
  const uint32_t size = out.size;
  std::memset(&out, 0, sizeof out);
  out.size = size;
  copyCut(out.name, sizeof out.name, name);
  // A rich text box is looked up by its own type, ahead of the Control lookup. It reports only its
  // name, kind and visibility; its place stays zero.
  if (surface.findChild<HeadlessRichTextBox>(name)) {
    out.kind = CORVANE_CHILD_RICH_TEXT_BOX;
    out.visible = 1;
    return;
  }
  const Control* control = surface.findChild<Control>(name);
  // Only the size and name are filled in then, with kind left at zero.
  if (!control) return;
  const Place place = control->place();
  out.left = place.left;
  out.top = place.top;
  out.width = place.width;
  out.height = place.height;
  out.visible = control->Visible() ? 1 : 0;
  copyCut(out.toolTip, sizeof out.toolTip, control->ToolTipText());
  // What value means depends on the kind: the check state, 0 or 1 for an option, the chosen entry
  // of a combo box, the back colour of a command button.
  if (const auto* check = dynamic_cast<const HeadlessCheckButton*>(control)) {
    out.kind = CORVANE_CHILD_CHECK_BUTTON;
    out.value = check->Value();
  } else if (const auto* option = dynamic_cast<const HeadlessOptionButton*>(control)) {
    out.kind = CORVANE_CHILD_OPTION_BUTTON;
    out.value = option->Value() ? 1 : 0;
  } else if (const auto* combo = dynamic_cast<const HeadlessComboBox*>(control)) {
    out.kind = CORVANE_CHILD_COMBO_BOX;
    out.value = combo->ListIndex();
    out.listCount = combo->ListCount();
    copyCut(out.text, sizeof out.text, combo->Text());
  } else if (const auto* command = dynamic_cast<const HeadlessCommandButton*>(control)) {
    out.kind = CORVANE_CHILD_COMMAND_BUTTON;
    out.value = command->BackColor();
    copyCut(out.text, sizeof out.text, command->Caption());
  } else if (dynamic_cast<const HeadlessPictureBox*>(control)) {
    out.kind = CORVANE_CHILD_PICTURE_BOX;
  } else {
    // Any other Control is reported as a frame, so a new child class needs a branch of its own
    // above.
    out.kind = CORVANE_CHILD_FRAME;
  }
}

// Never returning is what lets the cases in act end with this call without running on into the
// next case.
[[noreturn]] void wrongKind(const char* child, const char* action) {
  throw Error(err::kInvalidCall, std::string("child control \"") + child + "\" cannot " + action);
}

// Failures are thrown and become exception info in withSurface. The value is the entry for a
// choice and the button for the mouse; a click ignores it. Only mouse actions use x and y.
void act(HeadlessContainer& surface, const char* child, int32_t action, int32_t value, float x,
         float y) {
  // Checked first, so that an unknown name gets a different message from a child of the wrong
  // kind. Rich text boxes need a lookup of their own, as in describe.
  if (!surface.findChild<Control>(child) && !surface.findChild<HeadlessRichTextBox>(child))
    throw Error(err::kInvalidCall, std::string("no child control \"") + child + "\"");
  switch (action) {
    case CORVANE_ACTION_CLICK:
      if (auto* check = surface.findChild<HeadlessCheckButton>(child)) return check->click();
      if (auto* option = surface.findChild<HeadlessOptionButton>(child)) return option->click();
      if (auto* command = surface.findChild<HeadlessCommandButton>(child)) return command->click();
      if (auto* box = surface.findChild<HeadlessRichTextBox>(child)) return box->click();
      wrongKind(child, "be clicked");
    case CORVANE_ACTION_CHOOSE:
      if (auto* combo = surface.findChild<HeadlessComboBox>(child)) return combo->choose(value);
      wrongKind(child, "choose an entry");
    case CORVANE_ACTION_MOUSE_DOWN:
    case CORVANE_ACTION_MOUSE_MOVE:
    case CORVANE_ACTION_MOUSE_UP:
      if (auto* picture = surface.findChild<HeadlessPictureBox>(child)) {
        const auto button = int16_t(value);
        if (action == CORVANE_ACTION_MOUSE_DOWN) return picture->mouseDown(button, 0, x, y);
        if (action == CORVANE_ACTION_MOUSE_MOVE) return picture->mouseMove(button, 0, x, y);
        return picture->mouseUp(button, 0, x, y);
      }
      wrongKind(child, "take the mouse");
  }
  throw Error(err::kInvalidCall, std::string("child control \"") + child + "\": unknown action " +
                                     std::to_string(action));
}

}  // namespace

// A host can list the children by raising index until CORVANE_S_FALSE: with three children, 0 to 2
// succeed and 3 ends the list. The count is set in both cases.
CorvaneHResult getChildInfo(CorvaneCControl* control, uint32_t index, CorvaneCChildInfo* child,
                            uint32_t* count) {
  // describe clears the whole current structure, so a shorter one would be overrun.
  if (child && child->size < sizeof *child) return CORVANE_E_INVALIDARG;
  return withSurface(control, nullptr, [&](HeadlessContainer& surface) {
    const std::vector<std::string> names = surface.childNames();
    if (count) *count = uint32_t(names.size());
    if (index >= names.size()) return CORVANE_S_FALSE;
    if (child) describe(surface, names[index], *child);
    return CORVANE_S_OK;
  });
}

// A caller can ask for the length first, with size 0, and call again with a buffer of length + 1
// bytes. The first call then returns CORVANE_E_INVALIDARG although it has set the length.
CorvaneHResult getChildListItem(CorvaneCControl* control, const char* child, int32_t index,
                                char* buffer, uint32_t size, uint32_t* length) {
  if (!child || !length || (size && !buffer)) return CORVANE_E_POINTER;
  *length = 0;
  return withSurface(control, nullptr, [&](HeadlessContainer& surface) {
    const HeadlessComboBox* combo = surface.findChild<HeadlessComboBox>(child);
    if (!combo || index < 0 || index >= combo->ListCount()) return CORVANE_E_INVALIDARG;
    const std::string item = combo->List(index);
    *length = uint32_t(item.size());
    // The zero needs a byte too: an item of five bytes takes a buffer of six. Nothing is copied
    // when it does not fit.
    if (size < item.size() + 1) return CORVANE_E_INVALIDARG;
    std::memcpy(buffer, item.c_str(), item.size() + 1);
    return CORVANE_S_OK;
  });
}

CorvaneHResult childAction(CorvaneCControl* control, const char* child, int32_t action,
                           int32_t value, float x, float y, CorvaneExceptionInfo* info) {
  if (!child) return CORVANE_E_POINTER;
  // The action may raise events whose handlers release the control; withSurface holds it until act
  // has returned.
  return withSurface(control, info, [&](HeadlessContainer& surface) {
    act(surface, child, action, value, x, y);
    return CORVANE_S_OK;
  });
}

}  // namespace corvane::library::c_abi

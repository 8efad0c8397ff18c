#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/rich_text_box.h"
#include "editor/toolbar.h"

namespace corvane {

// The toolbar following the selection, an opt-in of the editor (Vellora's
// setToolbarFollowsSelection). While it is installed as the box's listener, every selection
// change and every change of the content shows the selection's bold, italic, underline,
// strike-through, bullets, alignment, font and size in the toolbar, then passes the notification
// on to the editor's relay, so the host's handler of the relayed event finds the toolbar already
// showing the selection.
//
// Showing writes only the toolbar's controls, quietly: no click handler runs, so nothing is
// written to the box and no toolbar event is raised. What each control shows:
// - the five check buttons: set when the selection has the attribute, clear when it has not,
//   grey (value 2) when the selection is mixed;
// - the alignment buttons: the selection's alignment chosen, none chosen when mixed;
// - the font list: the entry of the selection's font (the combo box's rule: the exact name, else
//   the name ignoring case), no entry when mixed or when the font is not in the list;
// - the size list: the entry whose index gives the selection's size by the toolbar's rule
//   (index 0 for 10 points ... index 6 for 22 points), no entry for a mixed size or another size.
// The colour button keeps the last picked colour: it is the pick's memory, not a reading.
//
// A pause (held by the editor during an export and an import, whose walks move the selection at
// every position) defers the showing to the end of the outermost pause, which shows once.
class ToolbarFollower : public RichTextBoxListener {
 public:
  ToolbarFollower(Toolbar& toolbar, RichTextBox& box, RichTextBoxListener& relay)
      : toolbar_(toolbar), box_(box), relay_(relay) {}

  // Whether the editor has installed the follower as the box's listener; a pause that ends while
  // it is off shows nothing.
  void setInstalled(bool installed) { installed_ = installed; }

  // Shows the selection when the follower is installed and no pause holds it back.
  void showWhenNotPaused();

  // Reads the selection's formatting and shows it in the toolbar. A read or a write that fails
  // leaves that control as it was and goes on with the next: showing is a courtesy that never
  // fails a selection change.
  void showSelection();

  // Defers the showing while it lives; the outermost pause shows the selection when it ends.
  class Pause {
   public:
    explicit Pause(ToolbarFollower& follower);
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

   private:
    ToolbarFollower& follower_;
  };

  // The box's notifications: the selection is shown first, then the relay hears them.
  void Change() override;
  void Click() override { relay_.Click(); }
  void SelChange() override;
  void KeyPress(int16_t& keyAscii) override { relay_.KeyPress(keyAscii); }
  void MouseDown(int16_t button, int16_t shift, float& x, float& y) override {
    relay_.MouseDown(button, shift, x, y);
  }
  void MouseMove(int16_t button, int16_t shift, float& x, float& y) override {
    relay_.MouseMove(button, shift, x, y);
  }
  void MouseUp(int16_t button, int16_t shift, float& x, float& y) override {
    relay_.MouseUp(button, shift, x, y);
  }

 private:
  void showSwitch(CheckButton& button, Variant (RichTextBox::*read)() const);
  void showAlignment();
  void showFont();
  void showSize();
  // The font list's entry for a name; the list is copied once for each length it has.
  int32_t fontIndex(const std::string& name);

  Toolbar& toolbar_;
  RichTextBox& box_;
  RichTextBoxListener& relay_;
  bool installed_ = false;
  int pauses_ = 0;
  std::vector<std::string> fontList_;
};

}  // namespace corvane

#pragma once

#include "core/rich_text_box.h"
#include "editor/editor_parts.h"

namespace corvane {

// Passes the box's own notifications on to the host as the editor's events, one event each and
// nothing else: no attribute is read and the toolbar is not updated. The key code and the
// pointer coordinates are the box's own values: what the host's handler stores in them goes
// back to the box.
//
// The editor lets the relay hear the box only while the editor's events have a listener (or the
// toolbar follower, which passes every notification on, is on): the box then knows nobody hears
// its notifications and takes its quickest way, as the export's walk does with one selection per
// position. Without a listener every relay would raise an event nobody hears, and the key code
// and coordinates would come back unchanged, so nothing else changes.
class BoxRelay : public RichTextBoxListener {
 public:
  BoxRelay(RichTextBox& box, VelloraEventSource& events) : box_(box), events_(events) {}

  void Change() override;
  void Click() override;
  void SelChange() override;
  // A code the host's handler stores in KeyCode replaces the typed key. A value that is no
  // 16-bit number leaves the key code as it was and raises the conversion's error out of the
  // notification.
  void KeyPress(int16_t& keyAscii) override;
  void MouseDown(int16_t button, int16_t shift, float& x, float& y) override;
  void MouseMove(int16_t button, int16_t shift, float& x, float& y) override;
  void MouseUp(int16_t button, int16_t shift, float& x, float& y) override;

 private:
  using MouseEvent = void (VelloraEvents::*)(Variant&, Variant&);
  void relayPointer(VelloraEvents::MemberId id, MouseEvent event, float& x, float& y);

  RichTextBox& box_;
  VelloraEventSource& events_;
};

}  // namespace corvane

#include "editor/box_relay.h"

namespace corvane {

void BoxRelay::Change() {
  raiseEvent(events_, VelloraEvents::kOnEditBoxChange, &VelloraEvents::OnEditBoxChange);
}

void BoxRelay::Click() {
  raiseEvent(events_, VelloraEvents::kOnEditBoxClick, &VelloraEvents::OnEditBoxClick);
}

// The selection is read when the notification arrives.
void BoxRelay::SelChange() {
  Variant selectionStart(box_.SelStart());
  Variant selectionLength(box_.SelLength());
  raiseEvent(events_, VelloraEvents::kOnEditBoxSelectChange, &VelloraEvents::OnEditBoxSelectChange,
             selectionStart, selectionLength);
}

void BoxRelay::KeyPress(int16_t& keyAscii) {
  Variant keyCode(keyAscii);
  raiseEvent(events_, VelloraEvents::kOnEditBoxKeyPress, &VelloraEvents::OnEditBoxKeyPress,
             keyCode);
  keyAscii = keyCode.toInteger();
}

// Button and shift are not passed on.
void BoxRelay::MouseDown(int16_t, int16_t, float& x, float& y) {
  relayPointer(VelloraEvents::kOnEditBoxMouseDown, &VelloraEvents::OnEditBoxMouseDown, x, y);
}

void BoxRelay::MouseMove(int16_t, int16_t, float& x, float& y) {
  relayPointer(VelloraEvents::kOnEditBoxMouseMove, &VelloraEvents::OnEditBoxMouseMove, x, y);
}

void BoxRelay::MouseUp(int16_t, int16_t, float& x, float& y) {
  relayPointer(VelloraEvents::kOnEditBoxMouseUp, &VelloraEvents::OnEditBoxMouseUp, x, y);
}

// Both coordinates are converted back before either is stored, so a value that is no number
// leaves both as they were.
void BoxRelay::relayPointer(VelloraEvents::MemberId id, MouseEvent event, float& x, float& y) {
  Variant vx(x);
  Variant vy(y);
  raiseEvent(events_, id, event, vx, vy);
  const float newX = vx.toSingle();
  const float newY = vy.toSingle();
  x = newX;
  y = newY;
}

}  // namespace corvane

#pragma once

#include "platform/headless/headless_control.h"

namespace corvane::headless {

// Picture box: shows its picture from the top-left corner and lies above its sibling controls
// (the container keeps picture boxes on top of the stacking order). Child controls can lie in it.
class HeadlessPictureBox : public PictureBox, public HeadlessControl {
 public:
  static constexpr float kTwipsPerPixel = 15;

  using HeadlessControl::HeadlessControl;

  void setPicture(const Image& picture) override { picture_ = picture; }
  const Image& picture() const override { return picture_; }
  int32_t Point(float x, float y) const override;
  void setMousePointer(const MousePointer& pointer) override { pointer_ = pointer; }
  const MousePointer& mousePointer() const { return pointer_; }

  // The user presses, moves or releases the mouse over the box; X and Y in twips relative to
  // the box's inner area (a pointer dragged beyond the box reports points outside it).
  void mouseDown(int16_t button, int16_t shift, float x, float y);
  void mouseMove(int16_t button, int16_t shift, float x, float y);
  void mouseUp(int16_t button, int16_t shift, float x, float y);

 private:
  Image picture_;
  MousePointer pointer_;
};

}  // namespace corvane::headless

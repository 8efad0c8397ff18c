/*
 * Answers colour queries from the box's picture and lets a program act as the mouse. The three
 * drivers check that the box is shown before its handler runs.
 */
#include "platform/headless/headless_picture_box.h"

#include <cmath>

namespace corvane::headless {

int32_t HeadlessPictureBox::Point(float x, float y) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return -1;
  // Floor, not truncation: x = -1 gives pixel -1 and is rejected, where truncation would give
  // pixel 0. x = 44 gives pixel 2.
  const double px = std::floor(static_cast<double>(x) / kTwipsPerPixel);
  const double py = std::floor(static_cast<double>(y) / kTwipsPerPixel);
  if (px < 0 || py < 0 || px >= picture_.width || py >= picture_.height) return -1;
  return colorValueOfPixel(picture_.at(static_cast<int>(px), static_cast<int>(py)));
}

void HeadlessPictureBox::mouseDown(int16_t button, int16_t shift, float x, float y) {
  requireShown("press the mouse over");
  notify(onMouseDown, button, shift, x, y);
}

void HeadlessPictureBox::mouseMove(int16_t button, int16_t shift, float x, float y) {
  requireShown("move the mouse over");
  notify(onMouseMove, button, shift, x, y);
}

void HeadlessPictureBox::mouseUp(int16_t button, int16_t shift, float x, float y) {
  requireShown("release the mouse over");
  notify(onMouseUp, button, shift, x, y);
}

}  // namespace corvane::headless

#include "editor/layout.h"

namespace corvane {

namespace {

// Runs one step of the resize handling; its failure ends only that step. Host handlers of
// OnResize and OnToolbarOversize run inside a step, so their errors are ignored too.
template <class Step>
void ignoringFailure(Step&& step) noexcept {
  try {
    step();
  } catch (...) {
  }
}

void placeToolbar(Container& container, Frame& toolbar) {
  toolbar.Move(0, 0, container.ScaleWidth());
}

// The height below the toolbar is computed in single precision; an inner height smaller than
// the toolbar's gives a negative height, which the box may reject.
void placeBox(Container& container, Frame& toolbar, RichTextBox& box) {
  const float top = toolbar.Height();
  box.Move(0, top, container.ScaleWidth(), container.ScaleHeight() - top);
}

// The arguments are copies: what the host's handler writes into them changes nothing.
void reportSize(EditorParts& parts) {
  Variant width(parts.container.ScaleWidth());
  Variant height(parts.container.ScaleHeight());
  raiseEvent(parts.events, VelloraEvents::kOnResize, &VelloraEvents::OnResize, width, height);
}

// The inner width is read after OnResize, whose handler may have resized the control.
void checkToolbarFits(EditorParts& parts, float toolbarRowWidth) {
  if (parts.container.ScaleWidth() < toolbarRowWidth) {
    raiseEvent(parts.events, VelloraEvents::kOnToolbarOversize, &VelloraEvents::OnToolbarOversize);
  }
}

}  // namespace

void layOutEditor(EditorParts& parts, Frame& toolbar, float toolbarRowWidth) {
  ignoringFailure([&] { placeToolbar(parts.container, toolbar); });
  ignoringFailure([&] { placeBox(parts.container, toolbar, parts.box); });
  ignoringFailure([&] { reportSize(parts); });
  ignoringFailure([&] { checkToolbarFits(parts, toolbarRowWidth); });
}

}  // namespace corvane

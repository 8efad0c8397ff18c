#include "editor/palette.h"

#include "editor/pictures.h"

namespace corvane {

namespace {

// What PictureBox::Point gives for a point outside the picture.
constexpr int32_t kNoColor = -1;

PictureBox& makePal(Container& container) {
  PictureBox& pal = container.addPictureBox(
      ChildSpec{"pal", Place{1440, 1080, 2580, 4260}, "", /*visible=*/false});
  pal.setPicture(pictures::palettePicture());
  pal.setMousePointer(pictures::eyedropperPointer());
  return pal;
}

// The close button covers the white corner right of the palette's top section; it is
// graphical so that its background shows the previewed colour.
CommandButton& makeCcl(Container& container, PictureBox& pal) {
  CommandButton& ccl =
      container.addCommandButton(ChildSpec{"ccl", Place{2100, 0, 435, 420}, ""}, &pal);
  ccl.setCaption("X");
  ccl.setCaptionFont(CaptionFont{"MS Sans Serif", 18, true});
  return ccl;
}

}  // namespace

Palette::Palette(EditorParts& parts, Frame& toolbar, CommandButton& colorButton)
    : parts_(parts),
      toolbar_(toolbar),
      color_(colorButton),
      pal_(makePal(parts.container)),
      ccl_(makeCcl(parts.container, pal_)) {
  connectHandlers();
}

void Palette::connectHandlers() {
  color_.onClick = [this] { colorClick(); };
  pal_.onMouseMove = [this](int16_t, int16_t, float x, float y) { palMouseMove(x, y); };
  // Any button picks, whatever the shift keys.
  pal_.onMouseUp = [this](int16_t, int16_t, float x, float y) { palMouseUp(x, y); };
  ccl_.onClick = [this] { cclClick(); };
}

// Opens the palette below the colour button, right edges aligned. The button's place is inside
// the toolbar frame; the frame sits at the editor's top-left corner after the layout, so no
// frame offset is added. Every click places it again and raises the events again.
void Palette::colorClick() {
  pal_.setVisible(true);
  pal_.Move(color_.Left() + color_.Width() - pal_.Width(), color_.Top() + color_.Height());
  raiseEvent(parts_.events, VelloraEvents::kOnColorClick, &VelloraEvents::OnColorClick);
  // Only reported: the palette stays shown and placed.
  const float reach = static_cast<float>(toolbar_.Height() + pal_.Height());
  if (reach > parts_.container.ScaleHeight()) {
    raiseEvent(parts_.events, VelloraEvents::kOnColorPaletteOversize,
               &VelloraEvents::OnColorPaletteOversize);
  }
}

// Previews the colour under the pointer, pressed or not.
void Palette::palMouseMove(float x, float y) {
  const int32_t color = pal_.Point(x, y);
  if (color == kNoColor) return;
  ccl_.setBackColor(color);
}

// The host's handler of OnColorChange runs before the colour reaches the selection, so it still
// finds the old colour there; the colour written is the one sampled, whatever the handler does
// with its argument.
void Palette::palMouseUp(float x, float y) {
  const int32_t color = pal_.Point(x, y);
  if (color == kNoColor) return;
  color_.setBackColor(color);
  pal_.setVisible(false);
  Variant newColor(color);
  raiseEvent(parts_.events, VelloraEvents::kOnColorChange, &VelloraEvents::OnColorChange, newColor);
  const UndoGroup step(parts_.box);
  parts_.box.setSelColor(Variant(color));
}

// Closes without touching the selection; the close button keeps its last preview colour.
void Palette::cclClick() {
  pal_.setVisible(false);
  raiseEvent(parts_.events, VelloraEvents::kOnColorCancelClick, &VelloraEvents::OnColorCancelClick);
}

}  // namespace corvane

#pragma once

#include "editor/editor_parts.h"
#include "host/controls.h"

namespace corvane {

// The colour palette: a picture box of colour cells with a close button, opened by the
// toolbar's colour button. Moving the pointer over it previews the colour under the pointer in
// the close button; releasing any mouse button over it picks that colour for the selection.
//
// A pointer pressed over the palette and dragged beyond its picture reports points outside it.
// Such a point has no colour: a move there keeps the last preview, and a release there picks
// nothing (the palette stays open, nothing is written and no event is raised), the way a drag off
// a button cancels it.
class Palette {
 public:
  // Creates the hidden palette with its picture, eyedropper pointer and close button, and
  // connects the colour button, the palette and the close button.
  Palette(EditorParts& parts, Frame& toolbar, CommandButton& colorButton);
  Palette(const Palette&) = delete;
  Palette& operator=(const Palette&) = delete;

  PictureBox& pal() { return pal_; }
  CommandButton& ccl() { return ccl_; }

 private:
  void connectHandlers();

  // One handler per notification.
  void colorClick();
  void palMouseMove(float x, float y);
  void palMouseUp(float x, float y);
  void cclClick();

  EditorParts& parts_;
  Frame& toolbar_;
  CommandButton& color_;
  PictureBox& pal_;
  CommandButton& ccl_;
};

}  // namespace corvane

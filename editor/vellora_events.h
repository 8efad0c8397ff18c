#pragma once

#include <cstdint>
#include <string_view>

#include "core/variant.h"

namespace corvane {

// The events of a Vellora editor, in the order of its event interface. A host derives from this
// class, overrides what it handles and connects it with Vellora::connect. Every argument is a
// Variant passed by reference: some of them refer to a value of the editor's own (a typed key,
// an export's position), so a handler's write reaches the editor.
class VelloraEvents {
 public:
  // Member ids, the events' numbers in the event interface (1 to 27). Generic handlers
  // (Vellora::connectGeneric) receive them.
  enum MemberId : int32_t {
    kOnColorClick = 1,
    kOnColorChange = 2,
    kOnColorCancelClick = 3,
    kOnColorPaletteOversize = 4,
    kOnToolbarOversize = 5,
    kOnBoldClick = 6,
    kOnItalicClick = 7,
    kOnUnderlineClick = 8,
    kOnStrikeThruClick = 9,
    kOnBulletsClick = 10,
    kOnAlignmentChange = 11,
    kOnFontChange = 12,
    kOnFontSizeChange = 13,
    kOnEditBoxClick = 14,
    kOnEditBoxMouseMove = 15,
    kOnEditBoxMouseDown = 16,
    kOnEditBoxMouseUp = 17,
    kOnEditBoxChange = 18,
    kOnEditBoxSelectChange = 19,
    kOnEditBoxKeyPress = 20,
    kOnResize = 21,
    kOnDiskAccess = 22,
    kRTF2HTMLProgress = 23,
    kRTF2HTMLStart = 24,
    kRTF2HTMLEnd = 25,
    kOnOpenStateStart = 26,
    kOnOpenStateEnd = 27,
  };
  static constexpr int32_t kEventCount = 27;

  // The event's name for a member id ("OnColorClick" for 1), empty for an unknown id.
  static std::string_view name(int32_t memberId);

  virtual ~VelloraEvents() = default;

  // The palette was shown and placed by the colour button.
  virtual void OnColorClick() {}
  // A colour was picked on the palette (colour value 0x00BBGGRR, 32-bit); raised before the
  // colour is written to the selection.
  virtual void OnColorChange(Variant& NewColor) { (void)NewColor; }
  // The palette's close button was clicked.
  virtual void OnColorCancelClick() {}
  // The shown palette reaches below the editor's inner height.
  virtual void OnColorPaletteOversize() {}
  // The editor is narrower than the toolbar's row of controls.
  virtual void OnToolbarOversize() {}
  virtual void OnBoldClick() {}
  virtual void OnItalicClick() {}
  virtual void OnUnderlineClick() {}
  virtual void OnStrikeThruClick() {}
  virtual void OnBulletsClick() {}
  // HTML alignment code, 16-bit: 0 left, 1 centre, 2 right.
  virtual void OnAlignmentChange(Variant& NewAlignment) { (void)NewAlignment; }
  // The font name the font list shows.
  virtual void OnFontChange(Variant& NewFontCaption) { (void)NewFontCaption; }
  // The size list's index, 16-bit, 0 to 6.
  virtual void OnFontSizeChange(Variant& NewSizeIndex) { (void)NewSizeIndex; }
  virtual void OnEditBoxClick() {}
  // X and Y refer to the box's own pointer coordinates (twips, single precision).
  virtual void OnEditBoxMouseMove(Variant& X, Variant& Y) { (void)X, (void)Y; }
  virtual void OnEditBoxMouseDown(Variant& X, Variant& Y) { (void)X, (void)Y; }
  virtual void OnEditBoxMouseUp(Variant& X, Variant& Y) { (void)X, (void)Y; }
  virtual void OnEditBoxChange() {}
  // The box's SelStart and SelLength after the change, 32-bit.
  virtual void OnEditBoxSelectChange(Variant& SelectionStart, Variant& SelectionLength) {
    (void)SelectionStart, (void)SelectionLength;
  }
  // Refers to the typed key's 16-bit code: a code stored here is the one the box processes.
  virtual void OnEditBoxKeyPress(Variant& KeyCode) { (void)KeyCode; }
  // Copies of the editor's inner width and height (single precision).
  virtual void OnResize(Variant& Width, Variant& Height) { (void)Width, (void)Height; }
  // A slice was written to the export file; the arguments refer to the export's own values.
  virtual void OnDiskAccess(Variant& AccessMode, Variant& Filename, Variant& CharSafe) {
    (void)AccessMode, (void)Filename, (void)CharSafe;
  }
  // After every position of an export; Actual refers to the position just walked.
  virtual void RTF2HTMLProgress(Variant& Total, Variant& Actual) { (void)Total, (void)Actual; }
  virtual void RTF2HTMLStart(Variant& ActualTime) { (void)ActualTime; }
  virtual void RTF2HTMLEnd(Variant& ActualTime) { (void)ActualTime; }
  // Before and after OpenState loads the state file.
  virtual void OnOpenStateStart(Variant& ActualTime) { (void)ActualTime; }
  virtual void OnOpenStateEnd(Variant& ActualTime) { (void)ActualTime; }
};

}  // namespace corvane

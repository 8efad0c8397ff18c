#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/rich_text_box.h"
#include "core/variant.h"
#include "host/controls.h"
#include "host/event_source.h"
#include "host/host.h"
#include "sourcebox/html_text_box_events.h"
#include "sourcebox/tag_painter.h"

namespace corvane {

// The HTML source box: HTML code as plain text in one rich text box `rtf` that fills the
// control, painted in a tag style and a text style (TagPainter) in a full pass on request
// (PaintCode, SetHTMLCode) and while the user types "<" and ">".
//
// The host reads and writes the public variables directly. Writing a style variable repaints
// nothing: the value is used from the next style application on. Nothing is saved with the
// host's document; every instance starts from the initial values below and an empty box.
//
// No method catches errors: a value that cannot be converted (error 13, 6 or 94) or that the box
// rejects (380) ends the method with a corvane::Error, and what was done before stays done.
//
// Events: the six declared events are relays of the box's Change, KeyPress, MouseMove, Click,
// MouseDown and MouseUp, raised after the control's own handling of the notification (see
// HTMLTextBoxEvents), so a host that connects hears what the user does.
class HTMLTextBox {
 public:
  // Creates the control's surface (design size 4800 x 3600 twips) with its one child, the box
  // `rtf` (design place 600, 480, 3375 x 2295; font "Times New Roman" 9.75), names the "about"
  // property page and connects `events` when given. The first resize places the box.
  explicit HTMLTextBox(Host& host, HTMLTextBoxEvents* events = nullptr);
  ~HTMLTextBox();

  HTMLTextBox(const HTMLTextBox&) = delete;
  HTMLTextBox& operator=(const HTMLTextBox&) = delete;

  // --- public variables, in the order of the interface
  // Holds whatever the host stores; the control never uses it.
  int16_t TagCount = 0;
  // Colour values 0x00BBGGRR of the tag style and the text style.
  int32_t TagColor = 0;
  int32_t TextForeColor = 0;
  // The tag style: Boolean values (true is -1, stored as the host gives them), font name
  // (empty: the box keeps its own) and size in points (0: the box keeps its own).
  int16_t TagBold = 0;
  int16_t TagItalic = 0;
  int16_t TagUnderline = 0;
  std::string TagFont;
  int16_t TagFontSize = 0;
  // The text style, the same way.
  int16_t TextBold = 0;
  int16_t TextItalic = 0;
  int16_t TextUnderline = 0;
  std::string TextFont;
  int16_t TextFontSize = 0;
  // Holds whatever the host stores, also an object reference; the control never uses it.
  Variant about;

  // --- methods, in the order of the interface
  // The box's SelStart, as a Long.
  Variant GetSelStart();
  // SelStart + SelLength (read in this order) as a Long: one past the last selected character.
  Variant GetSelEnd();
  // Stores the colour (omitted: 255, pure red) in TagColor. Repaints nothing.
  void SetTagColor(const Variant& NewTagColor = Variant::missing());
  // Stores the colour (omitted: 0, black) in TextForeColor. Repaints nothing.
  void SetForeColor(const Variant& NewForeColor = Variant::missing());
  // Sets one style: the tag style when ApplyToTags is exactly true (-1), the text style for any
  // other value. Stores the name as text, then the size as a 16-bit integer (12.4 -> 12), then
  // the three Boolean values unchanged. A size that cannot be converted fails after the name is
  // stored and leaves the size and the Boolean values as they were. Omitted name: "Arial";
  // omitted size: "10". Repaints nothing.
  void SetFont(int16_t ApplyToTags = -1, const Variant& NewFontName = Variant::missing(),
               const Variant& NewFontSize = Variant::missing(), int16_t NewBold = 0,
               int16_t NewItalic = 0, int16_t NewUnderline = 0);
  // Replaces the box's text with the code, then paints it (PaintCode). A pass that fails leaves
  // the new text in the box, painted up to the failing character.
  void SetHTMLCode(const std::string& HTMLCode);
  // SetHTMLCode of a string the caller gives away (a file's content): it is freed once the box
  // holds the text, before the pass, so a large source is not held twice while it is painted.
  void SetOwnedHTMLCode(std::string&& HTMLCode);
  // The box's plain text.
  std::string GetHTMLCode();
  // Selects from SStart up to, not including, SEnd: writes SStart as a Long to SelStart, then
  // SEnd - SStart (as numbers) as a Long to SelLength. When SEnd lies before SStart the length
  // is negative and the box rejects it (error 380); the new SelStart stays, as after any failed
  // second write.
  void SelectText(const Variant& SStart, const Variant& SEnd);
  // The full pass of the tag colouring (TagPainter::PaintCode); the caret ends at the end of
  // the text with nothing selected.
  void PaintCode();

  // --- events
  void connect(HTMLTextBoxEvents* sink) { events_.connect(sink); }
  void disconnect(HTMLTextBoxEvents* sink) { events_.disconnect(sink); }
  void connectGeneric(GenericEventHandler handler) { events_.connectGeneric(std::move(handler)); }

  // --- the platform side, for widgets and hosts that embed the control
  Container& container() { return *container_; }
  RichTextBox& box() { return rtf_; }
  // Set while a pass is inside a tag (see TagPainter::inTag).
  bool inTag() const { return painter_.inTag(); }

 private:
  // Hears the box's notifications and hands them to the control's handlers.
  class BoxListener : public RichTextBoxListener {
   public:
    explicit BoxListener(HTMLTextBox& control) : control_(control) {}
    void Change() override { control_.rtfChange(); }
    void Click() override { control_.rtfClick(); }
    void KeyPress(int16_t& keyAscii) override { control_.rtfKeyPress(keyAscii); }
    void MouseDown(int16_t, int16_t, float& x, float& y) override { control_.rtfMouseDown(x, y); }
    void MouseMove(int16_t, int16_t, float& x, float& y) override { control_.rtfMouseMove(x, y); }
    void MouseUp(int16_t, int16_t, float& x, float& y) override { control_.rtfMouseUp(x, y); }

   private:
    HTMLTextBox& control_;
  };

  static RichTextBox& addSourceBox(Container& container);
  PaintStyle tagStyle() const;
  PaintStyle textStyle() const;

  // Notification handlers.
  void containerResize();
  void rtfChange();
  void rtfClick();
  void rtfKeyPress(int16_t& keyAscii);
  void rtfMouseDown(float x, float y);
  void rtfMouseMove(float x, float y);
  void rtfMouseUp(float x, float y);

  Host& host_;
  std::unique_ptr<Container> container_;
  RichTextBox& rtf_;
  TagPainter painter_;
  EventSource<HTMLTextBoxEvents> events_;
  BoxListener listener_{*this};
};

}  // namespace corvane

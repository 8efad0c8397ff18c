#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/rich_text_box.h"
#include "core/variant.h"
#include "editor/box_relay.h"
#include "editor/editor_parts.h"
#include "editor/palette.h"
#include "editor/toolbar.h"
#include "editor/toolbar_follow.h"
#include "editor/vellora_events.h"
#include "host/controls.h"
#include "host/event_source.h"
#include "host/host.h"

namespace corvane {

// The visual HTML editor: a rich text box under a formatting toolbar with a colour palette. The
// host calls its methods, reads and writes its three public variables and hears its 27 events
// (VelloraEvents). Everything runs on the host's one thread; events are raised synchronously and
// every method may be called from inside the host's handler of any event.
//
// Failures end a method with a corvane::Error carrying the runtime error number; what the
// method did before the failure stays done. Only C() and the resize handling ignore failures.
class Vellora {
 public:
  static constexpr float kDesignWidth = 6705;
  static constexpr float kDesignHeight = 5835;
  // The one state file of every editor on the machine (mapped to a local folder by the box).
  static constexpr const char* kStatePath = "C:\\vellora.state";

  // Creates the control surface and its children through the host and runs the start-up, which
  // raises OnFontSizeChange and OnFontChange: `events`, when given, is connected first so that
  // it hears them.
  explicit Vellora(Host& host, VelloraEvents* events = nullptr);
  ~Vellora();
  Vellora(const Vellora&) = delete;
  Vellora& operator=(const Vellora&) = delete;

  // --- public variables, read and written by the host directly
  // Holds whatever the host stores; the control never touches it.
  Variant State;
  // The export's cancel flag, a Boolean value (true is -1): an export stops when it is exactly
  // -1. CancelConversion sets it; only the host sets it back to 0.
  int16_t CancelC = 0;
  // Holds whatever the host stores; the control never touches it.
  Variant about;

  // --- events
  void connect(VelloraEvents* sink) {
    events_.connect(sink);
    chooseBoxListener();
  }
  void disconnect(VelloraEvents* sink) {
    events_.disconnect(sink);
    chooseBoxListener();
  }
  // Hears every event by member id (VelloraEvents::MemberId) with its arguments by reference.
  void connectGeneric(GenericEventHandler handler) {
    events_.connectGeneric(std::move(handler));
    chooseBoxListener();
  }

  // --- methods, in the order of the dispatch interface
  // Replaces the whole content with the text.
  void SetPlainText(const Variant& NewText);
  // The box's whole text.
  Variant GetPlainText();
  // Chooses the font list's entry Index (16-bit), which applies that font to the selection,
  // raises OnFontChange and gives the focus to the box; 380 outside the list.
  void SetFont(const Variant& Index);
  // The font list's index as a 16-bit integer, -1 when nothing is chosen.
  Variant GetFont();
  // Writes SelStart, then SelLength (32-bit each): a bad length leaves the new start in place.
  void SelectText(const Variant& SelectionStart, const Variant& SelectionLength);
  // Replaces the eleven toolbar tool tips, in this order; a failing argument leaves the tool
  // tips written before it.
  void TranslateInterface(const Variant& Bold, const Variant& Italic, const Variant& Underline,
                          const Variant& StrikeThru, const Variant& Bullets,
                          const Variant& LeftAlignment, const Variant& CenterAlignment,
                          const Variant& RightAlignment, const Variant& Fonts, const Variant& Sizes,
                          const Variant& Colors);
  // A modal information box naming the host program; an omitted name shows as empty.
  void AboutBox(const Variant& UsingBy = Variant::missing());
  // The position of FindString between the positions (omitted: 0 and the text's length, read
  // now), or -1; the given positions go to the box unconverted.
  Variant FindText(const Variant& FindString, const Variant& StartPosition = Variant::missing(),
                   const Variant& EndPosition = Variant::missing());
  // Does nothing: the font list keeps the screen's order.
  void SortFonts();
  // The background colour of the control's own surface (not of the box).
  void SetBackColor(const Variant& NewColor);
  // Sets CancelC to true (-1), which stops a running export at its next test of the flag.
  void CancelConversion();
  // Gives the focus to the box; never fails.
  void C();
  // The HTML code of the box's content (Empty after a cancel). Omitted parameters take false,
  // "C:\vellora.temp", false, 50 and true.
  Variant GetHTMLCode(const Variant& WriteToDisk = Variant::missing(),
                      const Variant& Filename = Variant::missing(),
                      const Variant& OutputAppend = Variant::missing(),
                      const Variant& DiskInterval = Variant::missing(),
                      const Variant& SpecialCodes = Variant::missing());
  // The alignment word of an HTML alignment code.
  Variant GAC(const Variant& X);
  // Writes the whole content to the state file as rich text, replacing it.
  void SaveState();
  // Raises OnOpenStateStart, loads the state file, raises OnOpenStateEnd. A failing load ends
  // the method before OnOpenStateEnd.
  void OpenState();
  void OpenRTF(const Variant& Filename);
  void SaveRTF(const Variant& Filename);
  // Writes the selection as rich text followed by CR LF to a text file, created or emptied.
  void SaveSelectedRTF(const Variant& Filename);
  // Prints the selection on a device handle; omitted: the host's default printer.
  void PrintSelected(const Variant& Device = Variant::missing());
  // Protects the selected text against editing (omitted: true) or removes the protection.
  void LockSelectedText(const Variant& Locked = Variant::missing());
  // Hide or show the toolbar; the layout does not change.
  void HideToolbar();
  void ShowToolbar();
  // Replaces the content with the text of HTML code.
  void SetHTMLCode(std::string_view strHTML);
  // SetHTMLCode of a string the caller gives away (a file's content): the import decodes it in
  // its own memory instead of a copy, so a large document's HTML is held once.
  void SetOwnedHTMLCode(std::string&& strHTML);
  // Standards HTML5 that browsers show as the content: a whole page, or a fragment to embed
  // (see writeHtml5). Raises the export's start, progress and end events and stops on
  // CancelC (Empty after a cancel); writes no export file; the selection is put back.
  Variant GetHTML5Code(bool fragment = false);
  // Replaces the content with what a browser shows for real-world HTML (see
  // parseHtml5Document). Fails with error 5 when the library was built without its HTML5
  // parser.
  void SetHTML5Code(const std::string& html);
  // The colour value 0x00BBGGRR of HTML colour text.
  int32_t HexToDecimal(std::string_view strHex);

  // --- C++ properties beside the type library's members
  // Whether the toolbar follows the selection; off by default, so the toolbar keeps what was
  // last clicked. On: every selection change and every change of the content shows the
  // selection's formatting in the toolbar (ToolbarFollower), quietly: no toolbar event, no
  // write to the box. Turning it on shows the selection at once; turning it off leaves the
  // toolbar as it stands. An export and an import show the selection once, when they end.
  void setToolbarFollowsSelection(bool follows);
  bool toolbarFollowsSelection() const { return followsSelection_; }
  // Shows the selection's formatting in a following toolbar now (nothing while it does not
  // follow, or while an export or an import runs). For a change the box does not notify, such
  // as a formatting key: a platform that learns of it calls this.
  void showSelectionInToolbar() { follower_.showWhenNotPaused(); }

  // --- the children, for platforms and tests
  Host& host() { return host_; }
  Container& container() { return *container_; }
  RichTextBox& box() { return box_; }
  Toolbar& toolbar() { return toolbar_; }
  Palette& palette() { return palette_; }

 private:
  // Who hears the box: the toolbar follower while it is on (it passes every notification on to
  // the relay), else the relay while the editor's events have a listener, else nobody, so that
  // the box takes its quickest way when nothing would hear its notifications.
  void chooseBoxListener();
  // Container notifications.
  void startUp();
  void resize();

  // A Variant parameter as text, numbers written with the host's decimal separator.
  std::string textOf(const Variant& value) const;

  Host& host_;
  VelloraEventSource events_;
  std::unique_ptr<Container> container_;
  RichTextBox& box_;
  EditorParts parts_;
  Toolbar toolbar_;
  Palette palette_;
  BoxRelay relay_;
  ToolbarFollower follower_;
  bool followsSelection_ = false;
};

}  // namespace corvane

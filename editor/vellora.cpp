#include "editor/vellora.h"

#include <utility>

#include "core/error.h"
#include "core/html5_export.h"
#include "core/html_export.h"
#include "core/html_import.h"
#include "editor/about_box.h"
#include "editor/export_relay.h"
#include "editor/layout.h"
#ifdef CORVANE_HTML5_IMPORT
#include "html5import/html5_import.h"
#endif

namespace corvane {

namespace {

constexpr const char* kStartFont = "Times New Roman";

// The box fills the control below the toolbar once the first resize has run; until then it
// stands at its design place.
RichTextBox& makeBox(Container& container) {
  RichTextBox& box = container.addRichTextBox(ChildSpec{"rtf", Place{240, 960, 5775, 4095}, ""});
  box.setFont(BoxFont{kStartFont, 9.75f});
  return box;
}

}  // namespace

// The box comes first so the palette, created last, lies above it.
Vellora::Vellora(Host& host, VelloraEvents* events)
    : host_(host),
      container_(host.createContainer("Vellora", kDesignWidth, kDesignHeight)),
      box_(makeBox(*container_)),
      parts_{host_, *container_, box_, events_, [this] { C(); }},
      toolbar_(parts_),
      palette_(parts_, toolbar_.frame(), toolbar_.color()),
      relay_(box_, events_),
      follower_(toolbar_, box_, relay_) {
  container_->setPropertyPages({"about"});
  connect(events);  // the relay listens to the box from here on when someone hears it
  container_->onInitialize = [this] { startUp(); };
  container_->onResize = [this] { resize(); };
  container_->initialize();
}

Vellora::~Vellora() {
  box_.setListener(nullptr);
  container_->onResize = nullptr;
}

// The two list writes run the lists' click handlers as a user's choice does: a new editor
// types in "Times New Roman" at 10 points, and raises OnFontSizeChange then OnFontChange.
// A screen without "Times New Roman" leaves the font list without a choice (a drop-down list
// takes no text that none of its entries has), so the box keeps its own font.
void Vellora::startUp() {
  toolbar_.tamanos().setListIndex(0);
  const int16_t count = host_.screenFontCount();
  for (int16_t i = 0; i < count; ++i) toolbar_.fuentes().AddItem(host_.screenFont(i));
  toolbar_.fuentes().setText(kStartFont);
}

void Vellora::resize() {
  layOutEditor(parts_, toolbar_.frame(), Toolbar::kRowWidth);
}

std::string Vellora::textOf(const Variant& value) const {
  return value.toText(host_.decimalSeparator());
}

// Each method's changes of the box undo as one step (UndoGroup).

void Vellora::SetPlainText(const Variant& NewText) {
  const std::string text = textOf(NewText);
  const UndoGroup step(box_);
  box_.setText(text);
}

Variant Vellora::GetPlainText() {
  return Variant(box_.Text());
}

void Vellora::SetFont(const Variant& Index) {
  toolbar_.fuentes().setListIndex(Index.toInteger());
}

Variant Vellora::GetFont() {
  return Variant(Variant(toolbar_.fuentes().ListIndex()).toInteger());
}

void Vellora::SelectText(const Variant& SelectionStart, const Variant& SelectionLength) {
  box_.setSelStart(SelectionStart.toLong());
  box_.setSelLength(SelectionLength.toLong());
}

void Vellora::TranslateInterface(const Variant& Bold, const Variant& Italic,
                                 const Variant& Underline, const Variant& StrikeThru,
                                 const Variant& Bullets, const Variant& LeftAlignment,
                                 const Variant& CenterAlignment, const Variant& RightAlignment,
                                 const Variant& Fonts, const Variant& Sizes,
                                 const Variant& Colors) {
  const Variant* texts[] = {&Bold,    &Italic,        &Underline,       &StrikeThru,
                            &Bullets, &LeftAlignment, &CenterAlignment, &RightAlignment,
                            &Fonts,   &Sizes,         &Colors};
  const auto controls = toolbar_.translatableControls();
  for (size_t i = 0; i < controls.size(); ++i) controls[i]->setToolTipText(textOf(*texts[i]));
}

// The parameter is optional without a default; an omitted one names nobody.
void Vellora::AboutBox(const Variant& UsingBy) {
  const std::string usingBy = UsingBy.isMissing() ? std::string() : textOf(UsingBy);
  host_.messageBox(aboutBoxText(usingBy), MessageIcon::Information, kAboutBoxTitle);
}

Variant Vellora::FindText(const Variant& FindString, const Variant& StartPosition,
                          const Variant& EndPosition) {
  const Variant start = StartPosition.isMissing() ? Variant(int32_t{0}) : StartPosition;
  const Variant end = EndPosition.isMissing() ? Variant(box_.TextLength()) : EndPosition;
  const std::string text = textOf(FindString);
  return Variant(box_.Find(text, start, end));
}

void Vellora::SortFonts() {}

void Vellora::SetBackColor(const Variant& NewColor) {
  container_->setBackColor(NewColor.toColor());
}

void Vellora::CancelConversion() {
  CancelC = -1;
}

void Vellora::C() {
  try {
    box_.SetFocus();
  } catch (...) {
    // The focus is a courtesy: a box that cannot take it must not fail the caller.
  }
}

Variant Vellora::GetHTMLCode(const Variant& WriteToDisk, const Variant& Filename,
                             const Variant& OutputAppend, const Variant& DiskInterval,
                             const Variant& SpecialCodes) {
  const ToolbarFollower::Pause showAtTheEnd(follower_);
  ExportRelay relay(events_);
  ExportContext context{box_, host_, relay, [this] { return CancelC == -1; }, &CancelC};
  return corvane::GetHTMLCode(
      context, ExportOptions{WriteToDisk, Filename, OutputAppend, DiskInterval, SpecialCodes});
}

Variant Vellora::GAC(const Variant& X) {
  return corvane::GAC(X);
}

void Vellora::SaveState() {
  box_.SaveFile(kStatePath);
}

void Vellora::OpenState() {
  Variant startTime = host_.timeOfDay();
  raiseEvent(events_, VelloraEvents::kOnOpenStateStart, &VelloraEvents::OnOpenStateStart,
             startTime);
  {
    const UndoGroup step(box_);
    box_.LoadFile(kStatePath);
  }
  Variant endTime = host_.timeOfDay();
  raiseEvent(events_, VelloraEvents::kOnOpenStateEnd, &VelloraEvents::OnOpenStateEnd, endTime);
}

void Vellora::OpenRTF(const Variant& Filename) {
  const std::string path = textOf(Filename);
  const UndoGroup step(box_);
  box_.LoadFile(path);
}

void Vellora::SaveRTF(const Variant& Filename) {
  box_.SaveFile(textOf(Filename));
}

// The selection is read before the file is opened, so nothing in an existing file is lost when
// reading it fails; the file is closed on every path, also when the write fails. The line goes
// to a replacement of the file, which takes its place only once written whole.
void Vellora::SaveSelectedRTF(const Variant& Filename) {
  const std::string path = textOf(Filename);
  const std::string selectedRtf = box_.SelRTF();
  TextFiles& files = host_.files();
  const int16_t number = files.freeFile();
  files.openReplacement(number, path, FileMode::Output);
  try {
    files.writeLine(number, selectedRtf);
  } catch (...) {
    try {
      files.close(number);
    } catch (...) {
      // The write's error is the one to report.
    }
    throw;
  }
  files.close(number);
}

// The parameter is optional without a default; an omitted one prints on the host's default
// printer.
void Vellora::PrintSelected(const Variant& Device) {
  const int32_t device = Device.isMissing() ? host_.defaultPrinter() : Device.toLong();
  box_.SelPrint(device);
}

void Vellora::LockSelectedText(const Variant& Locked) {
  const int16_t locked = Locked.isMissing() ? int16_t{-1} : Locked.toBooleanValue();
  box_.setSelProtected(Variant::booleanValue(locked));
}

void Vellora::HideToolbar() {
  toolbar_.frame().setVisible(false);
}

void Vellora::ShowToolbar() {
  toolbar_.frame().setVisible(true);
}

void Vellora::SetHTMLCode(std::string_view strHTML) {
  const ToolbarFollower::Pause showAtTheEnd(follower_);
  const UndoGroup step(box_);
  corvane::SetHTMLCode(box_, strHTML);
}

void Vellora::SetOwnedHTMLCode(std::string&& strHTML) {
  const ToolbarFollower::Pause showAtTheEnd(follower_);
  const UndoGroup step(box_);
  corvane::SetOwnedHTMLCode(box_, std::move(strHTML));
}

Variant Vellora::GetHTML5Code(bool fragment) {
  const ToolbarFollower::Pause showAtTheEnd(follower_);
  ExportRelay relay(events_);
  ExportContext context{box_, host_, relay, [this] { return CancelC == -1; }, &CancelC};
  Html5WriteOptions options;
  options.fragment = fragment;
  return corvane::GetHTML5Code(context, options);
}

void Vellora::SetHTML5Code(const std::string& html) {
#ifdef CORVANE_HTML5_IMPORT
  corvane::SetHTML5Code(box_, html);
#else
  (void)html;
  throw Error(err::kInvalidCall, "SetHTML5Code: this build has no HTML5 parser (gumbo)");
#endif
}

int32_t Vellora::HexToDecimal(std::string_view strHex) {
  return corvane::HexToDecimal(strHex);
}

// The follower stands between the box and the relay only while it is on, so an editor that does
// not follow pays nothing for it.
void Vellora::setToolbarFollowsSelection(bool follows) {
  followsSelection_ = follows;
  follower_.setInstalled(follows);
  chooseBoxListener();
  if (follows) follower_.showSelection();
}

void Vellora::chooseBoxListener() {
  if (followsSelection_)
    box_.setListener(&follower_);
  else
    box_.setListener(events_.hasListeners() ? &relay_ : nullptr);
}

}  // namespace corvane

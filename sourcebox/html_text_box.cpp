/*
 * Joins one rich text box, a TagPainter and an event source into a control that shows HTML source
 * in two styles. The public style variables are the shared state: the setters store into them, and
 * the painter reads them through references each time it applies a style. Code from the host
 * replaces the box's text and is then painted within the same undo group. Box notifications return
 * through the listener and are relayed as events, key presses after the painter has handled them.
 */
#include "sourcebox/html_text_box.h"

#include <utility>

namespace corvane {

namespace {

constexpr float kDesignWidth = 4800;
constexpr float kDesignHeight = 3600;
constexpr Place kBoxDesignPlace{600, 480, 3375, 2295};
const BoxFont kBoxFont{"Times New Roman", 9.75f};

constexpr int32_t kDefaultTagColor = 255;  // pure red
constexpr int32_t kDefaultForeColor = 0;   // black
constexpr const char* kDefaultFontName = "Arial";
constexpr const char* kDefaultFontSize = "10";

// An omitted optional argument takes its default.
const Variant& orDefault(const Variant& argument, const Variant& fallback) {
  // The result refers to one of the two arguments, so it must be used within the calling
  // expression, while a temporary fallback still exists.
  return argument.isMissing() ? fallback : argument;
}

}  // namespace

// Initialization follows the member declarations: the container must exist before its box, and the
// box before the painter that refers to it.
HTMLTextBox::HTMLTextBox(Host& host, HTMLTextBoxEvents* events)
    : host_(host),
      container_(host.createContainer("HTMLTextBox", kDesignWidth, kDesignHeight)),
      rtf_(addSourceBox(*container_)),
      painter_(rtf_, host, tagStyle(), textStyle()) {
  container_->setPropertyPages({"about"});
  container_->onResize = [this] { containerResize(); };
  rtf_.setListener(&listener_);
  events_.connect(events);
}

HTMLTextBox::~HTMLTextBox() {
  // Members are destroyed in reverse order, the listener before the container, so both callbacks
  // are detached first; otherwise a late notification could reach a control already being torn
  // down.
  rtf_.setListener(nullptr);
  container_->onResize = nullptr;
}

RichTextBox& HTMLTextBox::addSourceBox(Container& container) {
  ChildSpec childSpec;
  childSpec.name = "rtf";
  childSpec.place = kBoxDesignPlace;
  RichTextBox& box = container.addRichTextBox(childSpec);
  box.setFont(kBoxFont);
  return box;
}

PaintStyle HTMLTextBox::tagStyle() const {
  // The braces bind references to the public variables and copy nothing. Their order must match
  // PaintStyle's fields, since bold, italic and underline share a type and a swap would still
  // compile.
  return {TagColor, TagBold, TagItalic, TagUnderline, TagFont, TagFontSize};
}

PaintStyle HTMLTextBox::textStyle() const {
  return {TextForeColor, TextBold, TextItalic, TextUnderline, TextFont, TextFontSize};
}

// --- methods

Variant HTMLTextBox::GetSelStart() {
  return Variant(rtf_.SelStart());
}

Variant HTMLTextBox::GetSelEnd() {
  const int32_t start = rtf_.SelStart();
  const int32_t length = rtf_.SelLength();
  return Variant(start + length);
}

void HTMLTextBox::SetTagColor(const Variant& NewTagColor) {
  TagColor = orDefault(NewTagColor, Variant(kDefaultTagColor)).toColor();
}

void HTMLTextBox::SetForeColor(const Variant& NewForeColor) {
  TextForeColor = orDefault(NewForeColor, Variant(kDefaultForeColor)).toColor();
}

void HTMLTextBox::SetFont(int16_t ApplyToTags, const Variant& NewFontName,
                          const Variant& NewFontSize, int16_t NewBold, int16_t NewItalic,
                          int16_t NewUnderline) {
  const bool tags = ApplyToTags == -1;
  // The references pick the target style once, so the stores below serve both styles.
  std::string& fontName = tags ? TagFont : TextFont;
  int16_t& fontSize = tags ? TagFontSize : TextFontSize;
  int16_t& bold = tags ? TagBold : TextBold;
  int16_t& italic = tags ? TagItalic : TextItalic;
  int16_t& underline = tags ? TagUnderline : TextUnderline;

  // One store at a time: a size that cannot be converted fails with the name already stored.
  fontName = orDefault(NewFontName, Variant(kDefaultFontName)).toText(host_.decimalSeparator());
  fontSize = orDefault(NewFontSize, Variant(kDefaultFontSize)).toInteger();
  bold = NewBold;
  italic = NewItalic;
  underline = NewUnderline;
}

// The code and its painting undo as one step.
void HTMLTextBox::SetHTMLCode(const std::string& HTMLCode) {
  // Spans the text write and the pass; PaintCode opens its own group inside this one.
  const UndoGroup step(rtf_);
  rtf_.setText(HTMLCode);
  PaintCode();
}

void HTMLTextBox::SetOwnedHTMLCode(std::string&& HTMLCode) {
  const UndoGroup step(rtf_);
  {
    // Moving into a local of this inner block frees the string at the closing brace. The parameter
    // is just a reference, so without the move the caller's string would stay alive through the
    // whole pass.
    const std::string code = std::move(HTMLCode);
    rtf_.setText(code);
  }
  PaintCode();
}

std::string HTMLTextBox::GetHTMLCode() {
  return rtf_.Text();
}

void HTMLTextBox::SelectText(const Variant& SStart, const Variant& SEnd) {
  rtf_.setSelStart(SStart.toLong());
  // The difference of the two numbers as given, converted once (half-to-even, 32-bit range).
  const Variant length(SEnd.toDouble() - SStart.toDouble());
  // Rounding the difference can differ from rounding both ends: 2.6 and 5.4 give start 3 and
  // length 3 (from 2.8), so the selection ends at 6, not 5.
  rtf_.setSelLength(length.toLong());
}

void HTMLTextBox::PaintCode() {
  const UndoGroup step(rtf_);
  painter_.PaintCode();
}

// --- notification handlers

void HTMLTextBox::containerResize() {
  rtf_.Move(0, 0, container_->ScaleWidth(), container_->ScaleHeight());
}

void HTMLTextBox::rtfChange() {
  events_.raise(html_text_box_event::kOnChange, "OnChange", &HTMLTextBoxEvents::OnChange);
}

void HTMLTextBox::rtfClick() {
  events_.raise(html_text_box_event::kOnClick, "OnClick", &HTMLTextBoxEvents::OnClick);
}

void HTMLTextBox::rtfKeyPress(int16_t& keyAscii) {
  // Runs before the character goes in, so a typed "<" or ">" already takes the style written here.
  painter_.KeyPress(keyAscii);
  events_.raise(html_text_box_event::kOnKeyPress, "OnKeyPress", &HTMLTextBoxEvents::OnKeyPress);
}

void HTMLTextBox::rtfMouseDown(float x, float y) {
  // Handlers take Variants by reference, so they get these locals; the box's own coordinates stay
  // untouched.
  Variant X(x), Y(y);
  events_.raise(html_text_box_event::kOnMouseDown, "OnMouseDown", &HTMLTextBoxEvents::OnMouseDown,
                X, Y);
}

void HTMLTextBox::rtfMouseMove(float x, float y) {
  Variant X(x), Y(y);
  events_.raise(html_text_box_event::kOnMouseMove, "OnMouseMove", &HTMLTextBoxEvents::OnMouseMove,
                X, Y);
}

void HTMLTextBox::rtfMouseUp(float x, float y) {
  Variant X(x), Y(y);
  events_.raise(html_text_box_event::kOnMouseUp, "OnMouseUp", &HTMLTextBoxEvents::OnMouseUp, X, Y);
}

}  // namespace corvane

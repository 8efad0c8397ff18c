/*
 * Builds the editor's row of formatting controls and turns a click into a write to the box's
 * selection and an event for the host. The constructor makes the frame first, then the controls
 * inside it, fills the size list and connects the handlers last. A handler reads its control,
 * writes the box within an UndoGroup and raises its event after that group has ended. Vellora's
 * start-up relies on this wiring: by setting the size list and then the font list it runs their
 * handlers and so gives the box its first size and font.
 */
#include "editor/toolbar.h"

#include "editor/pictures.h"

namespace corvane {

namespace {

using pictures::ButtonPicture;

// Every control of the row stands at the top of the frame; the graphical buttons are square.
constexpr float kButtonSize = 375;
constexpr float kComboHeight = 315;

// HTML alignment codes that OnAlignmentChange reports.
constexpr int16_t kHtmlLeft = 0;
constexpr int16_t kHtmlCenter = 1;
constexpr int16_t kHtmlRight = 2;

// The left position counts from the frame's edge. Neighbours within a group stand 360 apart but
// are 375 wide, so they overlap by 15: bold covers 0 to 375 and italic starts at 360. Groups are
// 105 apart: strike-through ends at 1080 + 375 = 1455 and bullets start at 1560.
ChildSpec buttonSpec(const char* name, float left, const char* toolTip) {
  return ChildSpec{name, Place{left, 0, kButtonSize, kButtonSize}, toolTip};
}

Frame& makeFrame(Container& container) {
  return container.addFrame(
      ChildSpec{"toolbar", Place{120, 240, Toolbar::kRowWidth, Toolbar::kHeight}, ""});
}

// The value is the start state, set before any handler is connected. Bold starts at 2 (grey), the
// other four at 0 (clear).
CheckButton& makeCheckButton(Container& container, Frame& frame, const char* name, float left,
                             int16_t value, ButtonPicture picture, const char* toolTip) {
  CheckButton& button = container.addCheckButton(buttonSpec(name, left, toolTip), value, &frame);
  button.setPicture(pictures::buttonPicture(picture));
  return button;
}

OptionButton& makeOptionButton(Container& container, Frame& frame, const char* name, float left,
                               bool chosen, ButtonPicture picture, const char* toolTip) {
  OptionButton& button = container.addOptionButton(buttonSpec(name, left, toolTip), chosen, &frame);
  button.setPicture(pictures::buttonPicture(picture));
  return button;
}

ComboBox& makeComboBox(Container& container, Frame& frame, const char* name, float left,
                       float width, const char* toolTip) {
  return container.addComboBox(ChildSpec{name, Place{left, 0, width, kComboHeight}, toolTip},
                               &frame);
}

// This button closes the row: 6000 + 375 = 6375, which is Toolbar::kRowWidth. Moving or widening
// it means changing that constant too, as the frame's width and the editor's layout both use it.
CommandButton& makeColorButton(Container& container, Frame& frame) {
  CommandButton& button =
      container.addCommandButton(buttonSpec("color", 6000, "Color de fuente"), &frame);
  button.setPicture(pictures::buttonPicture(ButtonPicture::ColorPalette));
  return button;
}

}  // namespace

// Members are initialised in the order the class declares them, so frame_ must stay declared ahead
// of the controls, whose initialisers pass it on as their parent.
Toolbar::Toolbar(EditorParts& parts)
    : parts_(parts),
      frame_(makeFrame(parts.container)),
      negrita_(makeCheckButton(parts.container, frame_, "negrita", 0, 2, ButtonPicture::Bold,
                               "Negrita")),
      cursiva_(makeCheckButton(parts.container, frame_, "cursiva", 360, 0, ButtonPicture::Italic,
                               "Cursiva")),
      subrayado_(makeCheckButton(parts.container, frame_, "subrayado", 720, 0,
                                 ButtonPicture::Underline, "Subrayada")),
      tachado_(makeCheckButton(parts.container, frame_, "tachado", 1080, 0,
                               ButtonPicture::StrikeThru, "Tachada")),
      bolos_(makeCheckButton(parts.container, frame_, "bolos", 1560, 0, ButtonPicture::Bullets,
                             "Viñetas")),
      izquierda_(makeOptionButton(parts.container, frame_, "izquierda", 2040, true,
                                  ButtonPicture::AlignLeft, "Alineación izquierda")),
      centrada_(makeOptionButton(parts.container, frame_, "centrada", 2400, false,
                                 ButtonPicture::AlignCenter, "Alineación centrada")),
      derecha_(makeOptionButton(parts.container, frame_, "derecha", 2760, false,
                                ButtonPicture::AlignRight, "Alineación derecha")),
      fuentes_(makeComboBox(parts.container, frame_, "fuentes", 3240, 1575, "Elegir fuente")),
      tamanos_(
          makeComboBox(parts.container, frame_, "tamanos", 4920, 975, "Elegir tamaño de fuente")),
      color_(makeColorButton(parts.container, frame_)) {
  for (const char* item : kSizeItems) tamanos_.AddItem(item);
  connectHandlers();
}

// Vellora::TranslateInterface pairs these with its texts by position alone, so a change of order
// or number here has to be made in its array as well.
std::array<Control*, 11> Toolbar::translatableControls() {
  return {&negrita_,  &cursiva_, &subrayado_, &tachado_, &bolos_, &izquierda_,
          &centrada_, &derecha_, &fuentes_,   &tamanos_, &color_};
}

// The lambdas keep this toolbar's address, which fits a class that cannot be copied. The colour
// button gets no handler here.
void Toolbar::connectHandlers() {
  negrita_.onClick = [this] { negritaClick(); };
  cursiva_.onClick = [this] { cursivaClick(); };
  subrayado_.onClick = [this] { subrayadoClick(); };
  tachado_.onClick = [this] { tachadoClick(); };
  bolos_.onClick = [this] { bolosClick(); };
  izquierda_.onClick = [this] { izquierdaClick(); };
  centrada_.onClick = [this] { centradaClick(); };
  derecha_.onClick = [this] { derechaClick(); };
  fuentes_.onClick = [this] { fuentesClick(); };
  tamanos_.onClick = [this] { tamanosClick(); };
}

// Each click's write to the box undoes as one step, without what the host's handler of the
// click's event does.
//
// The check buttons write their value after the click unchanged (0 clear, 1 set, 2 grey): the
// box switches the attribute on for any nonzero value.

void Toolbar::negritaClick() {
  {
    // The inner block ends the undo step before the focus moves and the event is raised; without
    // it, changes made by the host's handler would fall into the same step. If the write throws,
    // neither the focus call nor the event follows.
    const UndoGroup step(parts_.box);
    parts_.box.setSelBold(Variant(negrita_.Value()));
  }
  // The focus moves before the event, so a host handler that places the focus elsewhere has the
  // last word. A box that cannot take the focus does not stop the event, because Vellora::C
  // swallows that failure.
  parts_.giveFocusToBox();
  raiseEvent(parts_.events, VelloraEvents::kOnBoldClick, &VelloraEvents::OnBoldClick);
}

void Toolbar::cursivaClick() {
  {
    const UndoGroup step(parts_.box);
    parts_.box.setSelItalic(Variant(cursiva_.Value()));
  }
  parts_.giveFocusToBox();
  raiseEvent(parts_.events, VelloraEvents::kOnItalicClick, &VelloraEvents::OnItalicClick);
}

void Toolbar::subrayadoClick() {
  {
    const UndoGroup step(parts_.box);
    parts_.box.setSelUnderline(Variant(subrayado_.Value()));
  }
  parts_.giveFocusToBox();
  raiseEvent(parts_.events, VelloraEvents::kOnUnderlineClick, &VelloraEvents::OnUnderlineClick);
}

void Toolbar::tachadoClick() {
  {
    const UndoGroup step(parts_.box);
    parts_.box.setSelStrikeThru(Variant(tachado_.Value()));
  }
  parts_.giveFocusToBox();
  raiseEvent(parts_.events, VelloraEvents::kOnStrikeThruClick, &VelloraEvents::OnStrikeThruClick);
}

// Bullets leave the focus where the click put it.
void Toolbar::bolosClick() {
  {
    const UndoGroup step(parts_.box);
    parts_.box.setSelBullet(Variant(bolos_.Value()));
  }
  raiseEvent(parts_.events, VelloraEvents::kOnBulletsClick, &VelloraEvents::OnBulletsClick);
}

// The alignment buttons write the box's surface code and report the HTML code, which orders
// centre and right the other way round.

void Toolbar::izquierdaClick() {
  {
    const UndoGroup step(parts_.box);
    // The box's code is passed as a 32-bit value, while the event's argument is built from a
    // 16-bit constant. The two numberings must not be mixed, although both have a left, a centre
    // and a right.
    parts_.box.setSelAlignment(Variant(int32_t{kAlignLeft}));
  }
  parts_.giveFocusToBox();
  Variant newAlignment(kHtmlLeft);
  raiseEvent(parts_.events, VelloraEvents::kOnAlignmentChange, &VelloraEvents::OnAlignmentChange,
             newAlignment);
}

void Toolbar::centradaClick() {
  {
    const UndoGroup step(parts_.box);
    parts_.box.setSelAlignment(Variant(int32_t{kAlignCenter}));
  }
  parts_.giveFocusToBox();
  // The event reports 1 for centre, whatever number kAlignCenter has for the box.
  Variant newAlignment(kHtmlCenter);
  raiseEvent(parts_.events, VelloraEvents::kOnAlignmentChange, &VelloraEvents::OnAlignmentChange,
             newAlignment);
}

void Toolbar::derechaClick() {
  {
    const UndoGroup step(parts_.box);
    parts_.box.setSelAlignment(Variant(int32_t{kAlignRight}));
  }
  parts_.giveFocusToBox();
  Variant newAlignment(kHtmlRight);
  raiseEvent(parts_.events, VelloraEvents::kOnAlignmentChange, &VelloraEvents::OnAlignmentChange,
             newAlignment);
}

// Runs for the user's choice and for every program write of the list index or text (SetFont,
// the start-up).
void Toolbar::fuentesClick() {
  {
    const UndoGroup step(parts_.box);
    // The name applied is the list entry at the current index, whereas the event below reports the
    // combo box's text.
    parts_.box.setSelFontName(Variant(fuentes_.List(fuentes_.ListIndex())));
  }
  Variant newFontCaption(fuentes_.Text());
  raiseEvent(parts_.events, VelloraEvents::kOnFontChange, &VelloraEvents::OnFontChange,
             newFontCaption);
  // Unlike in the bold and alignment handlers, the focus moves after the event, so the box takes
  // it back even if the host's handler has moved it.
  parts_.giveFocusToBox();
}

// The size applied follows from the index alone: 10, 12, ... 22 points for the indices 0 to 6,
// whatever the item's label says. The focus stays where the click put it.
void Toolbar::tamanosClick() {
  const auto index = static_cast<int16_t>(tamanos_.ListIndex());
  // For example, the third item has index 2 and gives (2 + 1) x 2 + 8 = 14 points.
  // ToolbarFollower's sizeIndex inverts this formula, so the two must change together.
  const auto points = static_cast<int16_t>((index + 1) * 2 + 8);
  {
    const UndoGroup step(parts_.box);
    parts_.box.setSelFontSize(Variant(points));
  }
  // The host is told the zero-based index, not the points: the third item reports 2.
  Variant newSizeIndex(static_cast<int16_t>(tamanos_.ListIndex()));
  raiseEvent(parts_.events, VelloraEvents::kOnFontSizeChange, &VelloraEvents::OnFontSizeChange,
             newSizeIndex);
}

}  // namespace corvane

/*
 * Checks what a new editor holds before a user or program touches it: the events raised during
 * construction, the format new text gets, and the controls' values, pictures, tips and places.
 * EditorTest cases use the fixture's ready editor, whose recorder was connected at creation, and
 * look controls up by name. EditorStartUp cases build their own host and editor because they vary
 * the fonts, the host or the moment a recorder is connected.
 */
#include <string>
#include <vector>

#include "editor/pictures.h"
#include "editor_fixture.h"

namespace corvane::testing {
namespace {

// Drops the events whose name begins with OnEditBox and keeps the rest in the order heard. A
// backward search from position 0 can match only at the very start, so this is a prefix check:
// OnEditBoxSelectChange is dropped, OnFontChange stays.
std::vector<HeardEvent> withoutBoxRelays(const std::vector<HeardEvent>& heard) {
  std::vector<HeardEvent> result;
  for (const HeardEvent& event : heard)
    if (event.name.rfind("OnEditBox", 0) != 0) result.push_back(event);
  return result;
}

// The events connected at creation hear the start-up: the size list's choice, then the font's.
TEST_F(EditorTest, NewEditorRaisesSizeThenFontEvents) {
  const auto heard = withoutBoxRelays(events.heard);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].name, "OnFontSizeChange");
  EXPECT_EQ(heard[0].args, std::vector<Variant>{Variant(int16_t{0})});
  EXPECT_EQ(heard[1].name, "OnFontChange");
  EXPECT_EQ(heard[1].args, std::vector<Variant>{Variant("Times New Roman")});
}

// The size list shows "1 (8 pts)" although 10 points are applied.
TEST_F(EditorTest, NewEditorTypesInTimesNewRomanAtTenPoints) {
  EXPECT_EQ(comboBox("tamanos").ListIndex(), 0);
  EXPECT_EQ(comboBox("tamanos").Text(), "1 (8 pts)");
  box().typeText("a");
  editor->SelectText(0, 1);
  EXPECT_EQ(box().SelFontName(), Variant("Times New Roman"));
  EXPECT_EQ(box().SelFontSize(), Variant(10.0f));
  EXPECT_EQ(box().SelBold(), Variant::boolean(false));
}

TEST_F(EditorTest, FontListHoldsTheScreenFontsInTheScreensOrder) {
  auto& fuentes = comboBox("fuentes");
  std::vector<std::string> list;
  for (int32_t i = 0; i < fuentes.ListCount(); ++i) list.push_back(fuentes.List(i));
  EXPECT_EQ(list, headless::HeadlessHost::defaultScreenFonts());
  EXPECT_EQ(fuentes.Text(), "Times New Roman");
  // GetFont gives the choice as an index into the list, so the name has to be looked up with List.
  EXPECT_EQ(fuentes.List(editor->GetFont().toInteger()), "Times New Roman");
}

TEST_F(EditorTest, SortFontsLeavesTheListAndItsChoice) {
  // SetFont and GetFont speak in list indexes, so an unchanged 2 means the same font only as long
  // as the entries keep their order.
  editor->SetFont(2);
  editor->SortFonts();
  EXPECT_EQ(comboBox("fuentes").List(0), headless::HeadlessHost::defaultScreenFonts()[0]);
  EXPECT_EQ(editor->GetFont(), Variant(int16_t{2}));
}

// A screen without "Times New Roman": the list chooses nothing and the box keeps its font.
TEST(EditorStartUp, WithoutTimesNewRomanNothingIsChosen) {
  FocusCountingHost host;
  // The fonts are set before the editor exists because its constructor fills the list from the
  // host.
  host.setScreenFonts({"Verdana", "Arial"});
  EventRecorder events;
  Vellora editor(host, &events);
  auto& surface = dynamic_cast<headless::HeadlessContainer&>(editor.container());
  auto& fuentes = surface.child<headless::HeadlessComboBox>("fuentes");
  EXPECT_EQ(fuentes.ListCount(), 2);
  EXPECT_EQ(fuentes.List(0), "Verdana");
  // -1 means that no entry is chosen. OnFontChange then stays silent, while the size list still
  // raises its own event.
  EXPECT_EQ(editor.GetFont(), Variant(int16_t{-1}));
  EXPECT_EQ(events.count("OnFontChange"), 0);
  EXPECT_EQ(events.count("OnFontSizeChange"), 1);
  EXPECT_EQ(editor.box().SelFontName(), Variant("Times New Roman"));
  EXPECT_EQ(editor.box().SelFontSize(), Variant(10.0f));
}

// On the plain headless host the box is the container's child "rtf", created with the others.
TEST(EditorStartUp, ChildrenBearTheirNames) {
  headless::HeadlessHost host;
  Vellora editor(host);
  auto& surface = dynamic_cast<headless::HeadlessContainer&>(editor.container());
  EXPECT_EQ(&surface.child<headless::HeadlessRichTextBox>("rtf"), &editor.box());
  EXPECT_EQ(&surface.child<headless::HeadlessFrame>("toolbar"), &editor.toolbar().frame());
  EXPECT_EQ(&surface.child<headless::HeadlessPictureBox>("pal"), &editor.palette().pal());
  EXPECT_EQ(surface.childNames().size(), 15u);
  EXPECT_EQ(host.findContainer("Vellora"), &surface);
}

TEST(EditorStartUp, EventsConnectedLaterMissTheStartUp) {
  FocusCountingHost host;
  Vellora editor(host);
  EventRecorder events;
  editor.connect(&events);
  // Start-up events are not replayed to a late listener. The SetFont call below shows that the
  // connection itself works.
  EXPECT_TRUE(events.heard.empty());
  editor.SetFont(0);
  EXPECT_EQ(events.count("OnFontChange"), 1);
}

// One row of expected start values, shared by the check and option button tests. Check buttons use
// the values 0, 1 and 2; for option buttons 1 means chosen and 0 not chosen.
struct ButtonStart {
  const char* name;
  int16_t value;
  pictures::ButtonPicture picture;
  const char* toolTip;
  float left;
};

TEST_F(EditorTest, CheckButtonsStartWithTheirValuesPicturesAndTips) {
  using P = pictures::ButtonPicture;
  // Only negrita starts at 2, the grey state. The first four buttons step by 360 but are 375 wide,
  // so neighbours overlap by 15; bolos starts 480 after tachado, which leaves a gap of 105.
  const ButtonStart buttons[] = {
      {"negrita", 2, P::Bold, "Negrita", 0},
      {"cursiva", 0, P::Italic, "Cursiva", 360},
      {"subrayado", 0, P::Underline, "Subrayada", 720},
      {"tachado", 0, P::StrikeThru, "Tachada", 1080},
      {"bolos", 0, P::Bullets, "Viñetas", 1560},
  };
  for (const ButtonStart& b : buttons) {
    SCOPED_TRACE(b.name);
    auto& button = checkButton(b.name);
    EXPECT_EQ(button.Value(), b.value);
    EXPECT_EQ(button.picture(), pictures::buttonPicture(b.picture));
    EXPECT_EQ(button.ToolTipText(), b.toolTip);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ(button.place(), (Place{b.left, 0, 375, 375}));
    EXPECT_EQ(button.parent(), &child<Control>("toolbar"));
  }
}

TEST_F(EditorTest, AlignmentButtonsFormOneGroupStartingLeft) {
  using P = pictures::ButtonPicture;
  const ButtonStart buttons[] = {
      {"izquierda", 1, P::AlignLeft, "Alineación izquierda", 2040},
      {"centrada", 0, P::AlignCenter, "Alineación centrada", 2400},
      {"derecha", 0, P::AlignRight, "Alineación derecha", 2760},
  };
  for (const ButtonStart& b : buttons) {
    SCOPED_TRACE(b.name);
    auto& button = optionButton(b.name);
    EXPECT_EQ(button.Value(), b.value == 1);
    EXPECT_EQ(button.picture(), pictures::buttonPicture(b.picture));
    EXPECT_EQ(button.ToolTipText(), b.toolTip);
    EXPECT_EQ(button.place(), (Place{b.left, 0, 375, 375}));
  }
  // izquierda is not clicked itself: it loses its choice only because the buttons share one group.
  optionButton("derecha").click();
  EXPECT_FALSE(optionButton("izquierda").Value());
  EXPECT_TRUE(optionButton("derecha").Value());
}

TEST_F(EditorTest, ListsAndColourButtonStartAsDesigned) {
  auto& tamanos = comboBox("tamanos");
  const std::vector<std::string> items{"1 (8 pts)",  "2 (10 pts)", "3 (12 pts)", "4 (14 pts)",
                                       "5 (18 pts)", "6 (24 pts)", "7 (36 pts)"};
  ASSERT_EQ(tamanos.ListCount(), 7);
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(tamanos.List(i), items[size_t(i)]);
  EXPECT_EQ(tamanos.place(), (Place{4920, 0, 975, 315}));
  EXPECT_EQ(tamanos.ToolTipText(), "Elegir tamaño de fuente");
  EXPECT_EQ(comboBox("fuentes").place(), (Place{3240, 0, 1575, 315}));
  EXPECT_EQ(comboBox("fuentes").ToolTipText(), "Elegir fuente");
  auto& color = commandButton("color");
  EXPECT_EQ(color.place(), (Place{6000, 0, 375, 375}));
  EXPECT_EQ(color.ToolTipText(), "Color de fuente");
  EXPECT_EQ(color.BackColor(), headless::HeadlessCommandButton::kButtonFace);
  EXPECT_EQ(color.picture(), pictures::buttonPicture(pictures::ButtonPicture::ColorPalette));
}

TEST_F(EditorTest, BoxAndSurfaceStartAsDesigned) {
  EXPECT_EQ(box().Font().name, "Times New Roman");
  // The box's own font is 9.75 points, while text typed after start-up gets 10, the size that the
  // size list's first entry applies.
  EXPECT_EQ(box().Font().size, 9.75f);
  EXPECT_EQ(box().Text(), "");
  EXPECT_EQ(surface().propertyPages(), std::vector<std::string>{"about"});
  EXPECT_TRUE(editor->State.isEmpty());
  EXPECT_TRUE(editor->about.isEmpty());
  EXPECT_EQ(editor->CancelC, 0);
}

}  // namespace
}  // namespace corvane::testing

// The toolbar following the selection: off by default; when on, every selection change shows the
// selection's formatting in the toolbar's controls without running their click handlers, so no
// toolbar event is raised and nothing is written to the box.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "host/quiet_writes.h"

namespace corvane::testing {
namespace {

// The editor's box, counting every write of a selection attribute: a handler that ran by
// mistake would write the value the follower just read, which changes nothing in the text, so
// only a count shows it.
class WriteCountingBox : public headless::HeadlessRichTextBox {
 public:
  using HeadlessRichTextBox::HeadlessRichTextBox;
  void setSelBold(const Variant& v) override { ++writes, HeadlessRichTextBox::setSelBold(v); }
  void setSelItalic(const Variant& v) override { ++writes, HeadlessRichTextBox::setSelItalic(v); }
  void setSelUnderline(const Variant& v) override {
    ++writes, HeadlessRichTextBox::setSelUnderline(v);
  }
  void setSelStrikeThru(const Variant& v) override {
    ++writes, HeadlessRichTextBox::setSelStrikeThru(v);
  }
  void setSelBullet(const Variant& v) override { ++writes, HeadlessRichTextBox::setSelBullet(v); }
  void setSelAlignment(const Variant& v) override {
    ++writes, HeadlessRichTextBox::setSelAlignment(v);
  }
  void setSelFontName(const Variant& v) override {
    ++writes, HeadlessRichTextBox::setSelFontName(v);
  }
  void setSelFontSize(const Variant& v) override {
    ++writes, HeadlessRichTextBox::setSelFontSize(v);
  }
  void setSelColor(const Variant& v) override { ++writes, HeadlessRichTextBox::setSelColor(v); }
  void SetFocus() override { ++focusCalls, HeadlessRichTextBox::SetFocus(); }
  int writes = 0;
  int focusCalls = 0;
};

class WriteCountingContainer : public headless::HeadlessContainer {
 public:
  using HeadlessContainer::HeadlessContainer;
  RichTextBox& addRichTextBox(const ChildSpec& childSpec) override {
    box_.Move(childSpec.place.left, childSpec.place.top, childSpec.place.width,
              childSpec.place.height);
    return box_;
  }
  WriteCountingBox& box() { return box_; }

 private:
  WriteCountingBox box_;
};

class WriteCountingHost : public headless::HeadlessHost {
 public:
  std::unique_ptr<Container> createContainer(const std::string& className, float width,
                                             float height) override {
    return std::make_unique<WriteCountingContainer>(className, width, height, &printers());
  }
};

// "alpha beta gamma\nsecond\nthird": beta bold, italic, underlined, struck, Arial 14; gamma
// Verdana 12; "second" centred with a bullet; "third" right-aligned in a font the list does not
// have, at a size no list entry gives. The rest is the start-up format, Times New Roman 10.
class ToolbarFollowTest : public ::testing::Test {
 protected:
  ToolbarFollowTest() {
    editor = std::make_unique<Vellora>(host, &events);
    editor->SetPlainText(Variant("alpha beta gamma\nsecond\nthird"));
    format(6, 4, [](RichTextBox& b) {
      for (auto write : {&RichTextBox::setSelBold, &RichTextBox::setSelItalic,
                         &RichTextBox::setSelUnderline, &RichTextBox::setSelStrikeThru})
        (b.*write)(Variant::boolean(true));
      b.setSelFontName(Variant("Arial"));
      b.setSelFontSize(Variant(14));
    });
    format(11, 5, [](RichTextBox& b) {
      b.setSelFontName(Variant("Verdana"));
      b.setSelFontSize(Variant(12));
    });
    format(17, 6, [](RichTextBox& b) {
      b.setSelAlignment(Variant(int32_t{kAlignCenter}));
      b.setSelBullet(Variant::boolean(true));
    });
    format(24, 5, [](RichTextBox& b) {
      b.setSelAlignment(Variant(int32_t{kAlignRight}));
      b.setSelFontName(Variant("No Such Face"));
      b.setSelFontSize(Variant(9));
    });
    editor->SelectText(Variant(0), Variant(0));
    events.clear();
    box().writes = 0;
    box().focusCalls = 0;
  }
  ~ToolbarFollowTest() override { editor.reset(); }

  template <class Write>
  void format(int32_t start, int32_t length, Write write) {
    editor->SelectText(Variant(start), Variant(length));
    write(editor->box());
  }

  WriteCountingBox& box() { return static_cast<WriteCountingBox&>(editor->box()); }
  headless::HeadlessContainer& surface() {
    return dynamic_cast<headless::HeadlessContainer&>(editor->container());
  }
  Toolbar& toolbar() { return editor->toolbar(); }

  // Which alignment button is chosen: "left", "center", "right" or "none".
  std::string chosenAlignment() {
    if (toolbar().izquierda().Value()) return "left";
    if (toolbar().centrada().Value()) return "center";
    if (toolbar().derecha().Value()) return "right";
    return "none";
  }

  TempDrive driveC;
  WriteCountingHost host;
  EventRecorder events;
  std::unique_ptr<Vellora> editor;
};

// What the toolbar shows for one selection.
struct Shown {
  int16_t bold, italic, underline, strikeThru, bullets;
  const char* alignment;
  const char* font;  // the font list's text, empty for no entry
  int32_t sizeIndex;
};

struct FollowCase {
  const char* name;
  int32_t start, length;
  Shown shown;
};

class ToolbarFollowCases : public ToolbarFollowTest,
                           public ::testing::WithParamInterface<FollowCase> {};

const FollowCase kFollowCases[] = {
    {"CaretInPlainText", 2, 0, {0, 0, 0, 0, 0, "left", "Times New Roman", 0}},
    {"AllAttributesSet", 6, 4, {1, 1, 1, 1, 0, "left", "Arial", 2}},
    {"CaretAfterABoldCharacter", 8, 0, {1, 1, 1, 1, 0, "left", "Arial", 2}},
    {"PlainAndSetIsGreyAndMixedFontAndSizeShowNoEntry", 0, 10, {2, 2, 2, 2, 0, "left", "", -1}},
    {"AnotherFontAndSize", 11, 5, {0, 0, 0, 0, 0, "left", "Verdana", 1}},
    {"CentredBulletParagraph", 17, 6, {0, 0, 0, 0, 1, "center", "Times New Roman", 0}},
    {"FontNotInTheListAndSizeNoEntryGives", 24, 5, {0, 0, 0, 0, 0, "right", "", -1}},
    {"MixedParagraphsChooseNoAlignment", 0, 29, {2, 2, 2, 2, 2, "none", "", -1}},
};

TEST_P(ToolbarFollowCases, TheToolbarShowsTheSelectionQuietly) {
  const FollowCase& c = GetParam();
  editor->setToolbarFollowsSelection(true);
  editor->SelectText(Variant(c.start), Variant(c.length));

  EXPECT_EQ(toolbar().negrita().Value(), c.shown.bold);
  EXPECT_EQ(toolbar().cursiva().Value(), c.shown.italic);
  EXPECT_EQ(toolbar().subrayado().Value(), c.shown.underline);
  EXPECT_EQ(toolbar().tachado().Value(), c.shown.strikeThru);
  EXPECT_EQ(toolbar().bolos().Value(), c.shown.bullets);
  EXPECT_EQ(chosenAlignment(), c.shown.alignment);
  EXPECT_EQ(toolbar().fuentes().Text(), c.shown.font);
  EXPECT_EQ(toolbar().tamanos().ListIndex(), c.shown.sizeIndex);

  EXPECT_EQ(box().writes, 0) << "no click handler wrote to the box";
  EXPECT_EQ(box().focusCalls, 0) << "no click handler gave the focus back";
  for (const HeardEvent& event : events.heard)
    EXPECT_EQ(event.name.rfind("OnEditBox", 0), 0u) << event.name << " was raised";
  EXPECT_GE(events.count("OnEditBoxSelectChange"), 1) << "the host still hears the change";
}

INSTANTIATE_TEST_SUITE_P(Selections, ToolbarFollowCases, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Off by default, the toolbar keeps its start values whatever the selection holds.
TEST_F(ToolbarFollowTest, ANewEditorsToolbarDoesNotFollow) {
  EXPECT_FALSE(editor->toolbarFollowsSelection());
  editor->SelectText(Variant(6), Variant(4));
  editor->SelectText(Variant(17), Variant(6));
  EXPECT_EQ(toolbar().negrita().Value(), 2);
  EXPECT_EQ(toolbar().bolos().Value(), 0);
  EXPECT_EQ(chosenAlignment(), "left");
  EXPECT_EQ(toolbar().fuentes().Text(), "Times New Roman");
  EXPECT_EQ(toolbar().tamanos().ListIndex(), 0);
}

TEST_F(ToolbarFollowTest, TurningItOnShowsTheSelectionAtOnceAndOffLeavesTheToolbar) {
  editor->SelectText(Variant(6), Variant(4));
  editor->setToolbarFollowsSelection(true);
  EXPECT_TRUE(editor->toolbarFollowsSelection());
  EXPECT_EQ(toolbar().negrita().Value(), 1);
  EXPECT_EQ(toolbar().fuentes().Text(), "Arial");

  editor->setToolbarFollowsSelection(false);
  events.clear();
  editor->SelectText(Variant(17), Variant(6));
  EXPECT_EQ(toolbar().negrita().Value(), 1);
  EXPECT_EQ(chosenAlignment(), "left");
  EXPECT_EQ(toolbar().fuentes().Text(), "Arial");
  EXPECT_EQ(events.count("OnEditBoxSelectChange"), 2) << "the host still hears the relay";
}

// The user's selection, made in the box, is followed like a program's.
TEST_F(ToolbarFollowTest, TheUsersSelectionAndTypingAreFollowed) {
  editor->setToolbarFollowsSelection(true);
  box().select(17, 6);
  EXPECT_EQ(chosenAlignment(), "center");
  EXPECT_EQ(toolbar().bolos().Value(), 1);
  box().select(9, 0);
  box().typeText("x");
  EXPECT_EQ(toolbar().negrita().Value(), 1) << "the typed character took beta's format";
  EXPECT_EQ(toolbar().tamanos().ListIndex(), 2);
}

// A formatting key changes the selection's format without a notification: the host shows it
// with showSelectionInToolbar, which does nothing while the toolbar does not follow.
TEST_F(ToolbarFollowTest, AFormattingKeyIsShownWhenTheHostAsks) {
  editor->SelectText(Variant(0), Variant(5));
  editor->showSelectionInToolbar();
  EXPECT_EQ(toolbar().negrita().Value(), 2) << "not following: the start value stays";

  editor->setToolbarFollowsSelection(true);
  ASSERT_EQ(toolbar().negrita().Value(), 0);
  box().pressControlKey(U'B');
  ASSERT_EQ(box().SelBold(), Variant::boolean(true));
  editor->showSelectionInToolbar();
  EXPECT_EQ(toolbar().negrita().Value(), 1);
  EXPECT_EQ(events.count("OnBoldClick"), 0);
}

// The host's handler of the relayed event finds the toolbar already showing the selection.
TEST_F(ToolbarFollowTest, TheToolbarIsShownBeforeTheHostHearsTheSelectionChange) {
  editor->setToolbarFollowsSelection(true);
  std::vector<int16_t> boldWhenHeard;
  events.onEvent = [&](const std::string& name, std::span<Variant* const>) {
    if (name == "OnEditBoxSelectChange") boldWhenHeard.push_back(toolbar().negrita().Value());
  };
  box().select(6, 4);
  EXPECT_EQ(boldWhenHeard, std::vector<int16_t>{1});
}

// A click on a button that shows a mixed selection applies the click rule's value to all of it,
// raising the button's event once.
TEST_F(ToolbarFollowTest, AClickOnAGreyButtonSetsTheAttributeOnTheWholeSelection) {
  editor->setToolbarFollowsSelection(true);
  editor->SelectText(Variant(0), Variant(10));
  ASSERT_EQ(toolbar().negrita().Value(), 2);
  events.clear();
  surface().child<headless::HeadlessCheckButton>("negrita").click();
  EXPECT_EQ(box().SelBold(), Variant::boolean(true));
  EXPECT_EQ(events.count("OnBoldClick"), 1);
  EXPECT_EQ(toolbar().negrita().Value(), 1);
}

// The exports' walks select every position; the toolbar does not follow a walk and shows the
// selection once the export ends. The box's writes are the export's own (the standards export
// puts the caret's format back): as many as without following.
TEST_F(ToolbarFollowTest, AnExportShowsTheSelectionOnlyWhenItEnds) {
  const std::pair<const char*, std::function<Variant()>> exports[] = {
      {"GetHTMLCode", [this] { return editor->GetHTMLCode(); }},
      {"GetHTML5Code", [this] { return editor->GetHTML5Code(); }},
  };
  for (const auto& [name, run] : exports) {
    SCOPED_TRACE(name);
    editor->setToolbarFollowsSelection(false);
    editor->SelectText(Variant(2), Variant(0));
    box().writes = 0;
    run();
    const int writesWithoutFollowing = box().writes;

    editor->setToolbarFollowsSelection(true);
    editor->SelectText(Variant(2), Variant(0));
    ASSERT_EQ(toolbar().negrita().Value(), 0);
    std::vector<int16_t> boldDuringTheWalk;
    events.onEvent = [&](const std::string& event, std::span<Variant* const>) {
      if (event == "RTF2HTMLProgress") boldDuringTheWalk.push_back(toolbar().negrita().Value());
    };
    box().writes = 0;
    const Variant html = run();
    events.onEvent = nullptr;
    ASSERT_NE(html.toText().find("<b"), std::string::npos) << html.toText();
    ASSERT_FALSE(boldDuringTheWalk.empty());
    for (int16_t bold : boldDuringTheWalk) EXPECT_EQ(bold, 0);
    const Variant boldAtTheEnd = box().SelBold();
    EXPECT_EQ(toolbar().negrita().Value(), boldAtTheEnd.isNull() ? 2 : boldAtTheEnd.toBoolean());
    EXPECT_EQ(box().writes, writesWithoutFollowing);
  }
}

TEST_F(ToolbarFollowTest, AnImportShowsTheFormatAtItsEnd) {
  editor->setToolbarFollowsSelection(true);
  editor->SetHTMLCode("plain <b><i>bold italic</i></b>");
  ASSERT_EQ(box().SelBold(), Variant::boolean(true)) << "the import ends in its last character";
  EXPECT_EQ(toolbar().negrita().Value(), 1);
  EXPECT_EQ(toolbar().cursiva().Value(), 1);
}

// The quiet writes show a value without a click and put the handler back, also after a value
// the control rejects.
TEST_F(ToolbarFollowTest, QuietWritesRunNoClickHandlerAndKeepIt) {
  auto& cursiva = surface().child<headless::HeadlessCheckButton>("cursiva");
  auto& centrada = surface().child<headless::HeadlessOptionButton>("centrada");
  auto& tamanos = surface().child<headless::HeadlessComboBox>("tamanos");
  int clicks = 0;
  for (ClickHandler* handler : {&cursiva.onClick, &centrada.onClick, &tamanos.onClick})
    *handler = [&clicks] { ++clicks; };

  showValueQuietly(cursiva, 2);
  showChosenQuietly(centrada, true);
  showListIndexQuietly(tamanos, 5);
  EXPECT_EQ(cursiva.Value(), 2);
  EXPECT_TRUE(centrada.Value());
  EXPECT_FALSE(toolbar().izquierda().Value()) << "choosing one clears its group";
  EXPECT_EQ(tamanos.ListIndex(), 5);
  EXPECT_RUNTIME_ERROR(showValueQuietly(cursiva, 3), 380);
  EXPECT_RUNTIME_ERROR(showListIndexQuietly(tamanos, 7), 380);
  EXPECT_EQ(clicks, 0);

  cursiva.click();
  centrada.click();
  tamanos.choose(1);
  EXPECT_EQ(clicks, 3) << "the handlers are back";
}

}  // namespace
}  // namespace corvane::testing

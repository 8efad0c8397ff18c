/*
 * Drives the editor's document commands on the headless platform and checks the outcome through
 * the editor, its child controls, the recorded events and the host's message list. Most tests
 * start from the fixture's new editor, put a known text in the box, clear the event record where
 * set-up events would disturb the counts, and then run the command. Tests of failing commands
 * check the error number and usually the state the failure leaves behind, since arguments are
 * converted and written one after another. The search runs from a table of cases, and the about
 * text is also checked on its own.
 */
#include <memory>
#include <string>
#include <vector>

#include "editor/about_box.h"
#include "editor_fixture.h"

namespace corvane::testing {
namespace {

TEST_F(EditorTest, PlainTextComesBackAsWritten) {
  editor->SetPlainText("abc");
  EXPECT_EQ(editor->GetPlainText(), Variant("abc"));
  // A number is written as its text, so it comes back as the string "9.75" and no longer as a
  // Double.
  editor->SetPlainText(Variant(9.75));
  EXPECT_EQ(editor->GetPlainText(), Variant("9.75"));
}

TEST_F(EditorTest, PlainTextNumbersUseTheHostsDecimalSeparator) {
  // The separator changes after the fixture has built the editor, so the conversion has to ask the
  // host at the time of the write.
  host.setDecimalSeparator(",");
  editor->SetPlainText(Variant(9.75));
  EXPECT_EQ(editor->GetPlainText(), Variant("9,75"));
}

// Two separate writes, start first: the box reports each selection change.
TEST_F(EditorTest, SelectTextWritesStartThenLength) {
  editor->SetPlainText("abcdefg");
  events.clear();
  // Start 2 and length 3 cover positions 2, 3 and 4, which hold "cde". The length is given as text
  // to show that it is converted.
  editor->SelectText(2, Variant("3"));
  EXPECT_EQ(box().SelText(), "cde");
  const auto& change = events.last("OnEditBoxSelectChange");
  EXPECT_EQ(change.args, (std::vector<Variant>{Variant(int32_t{2}), Variant(int32_t{3})}));
  EXPECT_EQ(events.count("OnEditBoxSelectChange"), 2);
}

TEST_F(EditorTest, SelectTextWithABadLengthKeepsTheNewStart) {
  editor->SetPlainText("abcdefg");
  // The start is already written when the length fails: "many" cannot be converted, while -2 below
  // converts but is refused by the box. Converting both arguments before the first write would
  // leave the old start and break these checks.
  EXPECT_RUNTIME_ERROR(editor->SelectText(4, Variant("many")), err::kTypeMismatch);
  EXPECT_EQ(box().SelStart(), 4);
  EXPECT_RUNTIME_ERROR(editor->SelectText(1, -2), err::kInvalidPropertyValue);
  EXPECT_EQ(box().SelStart(), 1);
  // 3e10 is above the 32-bit maximum of 2147483647, so here the start itself cannot be converted.
  EXPECT_RUNTIME_ERROR(editor->SelectText(Variant(3e10), 1), err::kOverflow);
}

// One search with its expected zero-based position, or -1 for no match. The name becomes part of
// the test's name, so it must be unique and may hold only letters, digits and underscores.
struct FindCase {
  const char* name;
  const char* text;
  Variant find, start, end;
  int32_t expected;
};

class FindTextTest : public EditorTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTextTest, ReturnsTheMatchPositionOrMinusOne) {
  const FindCase& c = GetParam();
  editor->SetPlainText(c.text);
  // The omitted positions do not depend on the current selection.
  editor->SelectText(5, 1);
  EXPECT_EQ(editor->FindText(c.find, c.start, c.end), Variant(c.expected));
}

// Stands for an argument the caller left out, so that the table can feed omitted and given
// positions through the same call.
const Variant kOmitted = Variant::missing();

// In "abcdefgab" the text "ab" stands at 0 and at 7: with both positions omitted the search finds
// 0, and with start 1 it passes the first match and finds 7. The number 101 is searched as the
// text "101", found at 5 after "room ".
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextTest,
    ::testing::Values(
        FindCase{"Found", "abcdefg", Variant("cd"), Variant(int32_t{0}), Variant(int32_t{7}), 2},
        FindCase{"NotFound", "abcdefg", Variant("zz"), Variant(int32_t{0}), Variant(int32_t{7}),
                 -1},
        FindCase{"BothOmittedSearchWholeText", "abcdefgab", Variant("ab"), kOmitted, kOmitted, 0},
        FindCase{"EndOmittedSearchesToTheEnd", "abcdefgab", Variant("ab"), Variant(int32_t{1}),
                 kOmitted, 7},
        FindCase{"StartOmittedSearchesFromZero", "xyab", Variant("ab"), kOmitted,
                 Variant(int32_t{4}), 2},
        FindCase{"NumberSearchedAsText", "room 101", Variant(int16_t{101}), kOmitted, kOmitted, 5},
        FindCase{"PositionsHandedOnAsText", "abcdefg", Variant("e"), Variant("1"), Variant("7"),
                 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, TranslateInterfaceWritesTheElevenToolTipsInOrder) {
  editor->TranslateInterface("Bold", "Italic", "Underline", "Strike", "Bullets", "Left", "Center",
                             "Right", "Fonts", Variant(int16_t{5}), "Colors");
  const std::vector<std::pair<const char*, const char*>> expected{
      {"negrita", "Bold"},    {"cursiva", "Italic"}, {"subrayado", "Underline"},
      {"tachado", "Strike"},  {"bolos", "Bullets"},  {"izquierda", "Left"},
      {"centrada", "Center"}, {"derecha", "Right"},  {"fuentes", "Fonts"},
      {"tamanos", "5"},       {"color", "Colors"}};
  // The names belong to different kinds of control, so they are looked up by their common base
  // type. The table follows the argument order, and the tenth argument, a number, arrives as "5".
  for (const auto& [name, tip] : expected) EXPECT_EQ(child<Control>(name).ToolTipText(), tip);
  EXPECT_EQ(commandButton("ccl").ToolTipText(), "");
}

// A failing argument leaves the tool tips written before it.
TEST_F(EditorTest, TranslateInterfaceStopsAtAFailingArgument) {
  // Null is the sixth argument, the one for "izquierda". The fifth tip is therefore already "V",
  // while the sixth and the eleventh keep their initial Spanish texts.
  EXPECT_RUNTIME_ERROR(
      editor->TranslateInterface("B", "I", "U", "S", "V", Variant::null(), "C", "R", "F", "T", "K"),
      err::kInvalidUseOfNull);
  EXPECT_EQ(child<Control>("bolos").ToolTipText(), "V");
  EXPECT_EQ(child<Control>("izquierda").ToolTipText(), "Alineación izquierda");
  EXPECT_EQ(child<Control>("color").ToolTipText(), "Color de fuente");
}

TEST_F(EditorTest, AboutBoxShowsTheInformationBox) {
  editor->AboutBox("Demo host");
  // Asserted, not merely expected, because the next line reads the first message.
  ASSERT_EQ(host.messages().size(), 1u);
  const auto& message = host.messages()[0];
  EXPECT_EQ(message.icon, MessageIcon::Information);
  EXPECT_EQ(message.title, "About Vellora ActiveX Control");
  const std::string& text = message.text;
  // A backward search from position 0 can match only there, so this tests how the text begins.
  EXPECT_EQ(text.rfind("Vellora ActiveX 32-bits control\n", 0), 0u);
  const std::string ending =
      "\n\nHTML Visual Editor 32-bits ActiveX Control\nfor Windows. Thanks for using\n"
      "this control. This control\nis using by: Demo host.";
  // Without this check a shorter text would make the unsigned subtraction below wrap round, and
  // substr would throw.
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text, aboutBoxText("Demo host"));
}

// The maker's lines: a notice, then two web and two mail addresses, each block followed by an
// empty line.
TEST(AboutBoxText, HasTheMakersBlocksBetweenProductAndDescription) {
  const std::string text = aboutBoxText("X");
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    // On the last line end is npos, and substr cuts the huge length down to what is left. The line
    // must be stored before the loop breaks, or the last one would be lost: "a\nb" gives "a" and
    // "b".
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "Vellora ActiveX 32-bits control");
  EXPECT_NE(lines[1].find("Corvane"), std::string::npos);
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3].rfind("https://", 0), 0u);
  EXPECT_EQ(lines[4].rfind("https://", 0), 0u);
  EXPECT_EQ(lines[5], "");
  EXPECT_NE(lines[6].find('@'), std::string::npos);
  EXPECT_NE(lines[7].find('@'), std::string::npos);
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], "HTML Visual Editor 32-bits ActiveX Control");
  EXPECT_EQ(lines[12], "is using by: X.");
}

TEST_F(EditorTest, AboutBoxWithoutANameShowsAnEmptyName) {
  editor->AboutBox();
  ASSERT_EQ(host.messages().size(), 1u);
  const std::string& text = host.messages()[0].text;
  // Takes what follows the last line break, where the empty name leaves nothing between the space
  // and the full stop.
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), "is using by: .");
}

// The list's click handler runs as for a user's choice.
TEST_F(EditorTest, SetFontChoosesTheEntryAndAppliesIt) {
  editor->SetPlainText("abc");
  editor->SelectText(0, 3);
  events.clear();
  // The counter runs from the editor's creation, so only its growth tells that choosing a font
  // gave the focus back.
  const int focusBefore = focusCount();
  // The index counts from zero: 3 picks the fourth screen font.
  editor->SetFont(3);
  const std::string fourth = headless::HeadlessHost::defaultScreenFonts()[3];
  EXPECT_EQ(comboBox("fuentes").Text(), fourth);
  EXPECT_EQ(box().SelFontName(), Variant(fourth));
  EXPECT_EQ(events.last("OnFontChange").args, std::vector<Variant>{Variant(fourth)});
  EXPECT_GT(focusCount(), focusBefore);
  EXPECT_EQ(editor->GetFont(), Variant(int16_t{3}));
}

TEST_F(EditorTest, SetFontOutsideTheListFailsAndKeepsTheChoice) {
  const Variant before = editor->GetFont();
  events.clear();
  // The index is converted to 16 bits before the list sees it: 99 fits but has no entry, "abc" is
  // no number, and 70000 exceeds 32767. None of the three may change the choice or raise an event.
  EXPECT_RUNTIME_ERROR(editor->SetFont(99), err::kInvalidPropertyValue);
  EXPECT_RUNTIME_ERROR(editor->SetFont("abc"), err::kTypeMismatch);
  EXPECT_RUNTIME_ERROR(editor->SetFont(int32_t{70000}), err::kOverflow);
  EXPECT_EQ(editor->GetFont(), before);
  EXPECT_TRUE(events.heard.empty());
}

TEST_F(EditorTest, LockSelectedTextProtectsAndReleases) {
  editor->SetPlainText("abcdef");
  editor->SelectText(0, 3);
  // Without an argument the call locks; passing False releases. The selection stays on "abc"
  // throughout, so the write that is refused here later turns "abcdef" into "xdef".
  editor->LockSelectedText();
  EXPECT_RUNTIME_ERROR(box().setSelText("x"), err::kPermissionDenied);
  EXPECT_EQ(editor->GetPlainText(), Variant("abcdef"));
  editor->LockSelectedText(Variant::boolean(false));
  box().setSelText("x");
  EXPECT_EQ(editor->GetPlainText(), Variant("xdef"));
}

TEST_F(EditorTest, SetBackColorPaintsTheSurfaceNotTheBox) {
  editor->SetBackColor(255);
  EXPECT_EQ(surface().BackColor(), 255);
  // The conversion fails before anything is painted, so the colour set above remains.
  EXPECT_RUNTIME_ERROR(editor->SetBackColor("red"), err::kTypeMismatch);
  EXPECT_EQ(surface().BackColor(), 255);
}

TEST_F(EditorTest, CancelConversionSetsTheFlagUntilTheHostClearsIt) {
  editor->CancelConversion();
  EXPECT_EQ(editor->CancelC, -1);
  // Other commands leave the flag at -1, the value of True, and an export started in that state
  // stops at once. Only the host's own write of 0 ends it.
  editor->SetPlainText("abc");
  EXPECT_EQ(editor->CancelC, -1);
  editor->CancelC = 0;
  EXPECT_EQ(editor->CancelC, 0);
}

TEST_F(EditorTest, FocusMethodNeverFails) {
  box().setFocusFails(true);
  EXPECT_NO_THROW(editor->C());
}

// The public variants hold whatever the host stores, also objects.
TEST_F(EditorTest, PublicVariantsHoldAnything) {
  auto object = std::make_shared<Object>();
  editor->State = Variant(object);
  editor->about = Variant("page");
  // Comparing the pointers shows that the very same object comes back.
  EXPECT_EQ(editor->State.toObject(), object);
  EXPECT_EQ(editor->about, Variant("page"));
}

TEST_F(EditorTest, HtmlHelpersReachTheConversions) {
  EXPECT_EQ(editor->GAC(Variant(int16_t{1})), Variant("center"));
  // The first pair of digits, red, lands in the lowest byte, as in Windows colour values: FF gives
  // 255, and green and blue add nothing.
  EXPECT_EQ(editor->HexToDecimal("#FF0000"), 255);
  editor->SetHTMLCode("<b>bold</b> text");
  EXPECT_EQ(editor->GetPlainText(), Variant("bold text"));
  // The tags take no positions in the text, so "bold" covers 0 to 3.
  editor->SelectText(0, 4);
  EXPECT_EQ(box().SelBold(), Variant::boolean(true));
}

}  // namespace
}  // namespace corvane::testing

// The headless box's one-edit append of the import's text against the same import made with
// the calls one by one (the interface's default, through a forwarding box): the same text,
// formats, paragraphs, selection, line-end state and failures, on tables of tricky inputs and on
// random HTML from a small alphabet of tags, line ends and characters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/html_import.h"
#include "platform/headless/headless_rich_text_box.h"
#include "support/forwarding_box.h"

namespace corvane {
namespace {

using headless::HeadlessRichTextBox;

// A starting content: the import keeps the first character's format for the new text, and a
// protected, bold, large first character shows whether both ways take it alike.
void prepare(HeadlessRichTextBox& box, int startingState) {
  box.setFont(BoxFont{"Arial", 12});
  if (startingState == 0) return;
  box.setText("xy\r\nz");
  box.setSelStart(0);
  box.setSelLength(1);
  box.setSelBold(Variant::boolean(true));
  box.setSelFontSize(Variant(int32_t{20}));
  box.setSelColor(Variant(int32_t{0x123456}));
  box.setSelAlignment(Variant(int32_t{2}));
  box.setSelBullet(Variant::boolean(true));
  if (startingState == 2) box.setSelProtected(Variant::boolean(true));
}

// The error number of an import, 0 when it did not fail.
int importInto(RichTextBox& box, const std::string& html) {
  try {
    SetHTMLCode(box, html);
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

// Imports `html` both ways and compares everything the boxes hold afterwards, then appends a
// "\n" to each (absorbed after a lone "\r") and compares again.
void expectSameImport(const std::string& html, int startingState = 0) {
  SCOPED_TRACE("html: " + html + " starting state " + std::to_string(startingState));
  HeadlessRichTextBox atOnce, oneByOne;
  prepare(atOnce, startingState);
  prepare(oneByOne, startingState);
  test::ForwardingBox forwarding(oneByOne);
  EXPECT_EQ(importInto(atOnce, html), importInto(forwarding, html));
  EXPECT_EQ(atOnce.styledText(), oneByOne.styledText());
  EXPECT_EQ(atOnce.SelStart(), oneByOne.SelStart());
  EXPECT_EQ(atOnce.SelLength(), oneByOne.SelLength());
  EXPECT_EQ(atOnce.SelAlignment(), oneByOne.SelAlignment());
  EXPECT_EQ(atOnce.SelBold(), oneByOne.SelBold());
  EXPECT_EQ(atOnce.SelFontSize(), oneByOne.SelFontSize());
  atOnce.document().check();
  for (HeadlessRichTextBox* box : {&atOnce, &oneByOne}) {
    box->setSelStart(box->TextLength());
    box->setSelText("\n");
  }
  EXPECT_EQ(atOnce.styledText(), oneByOne.styledText());
}

class SameAsOneByOne : public ::testing::TestWithParam<const char*> {};

TEST_P(SameAsOneByOne, FromEachStartingState) {
  for (int state = 0; state < 3; ++state) expectSameImport(GetParam(), state);
}

INSTANTIATE_TEST_SUITE_P(
    TrickyInputs, SameAsOneByOne,
    ::testing::Values(
        "", "plain text", "<b>bold</b> and <i>italic</i>", "\r\n", "\r<b>\n", "\r\r\n\n", "\n\n\n",
        "a\n\n", "\n\nb", "<p align=center>\n\n<p align=right>x\n",
        "<p align=center>\r<p align=right>\n<p align=left>\n", "a\r", "a\r<b>", "<p align=right>",
        "x<font size=5>y<font color=#ff0000>z<font face=Verdana>w", "<font size=3 color=#ff0000>x",
        "a<font color=red>b", "a<font color=#gggggg>b", "a<font face=x\x01y>b", "a<font face>b",
        "a<font face=>b", "a<b", "a<b<c>d<e", "\xff\xfe<b>\xc3\xa9\xc3", "caf&eacute;&amp;lt;b>x",
        "<s>\t\x01\x7f</s>", "<P ALIGN=CENTER>a\r\nb\rc\nd"));

// Long text goes to the box in slices: a "\r\n", a character of several bytes, an invalid
// sequence and a stretch without any ASCII byte across the place where a slice ends.
TEST(AppendedTextSlices, LongTextSameAsOneByOne) {
  const std::string before(65535, 'a');
  std::string noAscii;
  for (int i = 0; i < 40000; ++i) noAscii += "\u00e9";
  for (const std::string& html :
       {before + "\r\n" + "tail", before + "\r" + "\n\n", before + "\u20ac\u20acz",
        before + "\xe2\x82" + "b", std::string(65536, 'b') + noAscii + "<b>x\r",
        "<p align=center>" + std::string(70000, '\n') + "x"}) {
    expectSameImport(html);
  }
}

// A listener that records every notification with the box's selection and length, and at
// chosen notifications changes the box: types at the start, empties it, or formats the
// selection, as a host's event handler may during an import.
class MeddlingListener : public RichTextBoxListener {
 public:
  MeddlingListener(RichTextBox& box, int meddleEvery) : box_(box), every_(meddleEvery) {}
  void Change() override { heard("Change"); }
  void SelChange() override { heard("SelChange"); }
  std::vector<std::string> events;

 private:
  void heard(const char* name) {
    events.push_back(std::string(name) + " " + std::to_string(box_.SelStart()) + " " +
                     std::to_string(box_.SelLength()) + " " + std::to_string(box_.TextLength()));
    if (meddling_ || every_ == 0 || ++count_ % every_ != 0) return;
    meddling_ = true;
    switch (count_ / every_ % 4) {
      case 0:
        box_.setSelStart(0);
        box_.setSelText("Z\r");
        break;
      case 1:  // the box's format table starts again: its font ids mean other fonts now
        box_.setText("");
        box_.setSelFontName(Variant("Courier New"));
        break;
      case 2:
        box_.setSelBold(Variant::boolean(true));
        box_.setSelFontName(Variant("Verdana"));
        break;
      default:
        box_.setSelStart(box_.TextLength());
        box_.setSelText("\n");
    }
    meddling_ = false;
  }

  RichTextBox& box_;
  int every_;
  int count_ = 0;
  bool meddling_ = false;
};

// With a listener attached, the headless box's append lets it hear the same notifications in
// the same states as the calls one by one through another box, also when it changes the box in
// between (and the box's tables with it).
TEST(AppendedTextListener, SameNotificationsAsOneByOne) {
  const std::string html =
      "ab<b>c\r\nd</b><font face=Arial>\u00e9f<p align=center>g\rh<font size=5>\n\ni"
      "<font color=#ff0000>jk";
  for (int every : {0, 1, 2, 3, 5, 7, 11}) {
    SCOPED_TRACE("meddling every " + std::to_string(every));
    HeadlessRichTextBox direct, inner;
    test::ForwardingBox forwarding(inner);
    MeddlingListener heardDirect(direct, every), heardForwarded(inner, every);
    direct.setListener(&heardDirect);
    inner.setListener(&heardForwarded);
    EXPECT_EQ(importInto(direct, html), importInto(forwarding, html));
    EXPECT_EQ(heardDirect.events, heardForwarded.events);
    EXPECT_EQ(direct.styledText(), inner.styledText());
    EXPECT_EQ(direct.SelStart(), inner.SelStart());
    EXPECT_EQ(direct.SelLength(), inner.SelLength());
  }
}

// Random HTML from pieces that make tags (recognised, failing and dropped), line ends of every
// kind and characters of every UTF-8 length.
TEST(AppendedTextFuzz, RandomHtmlSameAsOneByOne) {
  static const char* const kPieces[] = {"<b>",
                                        "</b>",
                                        "<i>",
                                        "<U>",
                                        "</s>",
                                        "<p align=center>",
                                        "<P ALIGN=right>",
                                        "<p align=left>",
                                        "<font size=2>",
                                        "<font size=7>",
                                        "<font face=Arial>",
                                        "<font color=#00ff00>",
                                        "<font color=#jjjjjj>",
                                        "<br>",
                                        "<",
                                        ">",
                                        "\r",
                                        "\n",
                                        "\r\n",
                                        "a",
                                        "\u00e9",
                                        "\u20ac",
                                        "\U0001F600",
                                        "\xff",
                                        " ",
                                        "&lt;",
                                        "&amp;",
                                        "\t"};
  uint64_t state = 0x2545F4914F6CDD1DULL;
  for (int round = 0; round < 600; ++round) {
    std::string html;
    for (int k = 0; k < 1 + round % 24; ++k) {
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;
      html += kPieces[state % std::size(kPieces)];
    }
    expectSameImport(html, round % 3);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace corvane

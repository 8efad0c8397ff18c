// The standards import against what a browser shows with its default style sheet: elements,
// style properties, size units, colours, entities, white space, line and list structure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf8.h"
#include "html5/flat_document.h"
#include "html5/repeated_text.h"
#include "html5import/html5_import.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane {
namespace {

// Runs HTML snippets through SetHTML5Code into a headless box and compares the resulting text and
// formats with expected values. runCases gives each table row its own box, flattens the box's
// styled text to one string with a format per position, and compares the text first. Only when the
// text matches does it go through the row's checks, where valueOf turns one attribute at one
// position into a string. Expected values are therefore written in valueOf's notation: 1 or 0 for
// switches, points with two decimals for sizes, and six hex digits with blue first for colours.
struct Check {
  int position;
  std::string attribute;  // b i u s face size color align bullet
  std::string value;
};

// One row of a table. The text has a newline between paragraphs and none after the last, and check
// positions are zero-based indexes into it, newlines included. An empty checks list compares the
// text alone.
struct Case {
  std::string html;
  std::u32string text;
  std::vector<Check> checks;
};

// Character attributes come from the flat format at the position, paragraph attributes from the
// styled text, so both arguments must describe the same box content.
std::string valueOf(const test::FlatDocument& flat, const richtext::StyledText& styled,
                    const Check& check) {
  // at() throws on a position past the end, so a mistyped position fails the test instead of
  // reading stray memory.
  const richtext::CharFormat& f = flat.formats.at(static_cast<size_t>(check.position));
  const std::string& a = check.attribute;
  if (a == "b") return f.bold ? "1" : "0";
  if (a == "i") return f.italic ? "1" : "0";
  if (a == "u") return f.underline ? "1" : "0";
  if (a == "s") return f.strikeThru ? "1" : "0";
  if (a == "face") return f.fontName;
  if (a == "size") {
    char buffer[32];
    // Two decimals give sizes one exact spelling: 20 / 1.2 is compared as 16.67, with no float
    // tolerance needed.
    std::snprintf(buffer, sizeof buffer, "%.2f", f.size);
    return buffer;
  }
  if (a == "color") {
    char buffer[16];
    // The number holds red in its lowest byte, so CSS #ff0000 prints as 0000FF and #A1B2C3 as
    // C3B2A1.
    std::snprintf(buffer, sizeof buffer, "%06X", static_cast<unsigned>(f.color));
    return buffer;
  }
  // Paragraph attributes: the paragraph that holds the position.
  size_t paragraph = 0;
  // The newlines before the position give the paragraph index. In "a\nb\nc" position 4 has two
  // before it, so it lies in paragraph 2; a newline itself counts to the paragraph it ends.
  for (int p = 0; p < check.position; ++p)
    if (flat.text[static_cast<size_t>(p)] == U'\n') ++paragraph;
  const richtext::ParagraphFormat& pf = styled.paragraphs.at(paragraph).format;
  if (a == "align") return std::to_string(static_cast<int>(pf.alignment));
  if (a == "bullet") return pf.bullet ? "1" : "0";
  // No table expects this value, so a misspelt attribute name shows up as a failed check.
  return "?";
}

// Uses EXPECT throughout, so one failing row does not keep the later ones from running.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Adds the row's HTML to each failure message, since the rows share the same source lines.
    SCOPED_TRACE(c.html);
    headless::HeadlessRichTextBox box;
    SetHTML5Code(box, c.html);
    const richtext::StyledText styled = box.styledText();
    const test::FlatDocument flat = test::flatten(styled);
    // Compared as UTF-8 so that a failure prints readable text rather than code point numbers.
    EXPECT_EQ(utf8::encode(flat.text), utf8::encode(c.text));
    // With a different text the positions would point at other characters or past the end, so the
    // row's checks are skipped.
    if (flat.text != c.text) continue;
    for (const Check& check : c.checks) {
      EXPECT_EQ(valueOf(flat, styled, check), check.value)
          << check.attribute << " at " << check.position;
    }
  }
}

// Font sizes 1 to 7 map to fixed point sizes: +1 counts from the default 3 and gives 4, or 13.5pt,
// and 9 is held to 7, or 36pt. Only an anchor with an href looks like a link, and its EE0000 is
// blue. Relative elements scale the 12pt default by 1.2: small gives 10, big 14.4.
TEST(Html5Import, CharacterElements) {
  runCases({
      {"<b>x</b><strong>y</strong>z", U"xyz", {{0, "b", "1"}, {1, "b", "1"}, {2, "b", "0"}}},
      {"<i>a</i><em>b</em><cite>c</cite>d",
       U"abcd",
       {{0, "i", "1"}, {1, "i", "1"}, {2, "i", "1"}, {3, "i", "0"}}},
      {"<u>a</u><ins>b</ins>c", U"abc", {{0, "u", "1"}, {1, "u", "1"}, {2, "u", "0"}}},
      {"<s>a</s><strike>b</strike><del>c</del>d",
       U"abcd",
       {{0, "s", "1"}, {1, "s", "1"}, {2, "s", "1"}, {3, "s", "0"}}},
      {"<b>bold <i>both</i></b>", U"bold both", {{0, "i", "0"}, {5, "b", "1"}, {5, "i", "1"}}},
      {"<font face=\"Arial, sans-serif\" size=5 color=#ff0000>x</font>y",
       U"xy",
       {{0, "face", "Arial"},
        {0, "size", "18.00"},
        {0, "color", "0000FF"},
        {1, "face", "Times New Roman"},
        {1, "size", "12.00"}}},
      {"<font size=+1>a</font><font size=1>b</font><font size=9 color=00ff00>c</font>",
       U"abc",
       {{0, "size", "13.50"}, {1, "size", "7.50"}, {2, "size", "36.00"}, {2, "color", "00FF00"}}},
      {"<a href=\"http://x\">link</a> <a name=n>anchor</a>",
       U"link anchor",
       {{0, "u", "1"}, {0, "color", "EE0000"}, {5, "u", "0"}, {5, "color", "000000"}}},
      {"<custom-tag>kept</custom-tag><blink>x</blink>", U"keptx", {}},
      {"<code>c</code><small>s</small><big>g</big>",
       U"csg",
       {{0, "face", "Courier New"},
        {0, "size", "9.75"},
        {1, "size", "10.00"},
        {2, "size", "14.40"}}},
      // Monospace inside monospace keeps the monospace size (deep nesting once shrank the
      // text below the least size a box takes, and the import failed).
      {"<tt>a<code>b " + html5test::repeated("<kbd>", 60) + "c</code></tt>",
       U"ab c",
       {{0, "size", "9.75"}, {1, "size", "9.75"}, {3, "size", "9.75"}}},
  });
}

// Bold starts at weight 600. A decoration of none on a child leaves the parent's underline drawn,
// while on the u element itself it removes it. An alpha value does not change the colour, and
// percentages scale 255: 10%, 20% and 30% give 1A, 33 and 4D, read back as 4D331A. An unknown
// colour name leaves the default black.
TEST(Html5Import, StyleProperties) {
  runCases({
      {"<span style=\"font-weight:600\">a</span><span style=\"font-weight:500\">b</span>"
       "<b style=\"font-weight:normal\">c</b><span style=\"font-weight:bolder\">d</span>",
       U"abcd",
       {{0, "b", "1"}, {1, "b", "0"}, {2, "b", "0"}, {3, "b", "1"}}},
      {"<span style=\"font-style:italic\">a</span><span style=\"font-style:oblique 10deg\">b"
       "</span><i style=\"font-style:normal\">c</i>",
       U"abc",
       {{0, "i", "1"}, {1, "i", "1"}, {2, "i", "0"}}},
      {"<span style=\"text-decoration:underline line-through\">a</span>"
       "<u><span style=\"text-decoration:none\">b</span></u>"
       "<u style=\"text-decoration:none\">c</u><span style=\"text-decoration-line:"
       "line-through\">d</span>",
       U"abcd",
       {{0, "u", "1"}, {0, "s", "1"}, {1, "u", "1"}, {2, "u", "0"}, {3, "s", "1"}}},
      {"<span style=\"font-family: 'O\\27 Brien', serif\">a</span><span style=\"font-family:"
       "Comic   Sans MS\">b</span><span style=\"font-family:monospace\">c</span>",
       U"abc",
       {{0, "face", "O'Brien"}, {1, "face", "Comic Sans MS"}, {2, "face", "Courier New"}}},
      // The box takes no control character in a face name: C0 and C1 ones that CSS escapes
      // give are left out (the parser already replaces those written as they are).
      {"<span style=\"font-family:'X\\85 Y\\1 Z\\7f'\">b</span>", U"b", {{0, "face", "XYZ"}}},
      {"<span style=\"font: italic bold 15pt Verdana, sans-serif\">x</span>",
       U"x",
       {{0, "i", "1"}, {0, "b", "1"}, {0, "size", "15.00"}, {0, "face", "Verdana"}}},
      {"<span style=\"color:red !important; font-size:10pt\">a</span>"
       "<span style=\"color:#abc\">b</span><span style=\"COLOR:#A1B2C3\">c</span>"
       "<span style=\"color:rgb(255, 0, 0)\">d</span><span style=\"color:rgb(0 128 255 / 50%)"
       "\">e</span><span style=\"color:rgba(10%,20%,30%,0.5)\">f</span>"
       "<span style=\"color:nonsense\">g</span><span style=\"color:RebeccaPurple\">h</span>",
       U"abcdefgh",
       {{0, "color", "0000FF"},
        {0, "size", "10.00"},
        {1, "color", "CCBBAA"},
        {2, "color", "C3B2A1"},
        {3, "color", "0000FF"},
        {4, "color", "FF8000"},
        {5, "color", "4D331A"},
        {6, "color", "000000"},
        {7, "color", "993366"}}},
  });
}

// A pixel is 0.75pt, so the 16px default is 12pt: 18px gives 13.5, 2em gives 24, and 12q, which is
// 3mm, gives 8.50. A negative size is ignored and 12 stays, while sizes out of range are held to 1
// and 1638. Inside the 20pt div, 50% and smaller count from 20, not from 12. Headings are
// multiples of 12, such as 1.17 for h3.
TEST(Html5Import, SizeUnitsAgainstTheBrowsersSixteenPixels) {
  runCases({
      {"<span style=\"font-size:18px\">a</span><span style=\"font-size:14pt\">b</span>"
       "<span style=\"font-size:2em\">c</span><span style=\"font-size:150%\">d</span>"
       "<span style=\"font-size:large\">e</span><span style=\"font-size:x-small\">f</span>"
       "<span style=\"font-size:1in\">g</span><span style=\"font-size:1.5rem\">h</span>"
       "<span style=\"font-size:9.75pt\">i</span><span style=\"font-size:12q\">j</span>"
       "<span style=\"font-size:-3pt\">k</span><span style=\"font-size:1pc\">l</span>"
       "<span style=\"font-size:99999px\">m</span><span style=\"font-size:0.1pt\">n</span>",
       U"abcdefghijklmn",
       {{0, "size", "13.50"},
        {1, "size", "14.00"},
        {2, "size", "24.00"},
        {3, "size", "18.00"},
        {4, "size", "13.50"},
        {5, "size", "7.50"},
        {6, "size", "72.00"},
        {7, "size", "18.00"},
        {8, "size", "9.75"},
        {9, "size", "8.50"},
        {10, "size", "12.00"},
        {11, "size", "12.00"},
        {12, "size", "1638.00"},
        {13, "size", "1.00"}}},
      {"<div style=\"font-size:20pt\"><span style=\"font-size:50%\">a</span>"
       "<span style=\"font-size:smaller\">b</span>c</div>",
       U"abc",
       {{0, "size", "10.00"}, {1, "size", "16.67"}, {2, "size", "20.00"}}},
      {"<h1>1</h1><h2>2</h2><h3>3</h3><h4>4</h4><h5>5</h5><h6>6</h6><pre>p</pre>t",
       U"1\n2\n3\n4\n5\n6\np\nt",
       {{0, "size", "24.00"},
        {0, "b", "1"},
        {2, "size", "18.00"},
        {4, "size", "14.04"},
        {6, "size", "12.00"},
        {8, "size", "9.96"},
        {10, "size", "8.04"},
        {10, "b", "1"},
        {12, "size", "9.75"},
        {12, "face", "Courier New"},
        {14, "size", "12.00"},
        {14, "b", "0"}}},
  });
}

// The numbers are 0 for left, 1 for right and 2 for centre. Justified text comes out as 0, and the
// last row shows a paragraph inheriting the alignment of the div around it.
TEST(Html5Import, AlignmentFromAttributesAndStyles) {
  runCases({
      {"<p align=center>a</p><div style=\"text-align:right\">b</div><h1 align=RIGHT>c</h1>"
       "<center>d</center><p style=\"text-align:justify\">e</p><div align=center><p>f</p></div>",
       U"a\nb\nc\nd\ne\nf",
       {{0, "align", "2"},
        {2, "align", "1"},
        {4, "align", "1"},
        {6, "align", "2"},
        {8, "align", "0"},
        {10, "align", "2"}}},
  });
}

// A br just before the end of a block adds no line, so it takes two to leave an empty one, or one
// alone in a paragraph between others. Blocks without content vanish. Table cells are joined by a
// tab and rows by a newline, which puts the bold, centred header cell at position 4.
TEST(Html5Import, LinesAndParagraphsAsABrowserLaysThemOut) {
  runCases({
      {"a<br>b", U"a\nb", {}},
      {"<p>a<br></p><p>b</p>", U"a\nb", {}},
      {"<p>a<br><br></p><p>b</p>", U"a\n\nb", {}},
      {"<p><br></p>", U"", {}},
      {"<p>a</p><p></p><div></div><p>b</p>", U"a\nb", {}},
      {"<p>a</p><p><br></p><p>b</p>", U"a\n\nb", {}},
      {"<div>a<div>b</div>c</div>", U"a\nb\nc", {}},
      {"text<p>para</p>tail", U"text\npara\ntail", {}},
      {"<table><tr><td>a</td><td>b</td></tr><tr><th>c</th></tr></table>",
       U"a\tb\nc",
       {{4, "b", "1"}, {4, "align", "2"}}},
  });
}

// Ordered lists get bullets too, not numbers. Only the first paragraph of an item carries the
// bullet: text after a br or after a nested list is a plain paragraph. An empty item still keeps
// its bulleted paragraph, unlike an empty p.
TEST(Html5Import, ListItemsAreBulletedParagraphs) {
  runCases({
      {"<ul><li>a</li><li>b</li></ul><p>c</p>",
       U"a\nb\nc",
       {{0, "bullet", "1"}, {2, "bullet", "1"}, {4, "bullet", "0"}}},
      {"<ol><li>x</li><li style=\"text-align:center\">y</li></ol>",
       U"x\ny",
       {{0, "bullet", "1"}, {2, "bullet", "1"}, {2, "align", "2"}}},
      {"<ul><li>a<br>b</li></ul>", U"a\nb", {{0, "bullet", "1"}, {2, "bullet", "0"}}},
      {"<ul><li>a<ul><li>b</li></ul>c</li></ul>",
       U"a\nb\nc",
       {{0, "bullet", "1"}, {2, "bullet", "1"}, {4, "bullet", "0"}}},
      {"<ul><li></li><li>z</li></ul>", U"\nz", {{0, "bullet", "1"}, {1, "bullet", "1"}}},
  });
}

// Covers a name that gives two code points (NotEqualTilde), the number 128, which HTML maps to the
// euro sign, and copy without its semicolon. No-break spaces do not collapse, and neither does the
// ordinary space standing between two of them.
TEST(Html5Import, EntitiesAreDecodedAndTheNoBreakSpaceKept) {
  runCases({
      {"&eacute;&nbsp;&amp;&lt;&hellip;&#233;&#x1F600;&notin;&NotEqualTilde;&#128;&copy",
       U"é\u00A0&<…é\U0001F600∉≂̸€©",
       {}},
      {"a&nbsp;&nbsp; &nbsp;b", U"a\u00A0\u00A0 \u00A0b", {}},
  });
}

// When a blank on each side of a tag collapses, the first one stays with its own format, so the
// space at position 1 is not bold. A newline right after the pre tag is dropped, pre-line keeps
// line breaks but not runs of blanks, and white space between two blocks makes no paragraph.
TEST(Html5Import, WhiteSpaceCollapsesOutsidePreservedWhiteSpace) {
  runCases({
      {"  a   b \n\t c  ", U"a b c", {}},
      {"<p> a </p> <p> b </p>", U"a\nb", {}},
      {"a <b> b</b> c", U"a b c", {{1, "b", "0"}, {2, "b", "1"}}},
      {"<pre>\n  a\n\tb  </pre>", U"  a\n\tb  ", {}},
      {"<span style=\"white-space:pre-wrap\">  x  </span>", U"  x  ", {}},
      {"<p style=\"white-space:pre-line\">a  \n  b   c</p>", U"a\nb c", {}},
      {"<div style=\"white-space:pre\">x</div>\n<div>y</div>", U"x\ny", {}},
  });
}

// The quoted tag inside the script must not be read as markup, or the b after it would come out
// wrong or be lost.
TEST(Html5Import, WhatABrowserDoesNotShowIsDropped) {
  runCases({
      {"a<script>var x=\"<b>\";</script><style>p{color:red}</style><!-- c -->b", U"ab", {}},
      {"<head><title>T</title></head><body>x</body>", U"x", {}},
      {"a<span style=\"display:none\">hidden</span><span hidden>h</span>b"
       "<template>t</template><noscript>n</noscript>",
       U"ab",
       {}},
  });
}

TEST(Html5Import, TheEmptyInputGivesAnEmptyBox) {
  headless::HeadlessRichTextBox box;
  // Old text is put in first, so an import that did nothing on empty input would fail here.
  box.setText("old");
  SetHTML5Code(box, "");
  EXPECT_EQ(box.TextLength(), 0);
}

}  // namespace
}  // namespace corvane

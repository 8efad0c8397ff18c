// The HTML parsed a piece at a time against the whole text parsed at once: the same document
// for every kind of place a piece may end, and for the states of tree building that rule a
// cut out (formatting elements left active, a form left open, tables, later html and body
// tags, quirks mode, hidden containers).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "html5/random_html.h"
#include "html5/repeated_text.h"
#include "html5import/html5_pieces.h"
#include "html5import/html5_tree_walk.h"

namespace corvane::html5 {
namespace {

using html5test::repeated;

struct Parsed {
  Html5Document document;
  size_t pieces;
};

Parsed parse(const std::string& html, size_t pieceSize) {
  TreeWalk walk("Arial");
  const size_t pieces = parseInPieces(html, walk, pieceSize);
  return {walk.finish(), pieces};
}

// The whole text in one parse.
Html5Document parseWhole(const std::string& html) {
  const Parsed whole = parse(html, html.size() + 1);
  EXPECT_EQ(whole.pieces, 1u);
  return whole.document;
}

std::string describe(const Html5Document& document) {
  std::string out;
  for (const Html5Paragraph& paragraph : document.paragraphs) {
    out += "[a" + std::to_string(paragraph.alignment) + (paragraph.bullet ? " bullet" : "") + "]";
    for (const Html5Run& run : paragraph.runs)
      out += "{" + run.text + "|" + run.format.fontName + " " + std::to_string(run.format.size) +
             (run.format.bold ? " b" : "") + (run.format.italic ? " i" : "") +
             (run.format.underline ? " u" : "") + " #" + std::to_string(run.format.color) + "}";
    out += "\n";
  }
  return out;
}

constexpr size_t kPieceSizes[] = {8, 13, 32, 64, 150, 500};

void expectSameInPieces(const std::string& html) {
  const Html5Document whole = parseWhole(html);
  for (const size_t size : kPieceSizes) {
    const Parsed pieces = parse(html, size);
    ASSERT_EQ(describe(pieces.document), describe(whole)) << "pieces of " << size << ": " << html;
    ASSERT_TRUE(pieces.document == whole) << "pieces of " << size << ": " << html;
  }
}

// Documents that pieces cut in many places: floods of elements at the top and inside
// containers the cut opens again.
std::vector<std::string> cutDocuments() {
  return {
      repeated("<p>a</p>", 60),
      repeated("<b>a</b>b<i>c</i>", 40),
      repeated("a <i>b</i> c\n", 40),
      "<div style='color:red;text-align:center'>" + repeated("<p>a</p>", 40) + "</div>" +
          repeated("<p>b</p>", 30),
      "<ul>" + repeated("<li>a</li>", 40) + "</ul>after",
      "<ul>" + repeated("<li>a", 40) + "</ul>",
      repeated("<li>bare", 40),
      repeated("<dl><dt>a<dd>b</dl>", 20),
      "<pre>" + repeated("<span>a\n</span>", 40) + "</pre>",
      "<span style='font-size:20pt'>" + repeated("<b>a</b> c ", 40) + "</span>",
      "<div><section><blockquote><ul><li>" + repeated("<p>deep</p> ", 40) + "</ul></section>" +
          repeated("<p>out</p>", 20),
      repeated("<p>a<p><b>b</b>", 40),
      repeated("<br>", 100) + repeated("</p>", 50),
      repeated("a\r\n<p>b</p>\r\n", 30),
      repeated("<h1>a<h2>b", 20),
      repeated("<p><div>x</div></p>", 20),
      "<body style='color:blue' bgcolor=white>" + repeated("<p>a</p>", 40),
      "<!DOCTYPE html><html dir=rtl><head><title>t</title><style>p{}</style></head><body "
      "style='font-family:Courier New'>" +
          repeated("<p>a</p>\n", 40) + "</body></html>",
      "<center>" + repeated("<blockquote>q</blockquote>", 30) + "</center>",
      repeated("<p>&amp;&eacute;&#x263A; x</p>", 30),
      "<div hidden>" + repeated("<p>hidden</p>", 30) + "</div>" + repeated("<p>shown</p>", 30),
      "<div style='display:none'><p>" + repeated("<span>h</span>", 30) + "</div>" +
          repeated("<p>shown</p>", 30),
      "<div>" + repeated("<p style='display:none'>h</p><p>s</p>", 30) + "</div>",
      "<table>" + repeated("<tr><td>a</td><td><b>b</b></td></tr>\n", 30) + "</table>after",
      "<table><thead><tr><th>h</thead><tbody>" + repeated("<tr><td>a<td>b", 30) +
          "</tbody><tfoot><tr><td>f</tfoot></table>" + repeated("<p>p</p>", 10),
      "<table><caption>c</caption>" + repeated("<tr><td><table><tr><td>in</table>out", 20) +
          "</table>",
      "<div align=center><table>" + repeated("<tr><td><p>a</p><p>b</p>", 20) + "</table></div>",
      "<table><tr><td>" + repeated("<div>cell</div> ", 40) + "</table>",
      "<table>stray<tr><td>before the cut" + repeated("<tr><td>r", 30) + "</table>",
  };
}

// Documents whose tree building state rules cuts out somewhere: the pieces stop there and the
// rest is parsed at once.
std::vector<std::string> hazardDocuments() {
  const std::string flood = repeated("<p>a</p>", 30);
  return {
      "<p><b>x</p>" + repeated("<p>y</p>", 40),
      "<p><b class=c><i>x</p>" + repeated("<p>y <u>u</u> w</p>", 40) + "</b>" + flood,
      "<p><b><b><b><b>x</p>" + repeated("<p>y</p>", 40) + "<b>more</b>" + flood,
      "<p><a href=1>x</p>" + repeated("<p>y</p>", 30) + "<a href=2>z</a>" + flood,
      "<p><b>x</p><span>" + repeated("<p>y</p>", 30) + "</span>" + flood,
      "<p><b>x</p><div>" + repeated("<p>y</p><table><tr><td>t</table>", 20) + "</div>" + flood,
      repeated("<p><i>x</p>", 60),
      // Found by random mixes: text fostered out of a table cut before is moved by a later end
      // tag into copies of formatting elements, which carry the place of their original.
      R"(</p></tr><p><span>s</span></i>
<tr><tbody>ax y<td><i><p><colgroup><col><i> <p><td><tfoot><p><table><input type=hidden></th><col></td>x y<div><b>b</b><p></i><colgroup><table><thead><tfoot><input type=hidden><tbody><input type=hidden>x y<span>s</span><thead></i>a <col><tfoot></tbody><table></div><tfoot><td>a</tr><thead>x y</tbody></div><td>
<col></th><col></p><thead><div></div><span>s</span><tfoot><colgroup><tbody><b>b</b><caption><br><input type=hidden><tbody><span>s</span> <th>x y<div></tr><th><span>s</span></td><div><table></td><span>s</span><input type=hidden>)",
      flood + "<b><p>x</b>y</p>" + flood,
      flood + "<p><i>open</div>" + repeated("<div>z</div>", 30),
      repeated("<b>1<i>2</b>3</i>", 20),
      "<div><form></div>" + flood + "<form><p>in</p></form>" + flood,
      flood + "<body style='color:red'>" + flood,
      flood + "<html style='color:red'>" + flood,
      repeated("<div></div>", 20) + "<frameset><frame></frameset>" + flood,
      flood + "<p>x<table><tr><td>t</table>" + flood,
      "<!DOCTYPE html>" + flood + "<p>x<table><tr><td>t</table>" + flood,
      flood + "<table><tr><td>1<td>2</tr>" + repeated("<tr><td>r</td></tr>", 20) + "</table>" +
          flood,
      flood + "<table>fostered<tr><td>y</table>" + flood,
      "<table>" + repeated("<tr><td>r</td></tr>", 40) + "late stray text" +
          repeated("<tr><td>s</td></tr>", 10) + "</table>",
      "<table>" + repeated("<tr><td>r</td></tr>", 40) + "<div>fostered</div></table>",
      "<table><tfoot>" + repeated("<tr><td>r</tbody>", 30) + "<table>nested</table>x</table>",
      "<table><tr><td>" + repeated("<table><tr><td>n</table>", 20) + "</td>late</table>",
      "<table>" + repeated("<tr><td>r", 30) + "<input type=hidden><svg></svg></table>",
      // Comments and attribute values that hide or show tags as the tokenizer reads them.
      "<table>" + repeated("<tr><td>r", 30) + "<!-->" + repeated("<tr><td>s", 5) +
          "</td></tr><tdp>fostered</table>",
      "<table>" + repeated("<tr><td>r", 30) + "<td><font s====='==y>f</font>" +
          repeated("<tr><td>s", 5) + "</td></tr>late</table>",
      flood + "<svg><p>in svg</p><circle/></svg>" + flood,
      flood + "<script><p>not an element</p></script>" + flood + "<!-- <p>c</p> -->" + flood,
      flood + "<template><p>x</p></template>" + flood,
      repeated("<select><option>a<option>b</select><p>p</p>", 10),
      flood + "</body>" + repeated("<p>after</p>", 20) + "</html>x",
      repeated("<a href=x>l<a href=y>m", 20) + flood,
      repeated("<nobr>n<nobr>o", 20) + flood,
      repeated("<b><b><b><b>x</b></b></b></b>", 10) + flood,
      repeated("<p>a</p><meta charset=x><title>t</title><style>p{}</style><p>b</p>", 20),
      repeated("<div>", 300) + "deep" + flood,
      flood + "<plaintext>" + flood,
      flood + "<textarea><p>t</p></textarea>" + flood,
      repeated("<button><p>a</button>", 20),
      "<td><b>x</td>" + flood,
      "<font color=red>" + flood + "</font>" + flood,
  };
}

TEST(Html5Pieces, EveryCutGivesTheDocumentOfTheWholeText) {
  for (const std::string& html : cutDocuments()) {
    expectSameInPieces(html);
    EXPECT_GT(parse(html, 64).pieces, 1u) << html;
  }
}

TEST(Html5Pieces, StatesThatRuleCutsOutGiveTheDocumentOfTheWholeText) {
  for (const std::string& html : hazardDocuments()) expectSameInPieces(html);
}

// Formatting left active by a misnested close goes on in the next piece, whose opening leaves
// the same elements active; a form left open cannot be made again, and the cuts end there.
TEST(Html5Pieces, FormattingLeftActiveGoesOnAndAFormLeftOpenEndsTheCuts) {
  const std::string flood = repeated("<p>y <i>z</i></p>", 100);
  const size_t clean = parse("<p>x</p>" + flood, 64).pieces;
  EXPECT_GT(parse("<p><b class=c>x</p>" + flood, 64).pieces, clean / 2);
  EXPECT_GT(parse("<p><b><i><font color=red>x</p>" + flood, 64).pieces, clean / 2);
  EXPECT_LT(parse("<div><form></div>" + flood, 64).pieces, 4u);
  // Formatting closed by its own end tag leaves nothing active.
  EXPECT_GT(parse(repeated("<p><b>a</b></p>", 100), 64).pieces, 10u);
}

// Random mixes of the pieces above and of small fragments, cut at every size.
TEST(Html5Pieces, RandomMixesGiveTheDocumentOfTheWholeText) {
  std::vector<std::string> fragments = html5test::basicFragments();
  for (const char* more : {"<div>",
                           "</div>",
                           "<span>",
                           "</span>",
                           "<pre>x\n",
                           "</pre>",
                           "<table>",
                           "<tr><td>",
                           "</table>",
                           "<form>",
                           "</form>",
                           "<a href=1>",
                           "</a>",
                           "<u>f</u>",
                           "<p></p>",
                           "<center>",
                           "</center>",
                           "<section>",
                           "</section>",
                           "<!--c-->",
                           "<div hidden>",
                           "<font size=5>",
                           "</font>",
                           "&amp;",
                           "<h2>",
                           "</h2>",
                           "<dl><dt>t",
                           "<dd>d",
                           "</dl>",
                           "<s> h </s>",
                           "<div style='color:#00f;font-size:20px'>",
                           "<p align=center>",
                           "<select><option>o",
                           "</select>",
                           "<script>x<p></script>",
                           "<svg>",
                           "</svg>",
                           "<body style=color:red>"})
    fragments.push_back(more);
  std::mt19937 random(11);
  for (int d = 0; d < 150; ++d) {
    const std::string html =
        html5test::randomHtml(random, fragments, 20 + static_cast<int>(random() % 80));
    expectSameInPieces(html);
  }
}

// The default piece size, on a document large enough to be cut.
TEST(Html5Pieces, ALargeDocumentIsParsedInPiecesOfTheDefaultSize) {
  const std::string html =
      "<div style='color:green'>" + repeated("<p>a <b>b</b> <i>c</i></p>\n", 60000) + "</div>";
  ASSERT_GT(html.size(), 3 * kHtml5PieceSize);
  TreeWalk walk("Arial");
  EXPECT_GT(parseInPieces(html, walk), 2u);
  EXPECT_TRUE(walk.finish() == parseWhole(html));
}

}  // namespace
}  // namespace corvane::html5

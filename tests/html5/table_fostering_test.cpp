// The scan for content that tree building would put before an open table, against the rules of
// tree building in tables (the piecewise parse tests check it against the parser itself).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html5import/table_fostering.h"

namespace corvane::html5 {
namespace {

struct Case {
  const char* html;  // the rest of a document, from a place where `open` are open
  std::vector<GumboTag> open;
  bool fostered;
  const char* endsBefore;  // the text the scan stops at (end of the tables, or the fostering)
};

constexpr GumboTag kTable = GUMBO_TAG_TABLE, kBody = GUMBO_TAG_TBODY, kRow = GUMBO_TAG_TR,
                   kCell = GUMBO_TAG_TD, kFoot = GUMBO_TAG_TFOOT, kDiv = GUMBO_TAG_DIV;

const Case kCases[] = {
    // Rows, cells and white space, up to the table's end tag.
    {"<tr><td>a</td></tr>\n  <tr><td><b>b</b>c</td></tr></table>after",
     {kTable, kBody},
     false,
     "after"},
    {"<td>x</td><td>y</table><p>z", {kTable, kBody, kRow}, false, "<p>z"},
    {"more text <p>in the cell</p></td></tr></table>!", {kTable, kBody, kRow, kCell}, false, "!"},
    // Text or a foreign element among the rows is fostered.
    {"<tr><td>a</td></tr>stray<tr><td>b</table>", {kTable, kBody}, true, "stray"},
    {"<tr><td>a</td></tr><div>x</div></table>", {kTable, kBody}, true, "<div>x"},
    {"</td>oops</table>", {kTable, kBody, kRow, kCell}, true, "oops"},
    {"&nbsp;</table>", {kTable, kBody}, true, "&nbsp;"},
    // A table start among the rows ends the table; inside a cell it nests.
    {"<tr><td>a</td></tr><table><tr><td>b", {kTable, kBody}, false, "<table><tr><td>b"},
    {"<table><tr><td>in</table> out </td></tr></table>end",
     {kTable, kBody, kRow, kCell},
     false,
     "end"},
    {"<table>x</table></td></tr></table>", {kTable, kBody, kRow, kCell}, true, "x</table>"},
    // End tags of parts that are not open are ignored, and the cell goes on.
    {"</tbody><table><tr><td>nested</table>a</td>b</table>",
     {kTable, kFoot, kRow, kCell},
     true,
     "b</table>"},
    {"</th>still in the cell</td></table>", {kTable, kBody, kRow, kCell}, false, ""},
    // A caption holds content like a cell, and ignores the ends of other parts.
    {"<caption>c</td>d<table><tr><td>e</table>f</caption><tr><td>g</table>.", {kTable}, false, "."},
    // Raw text and comments hide what looks like tags.
    {"<td><textarea></table>x</textarea></td><!-- </table> --></table>.",
     {kTable, kBody, kRow},
     false,
     "."},
    {"<style></style1></table></style></td></tr>stray</table>",
     {kTable, kBody, kRow, kCell},
     true,
     "stray"},
    {"<script>if (a < b) x = '</table>';</script><tr><td>s</table>.", {kTable, kBody}, false, "."},
    // What the scan cannot follow counts as fostered.
    {"<script><!-- <script></script> --></script></table>", {kTable, kBody}, true, "<script>"},
    {"<td><svg><p>x</p></svg></td></table>", {kTable, kBody, kRow}, true, "<svg>"},
    {"<input type=hidden></table>", {kTable, kBody}, true, "<input"},
    // Tables inside containers: the outermost open table decides where the scan ends.
    {"<p>a</p></td></tr></table></div>", {kDiv, kTable, kBody, kRow, kCell, kDiv}, false, "</div>"},
    // No table open: nothing to scan.
    {"text", {kDiv}, false, "text"},
};

TEST(TableFostering, TheScanFollowsTreeBuildingInTables) {
  for (const Case& c : kCases) {
    const std::string html = c.html;
    const TablesScan scan = scanTables(html, 0, c.open);
    EXPECT_EQ(scan.fostered, c.fostered) << html;
    const size_t expected = *c.endsBefore ? html.find(c.endsBefore) : html.size();
    EXPECT_EQ(scan.at, expected) << html << "\n stopped at: " << html.substr(scan.at);
  }
}

// The text ends inside the table: the scan covers all of it.
TEST(TableFostering, ATableLeftOpenCoversTheRestOfTheText) {
  const TablesScan scan = scanTables("<tr><td>a<tr><td>b", 0, {kTable, kBody});
  EXPECT_FALSE(scan.fostered);
  EXPECT_EQ(scan.at, 18u);
}

}  // namespace
}  // namespace corvane::html5

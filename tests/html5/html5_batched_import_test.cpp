// The import written to the box a batch at a time against the whole document written at once:
// the same text, character, line-end and paragraph formats, caret format and undo step, for
// documents that cut batches at every kind of place.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/html5_box_writer.h"
#include "html5/flat_document.h"
#include "html5/random_html.h"
#include "html5import/html5_import.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane {
namespace {

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Documents around small batch sizes: floods of line ends, many paragraphs, a format change on
// every character, lists, alignment, empty lines, with and without a line end at the end.
std::vector<std::string> documents() {
  std::vector<std::string> docs = {
      "",
      "   ",
      "a",
      "<p></p>",
      "<br>",
      "a<br>",
      "<pre>a\nb\n</pre>",
      "<pre>a\nb</pre>",
      "<ul><li>a<li><li><b>b</b>c</ul>after",
      "<ol><li>x</ol><p align=center>c<p style='text-align:right'>r<p>l",
      "<p align=center></p><p></p><br><br><div style='text-align:right'></div>",
      "<font face='Courier New' size=5>f<font color=red>g</font></font> h <tt>i</tt>",
      "<table><tr><td>1<td><b>2</b><tr><td>3</table>",
  };
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13}) {
    docs.push_back("<pre>" + repeat("\n", n) + "</pre>");
    docs.push_back("<pre>" + repeat("x\n", n) + "y</pre>");
    docs.push_back(repeat("<p>a</p>", n));
    docs.push_back(repeat("<b>a</b>b<i>c</i>d<u>e</u>f<s>g</s>h", n));
    docs.push_back("<p align=center>" + repeat("<b>a</b>b", n) + "<br>" + repeat("<i>c</i>", n));
    docs.push_back("<ul>" + repeat("<li><b>a</b>b", n) + "</ul>" + repeat("<br>", n));
  }
  // Random mixes of the same pieces.
  std::vector<std::string> pieces = html5test::basicFragments();
  for (const char* more : {"<pre>x\n\ny</pre>", "<p></p>", "<center>c</center>", "<u>f</u>g",
                           "<s> h </s>", "<font face=Arial>j</font>", "<div>", "</div>",
                           "&amp;\xc3\xa9", "<span style='font-size:20px;color:#00f'>k</span>"})
    pieces.push_back(more);
  std::mt19937 random(7);
  for (int d = 0; d < 40; ++d)
    docs.push_back(html5test::randomHtml(random, pieces, static_cast<int>(random() % 40)));
  return docs;
}

struct BoxState {
  test::FlatDocument flat;
  int32_t selStart, selLength;
  std::string caretFace;
  bool caretBold, caretItalic;
  double caretSize;
  friend bool operator==(const BoxState&, const BoxState&) = default;
};

std::string faceOf(const Variant& face) {
  return face.isNull() ? "(null)" : face.stringValue();
}

// The caret's format only where the selection is the caret (a selection may mix formats).
BoxState stateOf(headless::HeadlessRichTextBox& box) {
  BoxState state{
      test::flatten(box.styledText()), box.SelStart(), box.SelLength(), "", false, false, 0};
  if (state.selLength != 0) return state;
  state.caretFace = faceOf(box.SelFontName());
  state.caretBold = box.SelBold().toBoolean();
  state.caretItalic = box.SelItalic().toBoolean();
  state.caretSize = box.SelFontSize().toDouble();
  return state;
}

// A box whose earlier content the import must replace: a bold centred line in another face.
void fillBefore(headless::HeadlessRichTextBox& box) {
  box.setText("old\ntext");
  box.setSelStart(0);
  box.setSelLength(8);
  box.setSelBold(Variant::boolean(true));
  box.setSelFontName(Variant(std::string("Courier New")));
  box.setSelAlignment(Variant(int32_t{2}));
}

void expectSame(headless::HeadlessRichTextBox& whole, headless::HeadlessRichTextBox& batched,
                const std::string& what) {
  const BoxState a = stateOf(whole), b = stateOf(batched);
  EXPECT_EQ(a.flat, b.flat) << what << ": " << test::firstDifference(a.flat, b.flat);
  EXPECT_EQ(a.selStart, b.selStart) << what;
  EXPECT_EQ(a.selLength, b.selLength) << what;
  EXPECT_TRUE(a.caretFace == b.caretFace && a.caretBold == b.caretBold &&
              a.caretItalic == b.caretItalic && a.caretSize == b.caretSize)
      << what << ": the caret's format differs";
}

TEST(Html5BatchedImport, BoxEndsAsTheWholeDocumentWrittenAtOnce) {
  for (const std::string& html : documents()) {
    for (const bool earlierContent : {false, true}) {
      headless::HeadlessRichTextBox whole;
      if (earlierContent) fillBefore(whole);
      writeHtml5Document(whole, parseHtml5Document(html, whole.Font().name));
      for (const size_t batch : {size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{7}}) {
        const std::string what = "\"" + html + "\" in batches of " + std::to_string(batch) +
                                 (earlierContent ? " over earlier content" : "");
        headless::HeadlessRichTextBox batched;
        if (earlierContent) fillBefore(batched);
        setHtml5CodeInBatches(batched, html, batch);
        expectSame(whole, batched, what);
        // One undo step takes the import back as it does the whole write, and redo puts the
        // same content back.
        ASSERT_EQ(whole.CanUndo(), batched.CanUndo()) << what;
        if (!whole.CanUndo()) continue;
        headless::HeadlessRichTextBox wholeCopy;
        if (earlierContent) fillBefore(wholeCopy);
        writeHtml5Document(wholeCopy, parseHtml5Document(html, wholeCopy.Font().name));
        wholeCopy.Undo();
        batched.Undo();
        expectSame(wholeCopy, batched, what + ", undone");
        wholeCopy.Redo();
        batched.Redo();
        EXPECT_EQ(test::flatten(wholeCopy.styledText()), test::flatten(batched.styledText()))
            << what << ", redone";
      }
    }
  }
}

// The default batch on documents that cross it exactly and by one.
TEST(Html5BatchedImport, DefaultBatchBoundaries) {
  for (const int n : {int(kHtml5ImportBatch) - 1, int(kHtml5ImportBatch),
                      int(kHtml5ImportBatch) + 1, 2 * int(kHtml5ImportBatch) + 1}) {
    for (const std::string& html : {"<pre>" + repeat("\n", n) + "</pre>", repeat("<p>a</p>", n),
                                    repeat("<b>a</b>b", n / 2) + (n % 2 ? "c" : "")}) {
      headless::HeadlessRichTextBox whole, batched;
      writeHtml5Document(whole, parseHtml5Document(html, whole.Font().name));
      SetHTML5Code(batched, html);
      expectSame(whole, batched, std::to_string(n) + ": " + html.substr(0, 20));
    }
  }
}

}  // namespace
}  // namespace corvane

// The standards import never fails: trees millions of elements deep, misnested and truncated
// markup and random bytes all give a document, and the nesting bound leaves ordinary HTML as it
// is.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "html5import/html5_import.h"
#include "html5import/nesting_limit.h"
#include "platform/headless/headless_rich_text_box.h"
#include "tests/html5/repeated_text.h"

namespace corvane {
namespace {

using html5test::count;
using html5test::repeated;

// None of the openers is closed here, so the text sits below whatever nesting the import builds.
// The test passes only if the import returns and the text is still in the box.
TEST(Html5Hostile, MillionsOfElementsDeepGiveTheirText) {
  struct Deep {
    std::string_view opener;
    size_t times;
  };
  // The rows mix block, formatting, table and foreign elements, since HTML parsing treats each
  // kind by different rules. The first row alone is 2,000,000 times 5 characters, 10 million in
  // all.
  const Deep cases[] = {{"<div>", 2'000'000},   {"<span>", 1'000'000},   {"<b>", 300'000},
                        {"<i id=x>", 300'000},  {"<table>", 300'000},    {"<font face=a>", 300'000},
                        {"<svg><g/>", 300'000}, {"<p><button>", 300'000}};
  for (const Deep& deep : cases) {
    // Names the opener only; the whole input would flood a failure message.
    SCOPED_TRACE(std::string(deep.opener));
    const std::string html = repeated(deep.opener, deep.times) + "deep text";
    headless::HeadlessRichTextBox box;
    SetHTML5Code(box, html);
    EXPECT_NE(box.Text().find("deep text"), std::string::npos);
  }
}

// Builds documents by joining fragments that are mostly incomplete, so tags, comments, character
// references, attributes and UTF-8 sequences break off at arbitrary places.
TEST(Html5Hostile, RandomAndTruncatedMarkupGivesADocument) {
  static const char* const kPieces[] = {"<",
                                        ">",
                                        "</",
                                        "/>",
                                        "<b>",
                                        "</b>",
                                        "<p",
                                        "<li>",
                                        "<table",
                                        "<td>",
                                        "<!--",
                                        "-->",
                                        "&",
                                        "&amp",
                                        "&#",
                                        "&#x1F60",
                                        "\"",
                                        "'",
                                        "=",
                                        "<script>",
                                        "</script",
                                        "<style",
                                        "style=\"color:",
                                        "font-size:1e9px",
                                        "<svg>",
                                        "<math>",
                                        "<pre>",
                                        "\n",
                                        " ",
                                        "x",
                                        "\xC3",
                                        "\xFF\xFE",
                                        "<br/>",
                                        "<font size=+99>",
                                        "<span style='font:",
                                        "<plaintext>",
                                        "<textarea>",
                                        "\0"};
  // The fixed seed gives the same 300 documents on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string html;
    // From 0 to 199 pieces, so an empty document is possible too.
    const size_t pieces = random() % 200;
    for (size_t i = 0; i < pieces; ++i) {
      const char* piece = kPieces[random() % std::size(kPieces)];
      // The last piece is a lone NUL, which a C string reads as empty. Without this case it would
      // add nothing to the input; here it adds one NUL byte.
      html += piece[0] == 0 ? std::string(1, '\0') : std::string(piece);
    }
    headless::HeadlessRichTextBox box;
    ASSERT_NO_THROW(SetHTML5Code(box, html)) << html;
    // Bounds the text by the size of the markup in bytes, so an import that repeated or invented
    // text in quantity would fail here.
    EXPECT_LE(static_cast<size_t>(box.TextLength()), html.size());
  }
}

// Checks that the count follows HTML's own rules. The angle brackets in the title, attribute
// values and script are not tags, and 5000 paragraphs without end tags are siblings, since each p
// closes the one before. No value returned means the input needs no change.
TEST(Html5NestingLimit, OrdinaryHtmlIsLeftAsItIs) {
  const std::string html =
      "<!DOCTYPE html><html><head><title>a<b</title><style>div>p{}</style></head><body>"
      "<div><p>one<p>two<ul><li>x<li>y</ul><table><tr><td>c<td>d</table>"
      "<b><i>text</i></b><img src=\"a>b\"><br><input value='<div>'>"
      "<script>for(i=0;i<9;i++)document.write('<div>')</script></div>" +
      repeated("<p>para", 5000) + repeated("<b>bold</b>", 5000) + "</body></html>";
  EXPECT_FALSE(html5::limitNesting(html).has_value());
}

TEST(Html5NestingLimit, StartTagsPastTheBoundAreDroppedAndTextKept) {
  // With a bound of 100, the first 100 of the 1000 start tags stay and 900 go. The end tags then
  // bring the depth back down, so the last div is kept as well.
  const std::string html = repeated("<div>", 1000) + "x" + repeated("</div>", 1000) + "<div>y";
  const std::optional<std::string> limited = html5::limitNesting(html, 100);
  ASSERT_TRUE(limited.has_value());
  EXPECT_EQ(count(*limited, "<div>"), 101u);  // the 100 of the bound and the one after
  // The text must still stand directly between the innermost kept start tag and an end tag.
  EXPECT_NE(limited->find(">x</div>"), std::string::npos);
  EXPECT_EQ(limited->substr(limited->size() - 6), "<div>y");

  // Formatting elements count until their own end tag; closed ones free their level.
  const std::string formatting = repeated("<b>x</b>", 500) + repeated("<i>", 300) + "z";
  // The 500 closed b elements never add up, so all stay, while the 300 open i elements do and are
  // cut at 100.
  const std::optional<std::string> bounded = html5::limitNesting(formatting, 100);
  ASSERT_TRUE(bounded.has_value());
  EXPECT_EQ(count(*bounded, "<b>"), 500u);
  EXPECT_EQ(count(*bounded, "<i>"), 100u);
}

}  // namespace
}  // namespace corvane

// The import of a string given away, decoded in its own memory, gives what the import of a
// borrowed string gives: the decoding itself on tricky and random entity text, and the whole
// import on generated documents and hostile inputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "bench/generated_html.h"
#include "core/entity_decoding.h"
#include "core/html_import.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane {
namespace {

// Compares two routes to the same result, with the borrowed route as the reference, so no expected
// output is written out. Two tests compare decoded strings, from a fixed list and from
// pseudo-random sequences; the third imports the same documents into two boxes and compares what
// they hold. This helper takes its argument by value because decodeEntitiesInPlace changes the
// string it is given, and the caller still needs the input for the reference.
std::string decodedInPlace(std::string html) {
  decodeEntitiesInPlace(html);
  return html;
}

TEST(OwnedHtmlDecoding, InPlaceGivesTheDecodedCopy) {
  // Several rows form a new entity while being decoded: "&amp;lt;" reads "&lt;" once its ampersand
  // is decoded. Others hold unfinished entities or bytes that are not valid UTF-8.
  for (const char* html : {"",
                           "plain",
                           "&",
                           "&&",
                           ";",
                           "&amp;",
                           "&amp;lt;",
                           "&amp;amp;lt;",
                           "&amp;quot;",
                           "&lt;&gt;&amp;",
                           "x&amp;",
                           "&amp;lt;x",
                           "a&amp;lt;b&amp;gt;c",
                           "&l&amp;t;",
                           "&&quot;lt;",
                           "&amp&lt;;",
                           "&nbsp&nbsp;",
                           "&aacute;&Uacute;&ntilde;&copy;",
                           "\xff&amp;lt;\xfe",
                           "&\xc3&amp;\xa9;",
                           "text before &quot;quoted&quot; and after",
                           "&amp;&amp;&amp;"}) {
    SCOPED_TRACE(html);
    EXPECT_EQ(decodedInPlace(html), decodeEntities(html));
  }
}

TEST(OwnedHtmlDecoding, RandomEntitySequencesDecodeAsTheCopy) {
  // Whole entities are mixed with fragments, so an entity can also arise across a join: "&"
  // followed by "lt;" reads "&lt;".
  static const char* const kPieces[] = {
      "&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;", "&copy;", "&eacute;", "&Oacute;", "&ntilde;",
      "&",     ";",    "amp;", "lt;",    "quot;",  "&amp",   "xyz",      "&#",       "gt"};
  // The fixed seed repeats the same sequences on every run. It must not be zero, because xorshift
  // never leaves zero.
  uint64_t state = 0x2545F4914F6CDD1DULL;
  for (int round = 0; round < 20000; ++round) {
    std::string html;
    // Uses 1 to 12 pieces: one in round 0, twelve in round 11, one again in round 12.
    for (int k = 0; k < 1 + round % 12; ++k) {
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;  // xorshift64
      html += kPieces[state % std::size(kPieces)];
    }
    // Stops at the first mismatch, so one fault does not print thousands of failures.
    ASSERT_EQ(decodedInPlace(html), decodeEntities(html)) << "input: " << html;
  }
}

std::vector<std::string> importInputs() {
  return {
      bench::generatedHtml(30000),
      std::string(20000, '&'),
      std::string(20000, '<'),
      [] {
        std::string s;
        for (int i = 0; i < 3000; ++i) s += "<<<>>>&amp;lt;b&gt;\r\n";
        return s;
      }(),
      [] {
        std::string s;
        for (int i = 0; i < 3000; ++i) s += "<b>a</b>&eacute;<i>c</i>\xc3\xa9<u>&nbsp;</u>\r";
        return s;
      }(),
      "<font face=\"Arial\" size=5 color=#FF0000>red &amp; big</font><p align=center>x",
  };
}

TEST(OwnedHtmlImport, TheBoxHoldsWhatTheBorrowedImportGives) {
  for (const std::string& html : importInputs()) {
    SCOPED_TRACE(html.substr(0, 60));
    headless::HeadlessRichTextBox borrowed, owned;
    SetHTMLCode(borrowed, html);
    // The owned import gets its own copy, because html is const and is also the input of the
    // borrowed import.
    SetOwnedHTMLCode(owned, std::string(html));
    EXPECT_EQ(owned.styledText(), borrowed.styledText());
    // The selection is compared separately because two boxes with equal text could still differ in
    // what the import left selected.
    EXPECT_EQ(owned.SelStart(), borrowed.SelStart());
    EXPECT_EQ(owned.SelLength(), borrowed.SelLength());
  }
}

}  // namespace
}  // namespace corvane

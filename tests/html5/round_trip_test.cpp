// The standards export read back by the standards import gives the same document: text, every
// character attribute (line ends included) and every paragraph attribute.
#include <gtest/gtest.h>

#include "bench/generated_document.h"
#include "core/html5_box_reader.h"
#include "core/html5_writer.h"
#include "html5/flat_document.h"
#include "html5import/html5_import.h"
#include "platform/headless/headless_rich_text_box.h"
#include "support/random_document.h"

namespace corvane {
namespace {

using headless::HeadlessRichTextBox;

std::string exportBox(HeadlessRichTextBox& box, bool fragment) {
  const std::optional<Html5Document> document = readHtml5Document(box);
  EXPECT_TRUE(document.has_value());
  Html5WriteOptions options;
  options.fragment = fragment;
  return writeHtml5(*document, options);
}

void expectRoundTrip(const richtext::StyledText& original, bool fragment) {
  HeadlessRichTextBox box;
  box.setStyledText(original);
  const test::FlatDocument expected = test::flatten(original);
  ASSERT_EQ(test::flatten(box.styledText()), expected) << "the box holds the document";
  const std::string html = exportBox(box, fragment);
  HeadlessRichTextBox back;
  SetHTML5Code(back, html);
  const test::FlatDocument got = test::flatten(back.styledText());
  EXPECT_TRUE(got == expected) << test::firstDifference(got, expected) << "\nHTML:\n"
                               << html.substr(0, 4000);
}

TEST(Html5RoundTrip, RandomDocumentsAsPages) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    expectRoundTrip(test::randomDocument(seed), false);
  }
}

TEST(Html5RoundTrip, RandomDocumentsAsFragments) {
  for (uint32_t seed = 100; seed <= 130; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    expectRoundTrip(test::randomDocument(seed), true);
  }
}

TEST(Html5RoundTrip, GeneratedBenchmarkDocument) {
  expectRoundTrip(bench::generatedDocument(20000), false);
}

TEST(Html5RoundTrip, EdgeDocuments) {
  richtext::CharFormat arial;
  arial.fontName = "Arial";
  arial.size = 10;
  const auto paragraph = [&](std::u32string text) {
    richtext::StyledParagraph p;
    if (!text.empty()) p.runs.push_back(richtext::StyledRun{std::move(text), arial});
    p.endFormat = arial;
    return p;
  };
  const std::vector<std::vector<std::u32string>> cases = {
      {U""},                      // the empty document
      {U"", U""},                 // one line end
      {U"a", U""},                // text then an empty last paragraph
      {U"", U"", U"", U"x"},      // three empty paragraphs before text
      {U"  two leading", U"\t"},  // spaces and a tab alone
      {U"trailing   ", U" "},     // trailing spaces, a space alone
  };
  for (const auto& texts : cases) {
    richtext::StyledText doc;
    doc.paragraphs.clear();
    for (const auto& text : texts) doc.paragraphs.push_back(paragraph(text));
    SCOPED_TRACE(utf8::encode(texts.front()) + " (" + std::to_string(texts.size()) + ")");
    expectRoundTrip(doc, false);
  }
}

}  // namespace
}  // namespace corvane

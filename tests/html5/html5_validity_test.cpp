// The standards export parses without a single parse error by the HTML5 parsing algorithm (as
// gumbo implements it), as a page and as a fragment, on generated documents.
#include <gtest/gtest.h>
#include <gumbo.h>

#include <string>

#include "bench/generated_document.h"
#include "core/html5_box_reader.h"
#include "core/html5_writer.h"
#include "platform/headless/headless_rich_text_box.h"
#include "support/random_document.h"

namespace corvane {
namespace {

// The parse errors of a page, or of a fragment inside a <div>.
size_t parseErrors(const std::string& html, bool fragment) {
  GumboOptions options = kGumboDefaultOptions;
  if (fragment) options.fragment_context = GUMBO_TAG_DIV;
  GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
  const size_t errors = output->errors.length;
  gumbo_destroy_output(&options, output);
  return errors;
}

TEST(Html5Validity, ExportsParseWithoutErrors) {
  std::vector<richtext::StyledText> docs = {bench::generatedDocument(5000)};
  for (uint32_t seed = 1; seed <= 20; ++seed) docs.push_back(test::randomDocument(seed));
  for (const richtext::StyledText& doc : docs) {
    headless::HeadlessRichTextBox box;
    box.setStyledText(doc);
    const Html5Document read = *readHtml5Document(box);
    for (const bool fragment : {false, true}) {
      Html5WriteOptions options;
      options.fragment = fragment;
      const std::string html = writeHtml5(read, options);
      EXPECT_EQ(parseErrors(html, fragment), 0u) << html.substr(0, 3000);
    }
  }
  // A page that a parse error is known in, to show that errors are counted.
  EXPECT_GT(parseErrors("<p>a</i></b><table><tr>x", false), 0u);
}

}  // namespace
}  // namespace corvane

// The editor's import of a string given away gives what its import of a borrowed string gives,
// in one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/generated_html.h"
#include "editor/vellora.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane {
namespace {

std::vector<std::string> importInputs() {
  return {
      bench::generatedHtml(20000),
      [] {
        std::string s;
        for (int i = 0; i < 2000; ++i) s += "<b>a</b>&eacute;<i>c</i>&amp;lt;<u>&nbsp;</u>\r\n";
        return s;
      }(),
      "<font face=\"Arial\" size=5 color=#FF0000>red &amp; big</font><p align=center>x",
  };
}

const headless::HeadlessRichTextBox& headlessBox(Vellora& editor) {
  return dynamic_cast<headless::HeadlessRichTextBox&>(editor.box());
}

TEST(OwnedHtmlImport, TheEditorHoldsWhatTheBorrowedImportGives) {
  for (const std::string& html : importInputs()) {
    SCOPED_TRACE(html.substr(0, 60));
    headless::HeadlessHost host;
    Vellora borrowed(host), owned(host);
    borrowed.SetHTMLCode(html);
    owned.SetOwnedHTMLCode(std::string(html));
    EXPECT_EQ(headlessBox(owned).styledText(), headlessBox(borrowed).styledText());
    // An undo step takes both imports back alike.
    owned.box().Undo();
    borrowed.box().Undo();
    EXPECT_EQ(headlessBox(owned).styledText(), headlessBox(borrowed).styledText());
  }
}

}  // namespace
}  // namespace corvane

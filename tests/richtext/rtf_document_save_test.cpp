// A document written straight as RTF gives the bytes its formatted text gives: on real files
// loaded, on documents whose last paragraph or line ends are easy to get wrong, and on a
// document with a format edit still pending.
#include <gtest/gtest.h>

#include <string>

#include "bench/generated_document.h"
#include "richtext/document.h"
#include "richtext/rtf.h"
#include "richtext/rtf_document_load.h"
#include "richtext/rtf_document_save.h"
#include "tests/richtext/rtf_fixture_files.h"

namespace corvane::richtext {
namespace {

using test::readFixture;

void expectSameFile(const Document& document) {
  EXPECT_EQ(writeRtf(document), writeRtf(document.toStyled()));
}

void expectSameFileAfterLoad(const std::string& file) {
  Document document;
  loadRtf(file, document);
  expectSameFile(document);
}

TEST(RtfDocumentSave, LoadedFilesWriteAsTheirFormattedText) {
  for (const char* name : test::kRealFiles) {
    SCOPED_TRACE(name);
    const std::string file = readFixture(name);
    ASSERT_FALSE(file.empty());
    expectSameFileAfterLoad(file);
  }
}

TEST(RtfDocumentSave, ParagraphEndsWriteAsTheirFormattedText) {
  const std::string prefix = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}";
  for (const char* body : {"}", "\\b\\fs40}", "one\\par two\\par}", "\\par\\par}",
                           "a\\b\\par b\\b0\\fs50\\par\\fs10 c}", "one\\par\\fs60\\b\\qc\\par}",
                           "{\\*\\pn\\pnlvlblt}one\\par\\pard\\f1 two\\b}"}) {
    SCOPED_TRACE(body);
    expectSameFileAfterLoad(prefix + body);
  }
}

TEST(RtfDocumentSave, AGeneratedDocumentWritesAsItsFormattedText) {
  Document document;
  document.assign(bench::generatedDocument(20000));
  expectSameFile(document);
}

// An attribute write to one character waits in the document until something reads the runs.
TEST(RtfDocumentSave, APendingFormatEditIsWritten) {
  Document document;
  document.assign(bench::generatedDocument(500));
  document.applyEdit(7, 1, FormatEdit::flagSet(FormatKey::kBold, true));
  document.applyEdit(7, 1, FormatEdit::color(0x123456));
  expectSameFile(document);
  EXPECT_NE(writeRtf(document).find("\\red86\\green52\\blue18"), std::string::npos);
}

TEST(RtfDocumentSave, AnEmptyDocumentWritesItsFormat) {
  Document document;
  CharFormat format;
  format.fontName = "Verdana";
  format.size = 20;
  document.clear(format);
  expectSameFile(document);
  EXPECT_NE(writeRtf(document).find("Verdana"), std::string::npos);
}

}  // namespace
}  // namespace corvane::richtext

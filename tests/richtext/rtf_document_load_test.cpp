// RTF read straight into a document gives the document that the reader's formatted text
// assigned to it gives: the same text, runs, paragraph formats and empty-document format, on
// real files, on the constructs whose paragraph ends and formats are easy to get wrong, and on
// damaged input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bench/generated_document.h"
#include "core/error.h"
#include "richtext/document.h"
#include "richtext/rtf.h"
#include "richtext/rtf_document_load.h"
#include "tests/richtext/rtf_fixture_files.h"

namespace corvane::richtext {
namespace {

using test::readFixture;

// Everything a box reads of a document: its formatted text (with the format of every
// character and line end), the format of each paragraph, the empty-document format and the
// number of runs (neighbouring runs of one format are one run).
void expectSameDocument(const Document& loaded, const Document& assigned) {
  loaded.check();
  EXPECT_EQ(loaded.toStyled(), assigned.toStyled());
  EXPECT_EQ(loaded.length(), assigned.length());
  ASSERT_EQ(loaded.paragraphCount(), assigned.paragraphCount());
  for (int32_t p = 0; p < loaded.paragraphCount(); ++p)
    EXPECT_EQ(loaded.paragraphFormat(p), assigned.paragraphFormat(p)) << "paragraph " << p;
  EXPECT_EQ(loaded.emptyFormat(), assigned.emptyFormat());
  EXPECT_EQ(loaded.formatRunCount(), assigned.formatRunCount());
  for (int32_t position = 0; position < loaded.length(); ++position)
    ASSERT_EQ(loaded.formatAt(position), assigned.formatAt(position)) << "at " << position;
  EXPECT_EQ(loaded.formatAt(0), assigned.formatAt(0));
}

void expectLoadsLikeAssign(const std::string& file) {
  Document assigned;
  assigned.assign(readRtf(file));
  Document loaded;
  loaded.insert(0, U"old content\nof two paragraphs", CharFormat{});
  loadRtf(file, loaded);
  expectSameDocument(loaded, assigned);
}

struct LoadCase {
  const char* name;
  std::string file;
};

std::string wrap(const std::string& body) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
         "{\\colortbl;\\red255\\green0\\blue0;}" +
         body + "}";
}

const LoadCase kCases[] = {
    {"Empty", "{\\rtf1}"},
    {"EmptyWithFormats", wrap("\\b\\fs40\\cf1\\qc")},
    {"OneParagraph", wrap("plain \\b bold\\b0  and \\i italic")},
    {"LastParEndsTheFile", wrap("one\\par two\\par")},
    {"OnlyParagraphEnds", wrap("\\par\\par")},
    {"EmptyParagraphsBetween", wrap("a\\par\\par\\qc\\par b")},
    {"ParagraphFormatsPerParagraph", wrap("\\qc centred\\par\\pard\\qr right\\par\\pard left")},
    {"LineEndFormatsDiffer", wrap("a\\b\\par b\\b0\\fs50\\par\\fs10 c")},
    {"LastEndFormatAfterText", wrap("text\\b\\i")},
    {"LastParagraphEmptyWithFormats", wrap("one\\par\\fs60\\b\\qc\\par")},
    {"SameFormatAcrossGroups", wrap("a{\\b b}{\\b c}d{}e")},
    {"UnknownFontFallsBackToTheDefault", wrap("a\\f7 b\\f0 c\\f1 d")},
    {"HiddenText", wrap("shown{\\v hidden}\\par{\\v all hidden}\\par")},
    {"TabsAndSymbols", wrap("a\\tab b\\~c\\_d\\emdash e\\bullet")},
    {"UnicodeAndSurrogates", wrap("\\u26085?\\u-10179?\\u-8704? \\u55357?x")},
    {"ScriptFormats",
     wrap("\\dbch\\af1\\afs40 \\u26085?\\u26412? latin \\rtlch\\af0 \\u1488?\\ltrch end")},
    {"FontTableAfterText",
     "{\\rtf1\\ansi before{\\fonttbl{\\f0 Verdana;}}after\\par{\\colortbl;\\red9;}\\cf1 x}"},
    {"ProtectedAndColoured", wrap("{\\protect\\cf1 locked} free")},
    {"Bullets", wrap("{\\*\\pn\\pnlvlblt}one\\par\\pard two")},
    {"Truncated", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b text \\par more"},
    {"TextAfterTheLastGroup", wrap("in") + " out"},
    {"Cp1251", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\'cf\\'f0\\'e8}"},
};

class RtfDocumentLoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(RtfDocumentLoadTest, GivesTheDocumentOfTheFormattedText) {
  expectLoadsLikeAssign(GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Constructs, RtfDocumentLoadTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfDocumentLoad, RealFilesLoadAsTheirFormattedText) {
  for (const char* name : test::kRealFiles) {
    SCOPED_TRACE(name);
    const std::string file = readFixture(name);
    ASSERT_FALSE(file.empty());
    expectLoadsLikeAssign(file);
  }
}

// A document of many runs and paragraphs, written by our own writer.
TEST(RtfDocumentLoad, AGeneratedDocumentLoadsAsItsFormattedText) {
  expectLoadsLikeAssign(writeRtf(bench::generatedDocument(20000)));
}

TEST(RtfDocumentLoad, WhatIsNotRtfFailsAndKeepsTheDocument) {
  Document document;
  document.insert(0, U"kept\ntext", CharFormat{});
  const StyledText before = document.toStyled();
  try {
    loadRtf("plain text, no RTF", document);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kInvalidPropertyValue);
  }
  EXPECT_EQ(document.toStyled(), before);
}

// A document loaded on its own replaces another with a revision past both, so nothing kept by
// the old revision passes for the new content.
TEST(RtfDocumentLoad, AReplacedDocumentsRevisionMovesOn) {
  Document shown;
  for (int i = 0; i < 50; ++i) shown.insert(0, U"x", CharFormat{});
  Document loaded;
  loadRtf("{\\rtf1 new}", loaded);
  const uint64_t before = std::max(shown.revision(), loaded.revision());
  shown.replaceWith(std::move(loaded));
  EXPECT_GT(shown.revision(), before);
  EXPECT_EQ(shown.text(), U"new");
  shown.check();
}

// Every prefix of a file: whatever a truncated file gives, it gives the same both ways.
TEST(RtfDocumentLoad, EveryPrefixOfAFileLoadsLikeItsFormattedText) {
  const std::string file = readFixture("hand_tricky.rtf");
  ASSERT_FALSE(file.empty());
  for (size_t length = 5; length <= file.size(); length += 7) {
    SCOPED_TRACE(length);
    expectLoadsLikeAssign(file.substr(0, length));
  }
}

}  // namespace
}  // namespace corvane::richtext

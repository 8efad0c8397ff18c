// A document saved to a file goes out a slice at a time as it is written: the file must hold
// exactly the bytes the formatted text gives in memory, however many slices it takes, and a
// write that fails half-way must leave the old file as it was.
#include <gtest/gtest.h>

#include <string>

#include "bench/generated_document.h"
#include "core/error.h"
#include "richtext/document.h"
#include "richtext/rtf.h"
#include "richtext/rtf_document_load.h"
#include "richtext/rtf_document_save.h"
#include "tests/support/random_document.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_folder.h"

namespace corvane::richtext {
namespace {

// The saved file against the formatted text's bytes and the in-memory save of the document.
void expectSavedAsFormattedText(const Document& document) {
  test::TempFolder folder("corvane-streamed-save");
  const std::string path = folder.file("saved.rtf");
  writeRtfFile(path, document);
  const std::string saved = test::readFile(path);
  const std::string expected = writeRtf(document.toStyled());
  ASSERT_EQ(saved.size(), expected.size());
  EXPECT_TRUE(saved == expected);
  EXPECT_TRUE(writeRtf(document) == expected);
}

TEST(RtfStreamedSave, FilesOfOneSliceAndOfManyHoldTheFormattedTextsBytes) {
  // From an empty document through one of a few slices to one of many (several MB of RTF).
  for (const size_t characters :
       {size_t{0}, size_t{1}, size_t{3000}, size_t{100000}, size_t{600000}}) {
    SCOPED_TRACE(characters);
    Document document;
    if (characters > 0) document.assign(bench::generatedDocument(characters));
    expectSavedAsFormattedText(document);
  }
}

TEST(RtfStreamedSave, EveryAttributeScriptAndEmptyParagraphSavesAsInMemory) {
  // Random documents: faces that need escapes, colours, bullets, alignment, text beyond the
  // BMP and East Asian text (whose runs carry associated formats), empty paragraphs; many of
  // them in one document so that its file takes several slices.
  Document large;
  StyledText all;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Document document;
    document.assign(test::randomDocument(seed));
    expectSavedAsFormattedText(document);
    const StyledText piece = test::randomDocument(seed, 400);
    all.paragraphs.insert(all.paragraphs.end(), piece.paragraphs.begin(), piece.paragraphs.end());
  }
  large.assign(all);
  expectSavedAsFormattedText(large);
}

TEST(RtfStreamedSave, AFormatEditStillPendingIsSaved) {
  Document document;
  document.assign(bench::generatedDocument(300000));
  document.applyEdit(250000, 1, FormatEdit::flagSet(FormatKey::kBold, true));
  document.applyEdit(250000, 1, FormatEdit::color(0x123456));
  expectSavedAsFormattedText(document);
}

TEST(RtfStreamedSave, AWriteThatFailsHalfWayKeepsTheOldFile) {
  test::TempFolder folder("corvane-streamed-save");
  test::FullDisk disk(folder.path());
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::string path = disk.file("saved.rtf");
  Document small;
  small.assign(bench::generatedDocument(100));
  writeRtfFile(path, small);
  const std::string before = test::readFile(path);
  ASSERT_FALSE(before.empty());
  // Far more RTF than the 64 KiB file system holds: a slice goes out before the write fails.
  Document large;
  large.assign(bench::generatedDocument(200000));
  try {
    writeRtfFile(path, large);
    FAIL() << "the save of a document larger than the disk succeeded";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kDiskFull) << e.what();
  }
  EXPECT_EQ(test::readFile(path), before);
}

}  // namespace
}  // namespace corvane::richtext

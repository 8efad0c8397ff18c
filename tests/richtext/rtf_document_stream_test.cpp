// A document written as RTF in pieces (to a file, or to a caller's function) gives exactly the
// bytes of the whole file written at once: on documents large enough for many pieces, on floods
// of empty paragraphs, and on runs long enough to go through in slices, whose script classes
// come from characters in any slice.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/generated_document.h"
#include "richtext/document.h"
#include "richtext/file_access.h"
#include "richtext/line_ends.h"
#include "richtext/rtf.h"
#include "richtext/rtf_document_save.h"
#include "tests/support/temp_folder.h"

namespace corvane::richtext {
namespace {

std::vector<std::string> piecesOf(const Document& document) {
  std::vector<std::string> pieces;
  writeRtf(document, [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
  return pieces;
}

std::string joined(const std::vector<std::string>& pieces) {
  std::string out;
  for (const std::string& piece : pieces) out += piece;
  return out;
}

size_t largest(const std::vector<std::string>& pieces) {
  size_t most = 0;
  for (const std::string& piece : pieces) most = std::max(most, piece.size());
  return most;
}

// One paragraph of letters in one format, with `special` (when not 0) put in at `at`.
Document oneRun(size_t characters, char32_t special = 0, size_t at = 0) {
  std::u32string text(characters, U'x');
  for (size_t i = 0; i < characters; i += 7) text[i] = U'a' + static_cast<char32_t>(i % 26);
  if (special != 0) text[at] = special;
  Document document;
  CharFormat format;
  format.bold = true;
  document.insert(0, text, format);
  return document;
}

TEST(RtfDocumentStream, AGeneratedDocumentGoesInPiecesThatMakeTheWholeFile) {
  Document document;
  document.assign(bench::generatedDocument(600000));
  const std::string whole = writeRtf(document);
  const std::vector<std::string> pieces = piecesOf(document);
  EXPECT_EQ(joined(pieces), whole);
  EXPECT_GT(pieces.size(), 3u);
  EXPECT_LT(largest(pieces), whole.size() / 2);
}

TEST(RtfDocumentStream, AFloodOfEmptyParagraphsGoesInPieces) {
  Document document;
  document.insert(0, std::u32string(200000, kLineEnd), CharFormat{});
  const std::string whole = writeRtf(document);
  const std::vector<std::string> pieces = piecesOf(document);
  EXPECT_EQ(joined(pieces), whole);
  EXPECT_GT(pieces.size(), 3u);
}

// A run of more than a slice is written slice by slice; the classes of its text (which add the
// associated font words to the run's group) come from every slice, the last one included.
TEST(RtfDocumentStream, LongRunsGiveTheBytesOfTheWholeRun) {
  struct Case {
    size_t characters;
    char32_t special;
    size_t at;
  };
  for (const Case& c : {Case{4095, 0, 0}, Case{4096, 0, 0}, Case{4097, U'\u4E2D', 4096},
                        Case{50000, U'\u4E2D', 49999}, Case{50000, U'\u0627', 12000},
                        Case{50000, U'\U0001F600', 30000}, Case{300000, U'{', 299000}}) {
    SCOPED_TRACE(c.characters);
    SCOPED_TRACE(c.at);
    const Document document = oneRun(c.characters, c.special, c.at);
    EXPECT_EQ(joined(piecesOf(document)), writeRtf(document.toStyled()));
  }
}

TEST(RtfDocumentStream, TheFileHoldsTheWholeFile) {
  test::TempFolder folder("rtf-stream");
  Document document;
  document.assign(bench::generatedDocument(400000));
  document.insert(document.length(), std::u32string(50000, kLineEnd), CharFormat{});
  const std::string path = folder.file("out.rtf");
  writeRtfFile(path, document);
  EXPECT_EQ(test::readFile(path), writeRtf(document));
}

TEST(RtfDocumentStream, AFailedPieceLeavesTheOldFile) {
  test::TempFolder folder("rtf-stream");
  const std::string path = folder.file("out.rtf");
  { std::ofstream(path) << "old"; }
  Document document;
  document.assign(bench::generatedDocument(400000));
  int calls = 0;
  EXPECT_THROW(replaceFileInPieces(path,
                                   [&](const std::function<void(std::string_view)>& write) {
                                     writeRtf(document, [&](std::string_view piece) {
                                       write(piece);
                                       if (++calls == 2) throw std::runtime_error("stopped");
                                     });
                                   }),
               std::runtime_error);
  EXPECT_EQ(test::readFile(path), "old");
}

}  // namespace
}  // namespace corvane::richtext

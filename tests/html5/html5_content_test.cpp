// The headless box hands the standards export its content straight from its document: the same
// paragraphs, runs, formats and progress calls as the walk through the selection of a box that
// only forwards the single reads (the walk every other box gets), without moving the selection.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/generated_document.h"
#include "core/html5_box_reader.h"
#include "core/html5_writer.h"
#include "html5/flat_document.h"
#include "html5import/html5_import.h"
#include "platform/headless/headless_rich_text_box.h"
#include "support/forwarding_box.h"
#include "support/random_document.h"

namespace corvane {
namespace {

using headless::HeadlessRichTextBox;

std::string describe(const Html5Format& f) {
  std::ostringstream out;
  out << '"' << f.fontName << "\" " << f.size << (f.bold ? " b" : "") << (f.italic ? " i" : "")
      << (f.underline ? " u" : "") << (f.strikeThru ? " s" : "") << " #" << std::hex << f.color;
  return out.str();
}

// The first difference of two read documents, or empty when they are the same.
std::string difference(const Html5Document& got, const Html5Document& want) {
  if (got.paragraphs.size() != want.paragraphs.size())
    return std::to_string(got.paragraphs.size()) + " paragraphs, not " +
           std::to_string(want.paragraphs.size());
  for (size_t p = 0; p < got.paragraphs.size(); ++p) {
    const Html5Paragraph& a = got.paragraphs[p];
    const Html5Paragraph& b = want.paragraphs[p];
    const std::string at = "paragraph " + std::to_string(p) + ": ";
    if (a.alignment != b.alignment || a.bullet != b.bullet) return at + "paragraph attributes";
    if (!(a.endFormat == b.endFormat))
      return at + "line format " + describe(a.endFormat) + ", not " + describe(b.endFormat);
    if (a.runs.size() != b.runs.size())
      return at + std::to_string(a.runs.size()) + " runs, not " + std::to_string(b.runs.size());
    for (size_t r = 0; r < a.runs.size(); ++r) {
      if (a.runs[r].text != b.runs[r].text)
        return at + "run " + std::to_string(r) + " \"" + a.runs[r].text + "\", not \"" +
               b.runs[r].text + "\"";
      if (!(a.runs[r].format == b.runs[r].format))
        return at + "run " + std::to_string(r) + " " + describe(a.runs[r].format) + ", not " +
               describe(b.runs[r].format);
    }
  }
  return {};
}

// The same content in two boxes: one read directly, one walked through a forwarding box.
struct BoxPair {
  explicit BoxPair(const richtext::StyledText& doc) {
    direct.setStyledText(doc);
    walked.setStyledText(doc);
  }
  HeadlessRichTextBox direct;
  HeadlessRichTextBox walked;
  test::ForwardingBox forwarding{walked};
};

// The standards HTML of a box as the export writes it: each paragraph (or piece) as it is read.
std::string exportedHtml(RichTextBox& box, const Html5WriteOptions& options) {
  Html5Writer writer(options);
  writer.expectTextLength(static_cast<size_t>(box.TextLength()));
  EXPECT_TRUE(readHtml5Paragraphs(box, [&writer](const Html5ParagraphView& p) { writer.add(p); }));
  return writer.finish();
}

void expectSameRead(BoxPair& boxes) {
  const std::optional<Html5Document> direct = readHtml5Document(boxes.direct);
  const std::optional<Html5Document> walked = readHtml5Document(boxes.forwarding);
  ASSERT_TRUE(direct && walked);
  EXPECT_EQ(difference(*direct, *walked), "");
}

richtext::StyledParagraph paragraphOf(std::vector<richtext::StyledRun> runs,
                                      richtext::CharFormat end,
                                      richtext::Alignment alignment = richtext::Alignment::Left,
                                      bool bullet = false) {
  richtext::StyledParagraph p;
  p.runs = std::move(runs);
  p.endFormat = std::move(end);
  p.format.alignment = alignment;
  p.format.bullet = bullet;
  return p;
}

TEST(Html5ContentSource, GeneratedAndRandomDocumentsReadAsTheWalkReadsThem) {
  std::vector<richtext::StyledText> docs = {bench::generatedDocument(12000)};
  for (uint32_t seed = 1; seed <= 40; ++seed) docs.push_back(test::randomDocument(seed));
  for (size_t i = 0; i < docs.size(); ++i) {
    SCOPED_TRACE("document " + std::to_string(i));
    BoxPair boxes(docs[i]);
    expectSameRead(boxes);
  }
}

TEST(Html5ContentSource, EdgeDocumentsReadAsTheWalkReadsThem) {
  richtext::CharFormat arial;
  arial.fontName = "Arial";
  arial.size = 10;
  richtext::CharFormat big = arial;
  big.size = 30;
  big.color = 0x00FF00;
  richtext::CharFormat guarded = arial;  // differs only in protection, which is not shown
  guarded.protectedText = true;
  const auto run = [](std::u32string text, const richtext::CharFormat& f) {
    return richtext::StyledRun{std::move(text), f};
  };
  const std::vector<std::pair<const char*, std::vector<richtext::StyledParagraph>>> cases = {
      {"one empty paragraph", {paragraphOf({}, big)}},
      {"line ends in their own formats",
       {paragraphOf({run(U"a", arial)}, big), paragraphOf({}, arial, richtext::Alignment::Center),
        paragraphOf({run(U"b", big)}, big, richtext::Alignment::Right, true)}},
      {"an empty last paragraph", {paragraphOf({run(U"text", arial)}, big), paragraphOf({}, big)}},
      {"protection alone splits no run",
       {paragraphOf({run(U"ab", arial), run(U"cd", guarded)}, arial)}},
      {"control, wide and invalid characters",
       {paragraphOf({run(std::u32string(U"nul\0tab\t\u00A0", 10), arial),
                     run(U"\U0001F600\U0010FFFF\xD800", big)},
                    arial)}},
  };
  for (const auto& [name, paragraphs] : cases) {
    SCOPED_TRACE(name);
    richtext::StyledText doc;
    doc.paragraphs = paragraphs;
    BoxPair boxes(doc);
    expectSameRead(boxes);
  }
}

// An empty box reads its caret's format (the one written to it) on both ways.
TEST(Html5ContentSource, AnEmptyBoxReadsTheFormatWrittenToItsCaret) {
  BoxPair boxes(richtext::StyledText{});
  for (RichTextBox* box :
       {static_cast<RichTextBox*>(&boxes.direct), static_cast<RichTextBox*>(&boxes.forwarding)}) {
    box->setText("");
    box->setSelBold(Variant::boolean(true));
    box->setSelFontSize(Variant(20.5f));
    box->setSelColor(Variant(int32_t{0x123456}));
  }
  expectSameRead(boxes);
  const Html5Format read = readHtml5Document(boxes.direct)->paragraphs[0].endFormat;
  EXPECT_TRUE(read.bold);
  EXPECT_EQ(read.size, 20.5f);
  EXPECT_EQ(read.color, 0x123456);
}

// The progress calls come at the same positions, and content that a handler shrinks during one
// ends the reading at the new end on both ways.
TEST(Html5ContentSource, ProgressAndContentThatShrinksDuringItAsInTheWalk) {
  for (const bool shrink : {false, true}) {
    SCOPED_TRACE(shrink ? "shrinking" : "steady");
    BoxPair boxes(bench::generatedDocument(10000));
    std::vector<std::pair<int32_t, int32_t>> calls[2];
    std::optional<Html5Document> read[2];
    RichTextBox* const ways[2] = {&boxes.direct, &boxes.forwarding};
    for (int way = 0; way < 2; ++way) {
      RichTextBox& box = *ways[way];
      const Html5ReadProgress progress = [&, way](int32_t position, int32_t total) {
        calls[way].emplace_back(position, total);
        if (shrink && calls[way].size() == 1) {
          box.setSelStart(6000);
          box.setSelLength(box.TextLength() - 6000);
          box.setSelText("");
        }
        return true;
      };
      read[way] = readHtml5Document(box, progress);
      ASSERT_TRUE(read[way]);
    }
    EXPECT_EQ(calls[0], calls[1]);
    EXPECT_EQ(difference(*read[0], *read[1]), "");
    ASSERT_GE(calls[0].size(), 2u);
    EXPECT_EQ(calls[0].back().first, shrink ? 6000 : boxes.direct.TextLength());
  }
}

// One paragraph whose every character changes its format.
richtext::StyledText flickeringParagraph(size_t characters) {
  richtext::StyledText doc;
  doc.paragraphs.clear();
  richtext::StyledParagraph paragraph;
  for (size_t i = 0; i < characters; ++i) {
    richtext::CharFormat f;
    f.fontName = "Arial";
    f.bold = i % 2 == 0;
    f.color = static_cast<int32_t>(i % 3);
    paragraph.runs.push_back(richtext::StyledRun{std::u32string(1, U'a' + i % 26), f});
  }
  paragraph.endFormat = paragraph.runs.back().format;
  doc.paragraphs.push_back(paragraph);
  doc.paragraphs.push_back(paragraphOf({}, paragraph.endFormat));
  return doc;
}

// A paragraph of many runs comes in pieces of a few thousand runs, which join to the paragraph
// the walk reads; written in pieces it is one block, and it reads back as it was.
TEST(Html5ContentSource, ALongParagraphComesInPiecesThatJoinToIt) {
  const richtext::StyledText doc = flickeringParagraph(10000);
  BoxPair boxes(doc);
  std::vector<size_t> pieces;
  std::vector<bool> continues;
  const Html5ParagraphSink record = [&](const Html5ParagraphView& view) {
    pieces.push_back(view.runs.size());
    continues.push_back(view.continues);
    EXPECT_EQ(view.endFormat == nullptr, view.continues);
  };
  ASSERT_TRUE(readHtml5Paragraphs(boxes.direct, record));
  EXPECT_EQ(pieces, (std::vector<size_t>{4096, 4096, 1808, 0}));
  EXPECT_EQ(continues, (std::vector<bool>{true, true, false, false}));
  expectSameRead(boxes);

  Html5WriteOptions fragment;
  fragment.fragment = true;
  const std::string html = exportedHtml(boxes.direct, fragment);
  EXPECT_EQ(html, writeHtml5(*readHtml5Document(boxes.forwarding), fragment));
  HeadlessRichTextBox back;
  SetHTML5Code(back, html);
  EXPECT_TRUE(test::flatten(back.styledText()) == test::flatten(doc));
}

class SelChangeCounter : public RichTextBoxListener {
 public:
  void SelChange() override { ++count; }
  int count = 0;
};

// Reading from the document leaves the selection alone: no SelChange, the same selection, and
// a caret keeps the format written to it.
TEST(Html5ContentSource, TheSelectionIsNeverMoved) {
  HeadlessRichTextBox box;
  box.setStyledText(bench::generatedDocument(9000));
  box.setSelStart(3);
  box.setSelLength(0);
  box.setSelItalic(Variant::boolean(true));
  SelChangeCounter counter;
  box.setListener(&counter);
  ASSERT_TRUE(readHtml5Document(box));
  box.setListener(nullptr);
  EXPECT_EQ(counter.count, 0);
  EXPECT_EQ(box.SelStart(), 3);
  EXPECT_EQ(box.SelLength(), 0);
  EXPECT_EQ(box.SelItalic().toBooleanValue(), -1);
}

}  // namespace
}  // namespace corvane

// An export followed by an import: what comes back, and the losses the two dialects cause.
#include "core/html_export.h"
#include "import/import_fixture.h"
#include "platform/headless/headless_host.h"

namespace corvane::import_test {
namespace {

class NoExportEvents : public ExportEvents {
 public:
  void RTF2HTMLStart(Variant&) override {}
  void OnDiskAccess(Variant&, Variant&, Variant&) override {}
  void RTF2HTMLProgress(Variant&, Variant&) override {}
  void RTF2HTMLEnd(Variant&) override {}
};

// The source box holds its text in 10-point Arial, the Font of both boxes, so a character that
// the import gives no size or face keeps what the source had.
class RoundTripTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    box.setFont(BoxFont{"Arial", 10});
    source.setFont(BoxFont{"Arial", 10});
  }

  void setSource(std::string_view text) {
    source.setText(text);
    select(0, static_cast<int32_t>(utf8::length(text)));
    source.setSelFontName(Variant("Arial"));
    source.setSelFontSize(Variant(int32_t{10}));
  }
  void select(int32_t start, int32_t count) {
    source.setSelStart(start);
    source.setSelLength(count);
  }

  // Exports the source and imports the HTML into `box`.
  std::string exportAndImport() {
    NoExportEvents events;
    ExportContext context{source, host, events, [] { return false; }};
    const std::string html = GetHTMLCode(context).toText();
    SetHTMLCode(box, html);
    return html;
  }

  headless::HeadlessHost host;
  headless::HeadlessRichTextBox source;
};

// One paragraph with bold, italic and underline runs, centred, with every character the export
// writes as an entity other than the brackets: text and format come back as they were.
TEST_F(RoundTripTest, KeepsTextSwitchesAndAlignment) {
  const std::string text =
      "Tom & Ana say \"\u00E1\u00E9\u00ED\u00F3\u00FA \u00C1\u00C9\u00CD\u00D3\u00DA\" "
      "\u00F1 \u00A9 \u00D1\u00FC'  end";
  setSource(text);
  select(0, 3), source.setSelBold(Variant::boolean(true));
  select(2, 6), source.setSelItalic(Variant::boolean(true));
  select(6, 10), source.setSelUnderline(Variant::boolean(true));
  select(0, 0), source.setSelAlignment(Variant(int32_t{kAlignCenter}));

  exportAndImport();

  ASSERT_EQ(box.Text(), text);
  for (int32_t p = 0; p < length(text); ++p)
    EXPECT_EQ(formatAt(box, p), formatAt(source, p)) << "at " << p;
}

TEST_F(RoundTripTest, RightAlignmentComesBack) {
  setSource("abc");
  select(1, 0), source.setSelAlignment(Variant(int32_t{kAlignRight}));
  exportAndImport();
  ASSERT_EQ(box.Text(), "abc");
  EXPECT_EQ(formatAt(box, 0).alignment, kAlignRight);
}

// The export writes "<strike>", which the import drops.
TEST_F(RoundTripTest, LosesStrikeThrough) {
  setSource("abc");
  select(1, 1), source.setSelStrikeThru(Variant::boolean(true));
  exportAndImport();
  ASSERT_EQ(box.Text(), "abc");
  EXPECT_FALSE(formatAt(box, 1).strikeThru);
}

// The export writes "<li>", which the import drops; the import never writes bullets.
TEST_F(RoundTripTest, LosesBullets) {
  setSource("abc");
  select(0, 0), source.setSelBullet(Variant::boolean(true));
  const std::string html = exportAndImport();
  EXPECT_NE(html.find("<li>"), std::string::npos) << html;
  ASSERT_EQ(box.Text(), "abc");
  box.setSelStart(0), box.setSelLength(1);
  EXPECT_FALSE(box.SelBullet().toBoolean());
}

// Line ends are exported as "<br>", which the import drops: the paragraphs run together, and
// the one paragraph left takes the alignment of its last character.
TEST_F(RoundTripTest, LosesLineEnds) {
  setSource("ab\ncd");
  select(0, 0), source.setSelAlignment(Variant(int32_t{kAlignCenter}));
  select(4, 0), source.setSelAlignment(Variant(int32_t{kAlignRight}));
  exportAndImport();
  ASSERT_EQ(box.Text(), "abcd");
  EXPECT_EQ(formatAt(box, 0).alignment, kAlignRight);
}

// "<" and ">" of the text come back from "&lt;" and "&gt;" as tag brackets: "<b>" sets bold,
// and the last "<" runs to the ">" of the "<br>" the export writes at the end, taking " y" in.
TEST_F(RoundTripTest, BracketsOfTheTextBecomeTags) {
  setSource("a<b>c and x < y");
  exportAndImport();
  ASSERT_EQ(box.Text(), "ac and x ");
  EXPECT_FALSE(formatAt(box, 0).bold);
  EXPECT_TRUE(formatAt(box, 1).bold);
}

// A font tag with size and face (the first one of every export, and any later change of both)
// changes neither: the first attribute's value takes in the second.
TEST_F(RoundTripTest, LosesSizeAndFaceChangedTogether) {
  setSource("abc");
  select(1, 2), source.setSelFontName(Variant("Verdana"));
  source.setSelFontSize(Variant(int32_t{14}));
  exportAndImport();
  ASSERT_EQ(box.Text(), "abc");
  EXPECT_EQ(formatAt(box, 2).fontName, "Arial");
  EXPECT_EQ(formatAt(box, 2).fontSize, 10);
}

// A face changed alone comes back in lower case.
TEST_F(RoundTripTest, FaceAloneComesBackInLowerCase) {
  setSource("abc");
  select(1, 2), source.setSelFontName(Variant("Verdana"));
  exportAndImport();
  EXPECT_EQ(formatAt(box, 0).fontName, "Arial");
  EXPECT_EQ(formatAt(box, 2).fontName, "verdana");
}

// A size changed alone goes out as the export's size number, which the import reads in its own
// table: 14 points go out as "2" and come back as 10; 12 points as "1", back as 8; 22 points
// as "6", back as 48; 10 points as "0", which changes nothing.
TEST_F(RoundTripTest, SizeAloneComesBackThroughTheImportTable) {
  setSource("abcde");
  const int32_t sizes[] = {10, 14, 12, 22, 10};
  for (int32_t p = 0; p < 5; ++p) select(p, 1), source.setSelFontSize(Variant(sizes[p]));
  exportAndImport();
  const double expected[] = {10, 10, 8, 48, 48};
  for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(formatAt(box, p).fontSize, expected[p]) << p;
}

// The export writes no colour: an imported colour does not survive the next round.
TEST_F(RoundTripTest, LosesColour) {
  setSource("abc");
  select(1, 1), source.setSelColor(Variant(int32_t{255}));
  exportAndImport();
  EXPECT_EQ(formatAt(box, 1).color, formatAt(box, 0).color);
}

}  // namespace
}  // namespace corvane::import_test

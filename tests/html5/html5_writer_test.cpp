// The standards HTML writer: the two forms, balanced markup, escaping, every character kept, one
// element per run and one list per stretch of bulleted paragraphs.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/html5_writer.h"

namespace corvane {
namespace {

Html5Format plain() {
  Html5Format f;
  f.fontName = "Arial";
  f.size = 10;
  return f;
}

Html5Paragraph paragraph(std::vector<Html5Run> runs, int32_t alignment = 0, bool bullet = false) {
  Html5Paragraph p;
  p.runs = std::move(runs);
  p.alignment = alignment;
  p.bullet = bullet;
  p.endFormat = plain();
  return p;
}

Html5Document documentOf(std::vector<Html5Paragraph> paragraphs) {
  Html5Document d;
  d.paragraphs = std::move(paragraphs);
  return d;
}

std::string fragmentOf(const Html5Document& d) {
  Html5WriteOptions options;
  options.fragment = true;
  return writeHtml5(d, options);
}

// The element structure: every start tag closed in order, <li> only in <ul>, <ul> holding only
// <li>, runs only inside <p> or <li>. Text holds no "<" (it is escaped), so tags are found
// exactly.
void expectWellFormed(const std::string& html) {
  static const std::regex kTag("<(/?)([a-zA-Z!]+)[^>]*>");
  std::vector<std::string> open;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), kTag); it != std::sregex_iterator();
       ++it) {
    const std::string name = (*it)[2];
    if (name == "!DOCTYPE" || name == "meta" || name == "br") continue;
    if ((*it)[1] == "/") {
      ASSERT_FALSE(open.empty()) << "</" << name << "> closes nothing";
      ASSERT_EQ(open.back(), name) << "</" << name << "> closes <" << open.back() << ">";
      open.pop_back();
      continue;
    }
    const std::string parent = open.empty() ? "" : open.back();
    if (name == "li") {
      EXPECT_EQ(parent, "ul");
    }
    if (parent == "ul") {
      EXPECT_EQ(name, "li");
    }
    if (name == "span" || name == "b" || name == "i" || name == "u" || name == "s") {
      EXPECT_TRUE(parent == "p" || parent == "li") << name << " in " << parent;
    }
    open.push_back(name);
  }
  EXPECT_TRUE(open.empty()) << "<" << open.back() << "> is never closed";
}

TEST(Html5Writer, PageAndFragmentForms) {
  const Html5Document d =
      documentOf({paragraph({}), paragraph({{plain(), "  Café &  menu\tdel día  "}})});
  const std::string page = writeHtml5(d);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n", 0), 0u);
  // The title is the first line with text, its blanks collapsed.
  EXPECT_NE(page.find("<title>Café &amp; menu del día</title>"), std::string::npos) << page;
  EXPECT_EQ(page.substr(page.size() - 16), "</body>\n</html>\n");
  expectWellFormed(page);

  const std::string fragment = fragmentOf(d);
  EXPECT_EQ(fragment.rfind("<div style=\"", 0), 0u);
  EXPECT_EQ(fragment.substr(fragment.size() - 7), "</div>\n");
  EXPECT_EQ(fragment.find("<head>"), std::string::npos);
  // The page holds the fragment as its body.
  EXPECT_NE(page.find(fragment), std::string::npos);

  Html5WriteOptions titled;
  titled.title = "A <title> & more";
  EXPECT_NE(writeHtml5(d, titled).find("<title>A &lt;title&gt; &amp; more</title>"),
            std::string::npos);
  EXPECT_NE(writeHtml5(documentOf({paragraph({})})).find("<title>Document</title>"),
            std::string::npos);
}

TEST(Html5Writer, OneElementPerRunNamingWhatDiffersFromTheBase) {
  Html5Format bold = plain();
  bold.bold = true;
  Html5Format red = bold;
  red.color = 0x0000FF;
  red.underline = red.strikeThru = true;
  Html5Format times = plain();
  times.fontName = "Times New Roman";
  times.size = 9.75f;
  times.italic = true;
  const Html5Document d = documentOf(
      {paragraph({{plain(), "plain "}, {bold, "bold"}, {red, " red"}, {times, " small"}}, 2)});
  EXPECT_EQ(fragmentOf(d),
            "<div style=\"font-family:'Arial';font-size:10pt;color:#000\">\n"
            "<p style=\"margin:0;white-space:pre-wrap;text-align:center\">plain <b>bold</b>"
            "<b style=\"color:#f00;text-decoration:underline line-through\"> red</b>"
            "<i style=\"font:italic 9.75pt 'Times New Roman'\"> small</i></p>\n"
            "</div>\n");
}

// A paragraph sets a face, size or colour other than the outer <div>'s on its block when at
// least two more of its runs have it than the inherited one, or all of them do (the font
// shorthand for a face and a size); its runs name only what differs from the paragraph, the
// outer face and size included. A value only one run ahead stays on the runs.
TEST(Html5Writer, AParagraphSetsWhatMostOfItsRunsShare) {
  Html5Format verdana = plain();
  verdana.fontName = "Verdana";
  verdana.size = 14;
  Html5Format verdanaBold = verdana;
  verdanaBold.bold = true;
  Html5Format red = verdana;
  red.color = 0x0000FF;
  Html5Format greenArial = plain();
  greenArial.color = 0x00FF00;
  Html5Format greenBold = greenArial;
  greenBold.bold = true;
  const Html5Document d = documentOf({
      paragraph({{plain(), "a long first paragraph in the outer format"}}),
      paragraph({{verdana, "one "}, {verdanaBold, "two"}, {red, " three"}, {plain(), " four"}}),
      paragraph({{greenArial, "green "}, {greenBold, "bold"}}, 2),
      paragraph({{greenArial, "green "}, {greenBold, "bold"}, {plain(), " black"}}),
  });
  EXPECT_EQ(fragmentOf(d),
            "<div style=\"font-family:'Arial';font-size:10pt;color:#000\">\n"
            "<p style=\"margin:0;white-space:pre-wrap\">a long first paragraph in the outer "
            "format</p>\n"
            "<p style=\"margin:0;white-space:pre-wrap;font:14pt 'Verdana'\">one <b>two</b>"
            "<span style=\"color:#f00\"> three</span><span style=\"font:10pt 'Arial'\"> "
            "four</span></p>\n"
            "<p style=\"margin:0;white-space:pre-wrap;text-align:center;color:#0f0\">green "
            "<b>bold</b></p>\n"
            "<p style=\"margin:0;white-space:pre-wrap\"><span style=\"color:#0f0\">green "
            "</span><b style=\"color:#0f0\">bold</b> black</p>\n"
            "</div>\n");
}

// A paragraph given in pieces is one block whose face, size and colour come from its first
// piece; a last piece without runs adds no line break.
TEST(Html5Writer, AParagraphInPiecesIsOneBlock) {
  Html5Format verdana = plain();
  verdana.fontName = "Verdana";
  Html5Format verdanaBold = verdana;
  verdanaBold.bold = true;
  const Html5Format arial = plain();
  const Html5RunView first[] = {{&verdana, "one "}, {&verdanaBold, "two"}};
  const Html5RunView second[] = {{&arial, " three"}};
  Html5WriteOptions options;
  options.fragment = true;
  Html5Writer writer(options);
  writer.add(Html5ParagraphView{0, false, first, nullptr, true});
  writer.add(Html5ParagraphView{0, false, second, nullptr, true});
  writer.add(Html5ParagraphView{0, false, {}, &arial, false});
  EXPECT_EQ(writer.finish(),
            "<div style=\"font-family:'Verdana';font-size:10pt;color:#000\">\n"
            "<p style=\"margin:0;white-space:pre-wrap\">one <b>two</b><span "
            "style=\"font-family:'Arial'\"> three</span></p>\n"
            "</div>\n");
}

TEST(Html5Writer, EmptyParagraphsHoldALineBreakInTheirFormat) {
  Html5Paragraph empty = paragraph({});
  empty.endFormat.size = 20;
  const std::string html =
      fragmentOf(documentOf({paragraph({{plain(), "a"}}), empty, paragraph({})}));
  EXPECT_NE(html.find("<p style=\"margin:0;white-space:pre-wrap;font-size:20pt\"><br></p>\n"
                      "<p style=\"margin:0;white-space:pre-wrap\"><br></p>"),
            std::string::npos)
      << html;
}

TEST(Html5Writer, ConsecutiveBulletsShareOneListAndKeepTheirAlignment) {
  const Html5Document d = documentOf({
      paragraph({{plain(), "one"}}, 0, true),
      paragraph({{plain(), "two"}}, 1, true),
      paragraph({{plain(), "text"}}),
      paragraph({{plain(), "three"}}, 2, true),
  });
  const std::string html = fragmentOf(d);
  expectWellFormed(html);
  EXPECT_NE(
      html.find(
          "<ul style=\"margin:0\">\n"
          "<li style=\"white-space:pre-wrap\">one</li>\n"
          "<li "
          "style=\"white-space:pre-wrap;text-align:right;list-style-position:inside\">two</li>\n"
          "</ul>\n"
          "<p style=\"margin:0;white-space:pre-wrap\">text</p>\n"
          "<ul style=\"margin:0\">\n"
          "<li "
          "style=\"white-space:pre-wrap;text-align:center;list-style-position:inside\">three</li>\n"
          "</ul>\n"),
      std::string::npos)
      << html;
}

TEST(Html5Writer, NoFaceOrTextCanInjectMarkupStyleOrScript) {
  const char* const faces[] = {"</style><script>alert(1)</script>",
                               "A \"Quoted\" Face",
                               "O'Brien",
                               "Back\\slash",
                               "x;color:red",
                               "a&amp;b",
                               "}{@import"};
  for (const char* face : faces) {
    Html5Format f = plain();
    f.fontName = face;
    const std::string html = fragmentOf(
        documentOf({paragraph({{plain(), "<script>alert('x')</script> & \"q\""}, {f, "x"}})}));
    SCOPED_TRACE(face);
    expectWellFormed(html);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert('x')&lt;/script&gt; &amp; \"q\""), std::string::npos);
    // The face stays inside one CSS string inside one attribute.
    const size_t start = html.find("font-family:'", html.find("<span"));
    ASSERT_NE(start, std::string::npos);
    const size_t end = html.find('\'', start + 13);
    const std::string quoted = html.substr(start + 13, end - start - 13);
    EXPECT_EQ(quoted.find_first_of("\"'<>&;{}"), std::string::npos) << quoted;
  }
  std::string escaped;
  appendCssString(escaped, "O'Br\\en\"");
  EXPECT_EQ(escaped, "'O\\27 Br\\5c en\\22 '");
}

// A hostile face that a whole paragraph has goes on the paragraph's block, still inside one CSS
// string inside one attribute.
TEST(Html5Writer, AParagraphsFaceCannotInjectEither) {
  Html5Format hostile = plain();
  hostile.fontName = "x'\";color:red}</p><script>alert(1)</script>";
  const std::string html = fragmentOf(
      documentOf({paragraph({{plain(), "the outer face"}}), paragraph({{hostile, "in it"}})}));
  expectWellFormed(html);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  const size_t block = html.find("<p", html.find("</p>"));
  const size_t start = html.find("font-family:'", block);
  ASSERT_NE(start, std::string::npos) << html;
  const size_t end = html.find('\'', start + 13);
  EXPECT_EQ(html.substr(start + 13, end - start - 13).find_first_of("\"'<>&;{}"),
            std::string::npos);
  EXPECT_EQ(html.substr(end, 4), "'\">i") << html;
}

// The head comes first even when the title is found only after the paragraphs the base is
// chosen from.
TEST(Html5Writer, ALateTitleStillHeadsThePage) {
  std::vector<Html5Paragraph> paragraphs(5000, paragraph({}));
  paragraphs.push_back(paragraph({{plain(), "  Late   title "}}));
  const std::string page = writeHtml5(documentOf(paragraphs));
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Late title</title>\n</head>\n<body>\n<div style=",
                       0),
            0u)
      << page.substr(0, 300);
  EXPECT_EQ(page.substr(page.size() - 16), "</body>\n</html>\n");
  expectWellFormed(page);
}

TEST(Html5Writer, CharacterReferences) {
  struct Case {
    std::string text;
    std::string html;
  };
  const Case cases[] = {
      {"a&b<c>d", "a&amp;b&lt;c&gt;d"},
      {"no\u00A0break", "no&nbsp;break"},
      {"tab\there", "tab\there"},
      {std::string("nul\0x", 5), "nul&#xFFFD;x"},
      {"bell\x07", "bell&#x7;"},
      {"\xE4\xB8\xAD\xF0\x9F\x98\x80", "\xE4\xB8\xAD\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendHtml5Text(out, c.text);
    EXPECT_EQ(out, c.html);
  }
}

TEST(Html5Writer, TheBaseIsTheMostCommonFaceSizeAndColour) {
  Html5Format rare = plain();
  rare.fontName = "Verdana";
  rare.size = 30;
  rare.color = 0x00FF00;
  const std::string html =
      fragmentOf(documentOf({paragraph({{rare, "ab"}, {plain(), "common text"}})}));
  EXPECT_EQ(html.rfind("<div style=\"font-family:'Arial';font-size:10pt;color:#000\">", 0), 0u)
      << html;
  EXPECT_NE(html.find("<span style=\"font:30pt 'Verdana';color:#0f0\">ab"), std::string::npos);
}

}  // namespace
}  // namespace corvane

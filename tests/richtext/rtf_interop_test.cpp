// A file the writer writes opens in LibreOffice with the same text and formatting: LibreOffice
// converts it to HTML, which is checked here. One soffice run for the whole test (it is slow to
// start), with a profile folder of its own so that parallel runs do not clash.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/utf8.h"
#include "richtext/rtf.h"

namespace corvane::richtext {
namespace {

namespace fs = std::filesystem;

// Splits PATH at the colons and stops at the first folder that holds the program with execute
// permission. An unset PATH counts as empty and gives false, which makes the test skip.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty PATH entry is passed over, although a shell would take it as the current folder.
    if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Makes a new folder under CORVANE_TEST_TMP, or under the system's temporary folder when that is
// unset. The caller has to remove it; an empty path means it could not be made.
fs::path makeTempFolder() {
  const char* base = std::getenv("CORVANE_TEST_TMP");
  fs::path parent = base ? fs::path(base) : fs::temp_directory_path();
  // mkdtemp creates only the last folder of its path, so the parent has to exist first.
  fs::create_directories(parent);
  std::string pattern = (parent / "rtf_interop_XXXXXX").string();
  // mkdtemp replaces the six X in place, so pattern needs to be a writable string and holds the
  // real folder name afterwards.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// True when text appears inside an element <tag ...>...</tag> of the HTML; tag may carry the
// start of its attributes ("font face=\"Arial").
bool inside(const std::string& html, const std::string& tag, const std::string& text) {
  // Only the first place where the text occurs is looked at, so the words searched for should
  // occur once in the page; hence made-up words such as "boldword".
  size_t at = html.find(text);
  if (at == std::string::npos) return false;
  // The last opening tag before the text: "<b>" or "<b ...", not "<body".
  size_t plain = html.rfind("<" + tag + ">", at);
  size_t withAttributes = html.rfind("<" + tag + " ", at);
  // A tag given with attributes is matched as a prefix, so whatever follows it is accepted: font
  // face="Courier New may go on with further font names before the closing quote.
  if (tag.find(' ') != std::string::npos) plain = withAttributes = html.rfind("<" + tag, at);
  // npos is the largest size_t, so a bare std::max would pick the search that found nothing; each
  // is ruled out before the later tag is taken.
  size_t open = plain == std::string::npos            ? withAttributes
                : withAttributes == std::string::npos ? plain
                                                      : std::max(plain, withAttributes);
  // A closing tag carries no attributes: for font color="#ff0000" the end to look for is </font>.
  std::string name = tag.substr(0, tag.find(' '));
  size_t close = html.rfind("</" + name + ">", at);
  // The element is still open if no closing tag stands between its start and the text. In
  // "<b>x</b> boldword" the close comes after the open, so the answer is false.
  return open != std::string::npos && (close == std::string::npos || close < open);
}

// Gives each format a word of its own, with plain spaces between them, so a format that spreads to
// its neighbours is a different document from one that stays put.
StyledText sampleDocument() {
  // Each run starts as Arial with the other defaults, and change alters just what the run is
  // about. It is a plain function pointer, so the lambdas passed in cannot capture anything.
  auto run = [](const char* text, void (*change)(CharFormat&) = nullptr) {
    StyledRun result{utf8::decode(text), {}};
    result.format.fontName = "Arial";
    if (change) change(result.format);
    return result;
  };
  StyledText document;
  document.paragraphs.clear();
  StyledParagraph first;
  first.runs = {run("Plain "),
                run("boldword", [](CharFormat& f) { f.bold = true; }),
                run(" "),
                run("italicword", [](CharFormat& f) { f.italic = true; }),
                run(" "),
                run("underword", [](CharFormat& f) { f.underline = true; }),
                run(" "),
                run("struckword", [](CharFormat& f) { f.strikeThru = true; }),
                run(" "),
                run("redword", [](CharFormat& f) { f.color = 0x0000FF; }),
                run(" "),
                run("monoword", [](CharFormat& f) {
                  f.fontName = "Courier New";
                  f.size = 18;
                })};
  StyledParagraph centred;
  centred.format.alignment = Alignment::Center;
  centred.runs = {run("centredword")};
  StyledParagraph right;
  right.format.alignment = Alignment::Right;
  right.runs = {run("rightword")};
  StyledParagraph bullet;
  bullet.format.bullet = true;
  bullet.runs = {run("bulletword")};
  StyledParagraph scripts;
  scripts.runs = {run("café Ελληνικά Русский 中文 😀")};
  document.paragraphs = {first, centred, right, bullet, scripts};
  return document;
}

TEST(RtfInteropTest, LibreOfficeOpensWrittenFileWithTextAndFormatting) {
  if (!onPath("soffice")) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  fs::path folder = makeTempFolder();
  ASSERT_FALSE(folder.empty());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before soffice opens it.
  std::ofstream(folder / "sample.rtf", std::ios::binary) << writeRtf(sampleDocument());

  // The command runs inside the folder, so the relative names and the log land there. timeout
  // turns a soffice that hangs into a failed exit status.
  std::string command = "cd '" + folder.string() +
                        "' && timeout 240 soffice -env:UserInstallation=file://" +
                        (folder / "profile").string() +
                        " --headless --convert-to html --outdir . sample.rtf >soffice.log 2>&1";
  // A fatal failure returns before the folder is removed, so soffice.log stays there to be read.
  ASSERT_EQ(std::system(command.c_str()), 0) << "soffice failed, see " << folder;
  std::ifstream in(folder / "sample.html", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  std::string html = content.str();
  ASSERT_FALSE(html.empty()) << "no HTML from soffice in " << folder;

  EXPECT_TRUE(inside(html, "b", "boldword")) << html;
  EXPECT_TRUE(inside(html, "i", "italicword")) << html;
  EXPECT_TRUE(inside(html, "u", "underword")) << html;
  // Struck text may come out as either element, so both are accepted.
  EXPECT_TRUE(inside(html, "strike", "struckword") || inside(html, "s", "struckword")) << html;
  // The word before the bold one must not be bold, which a search that always said yes would miss.
  EXPECT_FALSE(inside(html, "b", "Plain")) << html;
  // The model keeps red in the low byte (0x0000FF), while HTML writes it first (#ff0000).
  EXPECT_TRUE(inside(html, "font color=\"#ff0000\"", "redword")) << html;
  EXPECT_TRUE(inside(html, "font face=\"Courier New", "monoword")) << html;
  // The size is looked for anywhere in the page, not tied to "monoword"; it is the one run in the
  // sample set to 18 points.
  EXPECT_NE(html.find("font-size: 18pt"), std::string::npos) << html;
  EXPECT_TRUE(inside(html, "p align=\"center\"", "centredword")) << html;
  EXPECT_TRUE(inside(html, "p align=\"right\"", "rightword")) << html;
  EXPECT_TRUE(inside(html, "li", "bulletword")) << html;
  EXPECT_TRUE(inside(html, "ul", "bulletword")) << html;
  for (const char* text : {"café", "Ελληνικά", "Русский", "中文", "😀"}) {
    // Compares UTF-8 bytes, so the page must hold the characters themselves and not numeric
    // entities.
    EXPECT_NE(html.find(text), std::string::npos) << text << "\n" << html;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace corvane::richtext

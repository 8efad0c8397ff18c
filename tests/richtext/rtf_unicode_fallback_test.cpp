// Characters the code page lacks are written as \uN with the fallback byte \'3f, never a literal
// '?': our reader, pandoc and LibreOffice read the text back whole, the character after each
// \uN included. The other programs' checks skip where they are not installed.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "core/utf8.h"
#include "richtext/rtf.h"
#include "support/temp_folder.h"

namespace corvane::richtext {
namespace {

// Each \uN is followed by a plain letter, which a reader that takes the fallback for text (or
// skips one character too many) loses or doubles.
constexpr const char* kLines[] = {"Cyrillic Ж1 end", "Chinese 語R中S end", "Emoji 😀x end",
                                  "Mixed café Ελλάδα2 end"};

StyledText document() {
  StyledText text;
  text.paragraphs.clear();
  for (const char* line : kLines) {
    StyledParagraph paragraph;
    paragraph.runs.push_back(StyledRun{utf8::decode(line), CharFormat{}});
    text.paragraphs.push_back(paragraph);
  }
  text.paragraphs.back().format.bullet = true;  // the bullet's own \u8226 too
  return text;
}

// The line with each character beyond U+FFFF as two U+FFFD.
std::string pairsAsReplacements(const char* line) {
  std::u32string out;
  for (char32_t c : utf8::decode(line)) {
    if (c > 0xFFFF) {
      out += U"\uFFFD\uFFFD";
    } else {
      out.push_back(c);
    }
  }
  return utf8::encode(out);
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
      return true;
  }
  return false;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Runs a shell command in `folder`; true when it succeeded.
bool runIn(const test::TempFolder& folder, const std::string& command) {
  const std::string line = "cd '" + folder.path() + "' && " + command + " >run.log 2>&1";
  return std::system(line.c_str()) == 0;
}

TEST(RtfUnicodeFallback, IsTheQuestionMarkByteNeverALiteral) {
  const std::string file = writeRtf(document());
  EXPECT_FALSE(std::regex_search(file, std::regex(R"(\\u-?[0-9]+ ?\?)"))) << file;
  EXPECT_NE(file.find("\\u1046\\'3f1"), std::string::npos) << file;
  EXPECT_NE(file.find("\\u8226\\'95"), std::string::npos) << "the bullet falls back to cp1252's";
}

TEST(RtfUnicodeFallback, OurReaderReadsTheTextBack) {
  const StyledText read = readRtf(writeRtf(document()));
  ASSERT_EQ(read.paragraphs.size(), std::size(kLines));
  for (size_t i = 0; i < std::size(kLines); ++i) {
    std::u32string text;
    for (const StyledRun& run : read.paragraphs[i].runs) text += run.text;
    EXPECT_EQ(utf8::encode(text), kLines[i]);
  }
}

TEST(RtfUnicodeFallback, PandocReadsTheTextBack) {
  if (!onPath("pandoc")) GTEST_SKIP() << "pandoc is not installed";
  test::TempFolder folder("rtf-pandoc");
  std::ofstream(folder.file("in.rtf"), std::ios::binary) << writeRtf(document());
  ASSERT_TRUE(runIn(folder, "timeout 60 pandoc -f rtf -t plain -o out.txt in.rtf"))
      << readFile(folder.file("run.log"));
  const std::string text = readFile(folder.file("out.txt"));
  for (const char* line : kLines) {
    // Older pandoc reads the two halves of a character beyond U+FFFF as two replacement
    // characters; the letter after them still has to come through.
    const bool whole = text.find(line) != std::string::npos;
    const bool halves = text.find(pairsAsReplacements(line)) != std::string::npos;
    EXPECT_TRUE(whole || halves) << line << "\n" << text;
  }
}

TEST(RtfUnicodeFallback, LibreOfficeReadsTheTextBack) {
  if (!onPath("soffice")) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  test::TempFolder folder("rtf-soffice");
  std::ofstream(folder.file("in.rtf"), std::ios::binary) << writeRtf(document());
  ASSERT_TRUE(runIn(folder, "timeout 240 soffice -env:UserInstallation=file://" + folder.path() +
                                "/profile --headless --convert-to txt:Text --outdir . in.rtf"))
      << readFile(folder.file("run.log"));
  const std::string text = readFile(folder.file("in.txt"));
  for (const char* line : kLines)
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

}  // namespace
}  // namespace corvane::richtext

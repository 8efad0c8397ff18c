// Bad files give error 380 or a best-effort document; never a crash, a hang or memory out of
// proportion to the input.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/error.h"
#include "core/utf8.h"
#include "richtext/rtf.h"
#include "tests/richtext/rtf_fixture_files.h"

namespace corvane::richtext {
namespace {

using test::readFixture;

// Feeds broken RTF to readRtf and checks either the error number or the text that survives. Input
// without the RTF opening must raise an error, while anything after a valid opening must still
// give a document. Fixed cases compare exact text, truncated copies of a fixture must give a
// prefix of its full text, and randomly damaged copies need only yield at least one paragraph.
// Paragraphs are joined with a newline between them, so an empty last paragraph still shows as a
// final newline.
std::string plainText(const StyledText& text) {
  std::u32string out;
  for (size_t i = 0; i < text.paragraphs.size(); ++i) {
    if (i > 0) out.push_back(U'\n');
    for (const StyledRun& run : text.paragraphs[i].runs) out += run.text;
  }
  return utf8::encode(out);
}

// Returns 0 when the file reads without error. Any other exception type passes through and fails
// the test.
int errorNumberOf(const std::string& file) {
  try {
    readRtf(file);
  } catch (const Error& error) {
    return error.number();
  }
  return 0;
}

TEST(RtfBadInputTest, WhatIsNotRtfIsError380) {
  std::mt19937 random(7);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  // Ensures that the noise cannot begin with the opening brace of an RTF file.
  noise[0] = 'x';
  for (const std::string& file : {std::string(), std::string("hello"), std::string("{\\rt"),
                                  std::string("\\rtf1 x"), noise}) {
    EXPECT_EQ(errorNumberOf(file), err::kInvalidPropertyValue) << file.substr(0, 10);
  }
}

struct BestEffortCase {
  const char* name;
  std::string file;
  std::string expected;
};

std::string repeat(const std::string& piece, size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// The value -10179 is 65536 - 10179 = 55357, or 0xD83D, a high surrogate; with no low half after
// it, it reads as U+FFFD. In HugeUnicodeSkip the brace ends the skipping, so "b" survives. A \bin
// length past the end swallows the rest, while a negative one swallows nothing. The last \par ends
// its paragraph without opening another, so 20000 of them give 19999 separators.
const BestEffortCase kBestEffortCases[] = {
    {"MissingClosingBraces", "{\\rtf1 abc{\\b def", "abcdef"},
    {"ExtraClosingBraces", "{\\rtf1 abc}}}}def", "abc"},
    {"ClosingBraceFirst", "{\\rtf1}}}abc", ""},
    {"DeepNesting", "{\\rtf1 " + repeat("{", 100000) + "deep" + repeat("}", 100000) + "after}",
     "deepafter"},
    {"DeepNestingNeverClosed", "{\\rtf1 a" + repeat("{\\b ", 100000) + "b", "ab"},
    {"DeepSkippedDestinations", "{\\rtf1 a" + repeat("{\\*\\x", 100000) + "b", "a"},
    {"HugeBinLength", "{\\rtf1 a\\bin2147483647 xyz}", "a"},
    {"BinLengthBeyond32Bits", "{\\rtf1 a\\bin99999999999999 xyz}", "a"},
    {"NegativeBinLength", "{\\rtf1 a\\bin-5 b}", "ab"},
    {"HugeUnicodeSkip", "{\\rtf1 \\uc2147483647\\u233 skipped{}b}", "éb"},
    {"UnicodeOutOfRange", "{\\rtf1 \\u99999999?x}", "\xEF\xBF\xBDx"},
    {"LoneBackslashAtTheEnd", "{\\rtf1 a\\", "a"},
    {"TruncatedHexEscape", "{\\rtf1 a\\'4", "a4"},
    {"TruncatedControlWord", "{\\rtf1 a\\pa", "a"},
    {"NulBytesInText", std::string("{\\rtf1 a\0b}", 10), "ab"},
    // Found by the fuzzer: a high surrogate left over when the outermost group closed.
    {"HighSurrogateAtTheEnd", "{\\rtf1 a\\u-10179?}", "a\xEF\xBF\xBD"},
    {"HighSurrogateAtTheEndOfATruncatedFile", "{\\rtf1 a\\u-10179?", "a\xEF\xBF\xBD"},
    {"ManyParagraphs", "{\\rtf1 " + repeat("\\par", 20000) + "}", repeat("\n", 19999)},
};

class RtfBestEffortTest : public testing::TestWithParam<BestEffortCase> {};

TEST_P(RtfBestEffortTest, ReadsWhatItCan) {
  EXPECT_EQ(plainText(readRtf(GetParam().file)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, RtfBestEffortTest, testing::ValuesIn(kBestEffortCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every prefix of a real file is a truncated file; an ASCII file's text then reads as a
// prefix of the whole text.
TEST(RtfBadInputTest, TruncatedFilesGiveAPrefixOfTheText) {
  std::string file = readFixture("lo_formatting.rtf");
  ASSERT_FALSE(file.empty());
  std::string whole = plainText(readRtf(file));
  // Starts at 5, the length of "{\rtf", since a shorter cut would be refused with an error.
  for (size_t length = 5; length < file.size(); length += 7) {
    std::string text = plainText(readRtf(file.substr(0, length)));
    ASSERT_EQ(whole.substr(0, text.size()), text) << "cut at " << length;
  }
}

// Damaged copies of the fixtures: random bytes overwritten, inserted and deleted.
TEST(RtfBadInputTest, DamagedFilesReadWithoutFailure) {
  std::mt19937 random(2024);
  for (const char* name : {"lo_formatting.rtf", "hand_word_japanese.rtf", "hand_tricky.rtf",
                           "hand_wordpad_cp1251.rtf"}) {
    std::string original = readFixture(name);
    ASSERT_FALSE(original.empty()) << name;
    for (int round = 0; round < 200; ++round) {
      std::string file = original;
      for (int change = 0; change < 8; ++change) {
        // Leaves the first five bytes alone, so the damaged file still opens as RTF and readRtf
        // has no reason to refuse it.
        size_t at = 5 + random() % (file.size() - 5);
        // The literal holds 14 characters, so index 14 picks its terminating NUL as a fifteenth
        // choice.
        char byte = "{}\\'*;?0uxb \x82\xff"[random() % 15];
        switch (random() % 3) {
          case 0:
            file[at] = byte;
            break;
          case 1:
            file.insert(at, 1, byte);
            break;
          default:
            file.erase(at, 1);
            break;
        }
      }
      // An exception here fails the test, so damage past the opening must never raise an error.
      StyledText text = readRtf(file);
      EXPECT_FALSE(text.paragraphs.empty());
    }
  }
}

}  // namespace
}  // namespace corvane::richtext

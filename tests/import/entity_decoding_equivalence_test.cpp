// The one-pass entity decoding against the seventeen replacements applied literally, one pass
// each in their order: a table of inputs where replacements could interact, and random text
// from a small alphabet that makes entities, near-entities and escaped entities often.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/entity_decoding.h"

namespace corvane {
namespace {

// The replacements as the import's dialect lists them, applied as written: each one pass over
// the result of the one before.
std::string sequentialReplacements(std::string text) {
  static const std::array<std::pair<const char*, const char*>, 17> kSteps{{
      {"&quot;", "\""},
      {"&amp;", "&"},
      {"&copy;", "\u00A9"},
      {"&aacute;", "\u00E1"},
      {"&eacute;", "\u00E9"},
      {"&iacute;", "\u00ED"},
      {"&oacute;", "\u00F3"},
      {"&uacute;", "\u00FA"},
      {"&Aacute;", "\u00C1"},
      {"&Eacute;", "\u00C9"},
      {"&Iacute;", "\u00CD"},
      {"&Oacute;", "\u00D3"},
      {"&Uacute;", "\u00DA"},
      {"&ntilde;", "\u00F1"},
      {"&lt;", "<"},
      {"&gt;", ">"},
      {"&nbsp;", " "},
  }};
  for (const auto& [from, to] : kSteps) text = replaceAll(text, from, to);
  return text;
}

class AgainstSequential : public ::testing::TestWithParam<const char*> {};

TEST_P(AgainstSequential, SameText) {
  const std::string html = GetParam();
  EXPECT_EQ(decodeEntities(html), sequentialReplacements(html)) << "input: " << html;
}

INSTANTIATE_TEST_SUITE_P(
    TrickyInputs, AgainstSequential,
    ::testing::Values(
        // escaped entities: decoded twice when their step comes after "&amp;"
        "&amp;lt;", "&amp;gt;", "&amp;nbsp;", "&amp;copy;", "&amp;ntilde;", "&amp;Uacute;",
        "&amp;quot;", "&amp;amp;", "&amp;amp;lt;", "&amp;amp;amp;", "&amp;&amp;lt;",
        // an entity cut by another, or whose parts come together only after a replacement
        "&l&amp;t;", "&&quot;lt;", "&amp&lt;;", "&lt&amp;;", "&quot;amp;lt;", "&amp;quot;lt;",
        "&q&amp;uot;", "&am&quot;p;", "&&lt;;", "&&&amp;;;", "&amp;;", "&amp;&", "&;amp;",
        // near misses: case, missing or doubled semicolons, numeric references, unknown names
        "&AMP;lt;", "&Amp;", "&amp ;lt;", "&amp;lt", "&amp;;lt;", "&#38;lt;", "&#x26;amp;",
        "&Ntilde;", "&aacute", "&aacute;;", "&nbsp&nbsp;", "&amp;Ntilde;", "&amp;AMP;",
        // at the ends of the text and next to one another
        "&", "&&", ";", "&amp;", "&lt;&gt;&amp;", "x&amp;", "&amp;lt;x", "a&amp;lt;b&amp;gt;c",
        // non-ASCII text and invalid UTF-8 around entities
        "\u00E9&amp;eacute;\u00E9", "\xff&amp;lt;\xfe", "&\xc3&amp;\xa9;", "&amp;\xc3\xa9;"));

// The letters of the entity names, their "&" and ";", a digit and a "#": random text over these
// makes whole entities, escaped entities and every near miss.
std::string randomText(uint64_t& state, size_t length) {
  static constexpr std::string_view kAlphabet = "&&&;;#1amplgtquoacenbsAUtid";
  std::string out;
  for (size_t i = 0; i < length; ++i) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;  // xorshift64
    out += kAlphabet[state % kAlphabet.size()];
  }
  return out;
}

TEST(DecodingFuzz, RandomTextFromEntityLettersMatchesSequential) {
  uint64_t state = 0x9E3779B97F4A7C15ULL;
  for (int round = 0; round < 20000; ++round) {
    const std::string html = randomText(state, 1 + round % 40);
    ASSERT_EQ(decodeEntities(html), sequentialReplacements(html)) << "input: " << html;
  }
}

// Random text assembled from whole entity names, escaped ones and fragments, so that most
// inputs hold several real entities next to one another.
TEST(DecodingFuzz, RandomEntitySequencesMatchSequential) {
  static const char* const kPieces[] = {
      "&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;", "&copy;", "&eacute;", "&Oacute;", "&ntilde;",
      "&",     ";",    "amp;", "lt;",    "quot;",  "&amp",   "x",        "&#",       "gt"};
  uint64_t state = 12345;
  for (int round = 0; round < 20000; ++round) {
    std::string html;
    for (int k = 0; k < 1 + round % 8; ++k) {
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;
      html += kPieces[state % std::size(kPieces)];
    }
    ASSERT_EQ(decodeEntities(html), sequentialReplacements(html)) << "input: " << html;
  }
}

}  // namespace
}  // namespace corvane

// The entity decoding step: seventeen replacements in a fixed order, each one pass.
#include <gtest/gtest.h>

#include <string>

#include "core/entity_decoding.h"

namespace corvane {
namespace {

struct DecodingCase {
  const char* name;
  std::string html;
  std::string decoded;
};

class Decoding : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(Decoding, GivesItsText) {
  EXPECT_EQ(decodeEntities(GetParam().html), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Decoding,
    ::testing::Values(
        DecodingCase{"AllSeventeen",
                     "&quot;&amp;&copy;&aacute;&eacute;&iacute;&oacute;&uacute;&Aacute;&Eacute;"
                     "&Iacute;&Oacute;&Uacute;&ntilde;&lt;&gt;&nbsp;",
                     "\"&\u00A9\u00E1\u00E9\u00ED\u00F3\u00FA\u00C1\u00C9\u00CD\u00D3\u00DA\u00F1"
                     "<> "},
        // "&amp;" goes second: an escaped entity whose own step comes later is decoded twice,
        // one whose step came before is not.
        DecodingCase{"EscapedLtDecodesTwice", "&amp;lt;", "<"},
        DecodingCase{"EscapedAcuteDecodesTwice", "&amp;eacute;", "\u00E9"},
        DecodingCase{"EscapedNbspDecodesTwice", "&amp;nbsp;", " "},
        DecodingCase{"EscapedQuotStays", "&amp;quot;", "&quot;"},
        // One pass does not read what it inserted.
        DecodingCase{"EscapedAmpOnce", "&amp;amp;", "&amp;"},
        DecodingCase{"EscapedAmpTwice", "&amp;amp;amp;", "&amp;amp;"},
        DecodingCase{"AdjacentEntities", "&lt;&lt;&gt;", "<<>"},
        DecodingCase{"AmpersandBeforeEntity", "&&amp;", "&&"},
        DecodingCase{"NumericReferenceStays", "&#233;", "&#233;"},
        DecodingCase{"UnknownNameStays", "&Ntilde;", "&Ntilde;"},
        DecodingCase{"UpperCaseFormStays", "&AMP;&LT;", "&AMP;&LT;"},
        DecodingCase{"NoSemicolonStays", "&amp &lt", "&amp &lt"},
        DecodingCase{"TagsAreDecodedToo", "<font face=Caf&eacute;>", "<font face=Caf\u00E9>"},
        DecodingCase{"TextAroundKept", "\u00C9t\u00E9 &lt;b&gt; x", "\u00C9t\u00E9 <b> x"},
        DecodingCase{"NoAmpersand", "plain <b>text</b>", "plain <b>text</b>"},
        DecodingCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<DecodingCase>& info) {
      return std::string(info.param.name);
    });

TEST(ReplaceAll, OnePassLeftToRight) {
  EXPECT_EQ(replaceAll("aaaa", "aa", "a"), "aa");
  EXPECT_EQ(replaceAll("abab", "ab", "abab"), "abababab");
  EXPECT_EQ(replaceAll("xyz", "", "q"), "xyz");
}

}  // namespace
}  // namespace corvane

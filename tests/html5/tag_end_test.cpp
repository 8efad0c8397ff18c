// Where tags and comments end, as the HTML tokenizer finds it.
#include <gtest/gtest.h>

#include <string>

#include "html5import/tag_end.h"

namespace corvane::html5 {
namespace {

TEST(TagEnd, AttributesAreReadAsTheTokenizerReadsThem) {
  struct Case {
    std::string tag;  // from the end of the tag name on, the tag's end marked by "|"
    bool selfClosing;
  };
  const Case cases[] = {
      {">|rest", false},
      {" a=b c='>' d=\">\">|", false},
      {" s=====x'==y'>|'>", false},  // quotes and "=" inside an unquoted value are its text
      {" =\" >|\">", false},         // "=" first starts a name: the quote is in the name
      {" a=\"x\"b=c>|", false},      // a value's closing quote may touch the next name
      {" si\" colour>|", false},
      {"/>|", true},
      {" a=b/>|", false},  // the slash belongs to the unquoted value
      {" a='b'/>|", true},
      {" / a>|", false},             // a stray slash
      {" a='never closed>", false},  // the text ends inside the tag
  };
  for (const Case& c : cases) {
    const size_t bar = c.tag.find('|');
    const std::string html =
        bar == std::string::npos ? c.tag : c.tag.substr(0, bar) + c.tag.substr(bar + 1);
    const TagEnd end = tagEnd(html, 0);
    EXPECT_EQ(end.end, bar == std::string::npos ? html.size() : bar) << c.tag;
    EXPECT_EQ(end.selfClosing, c.selfClosing) << c.tag;
  }
}

TEST(TagEnd, CommentsEndWhereTheTokenizerEndsThem) {
  const std::string cases[] = {
      ">|<p>",   // <!--> is an empty comment
      "->|<p>",  // so is <!--->
      " a -- b -->|x", " a --!>|x", " a ---->|x", " <!-- nested -->|-->", " never closed",
  };
  for (const std::string& c : cases) {
    const size_t bar = c.find('|');
    const std::string html = bar == std::string::npos ? c : c.substr(0, bar) + c.substr(bar + 1);
    EXPECT_EQ(commentEnd(html, 0), bar == std::string::npos ? html.size() : bar) << c;
  }
}

TEST(TagEnd, RawTextEndsAtItsOwnEndTagOnly) {
  const std::string cases[] = {
      "a</b></style>|x",
      "a</style1></STYLE >|x",  // a longer name is text; case and spaces do not matter
      "a</style/>|x",
      "a</style",  // the text ends first
      "</stylish></style x='>'>|x",
  };
  for (const std::string& c : cases) {
    const size_t bar = c.find('|');
    const std::string html = bar == std::string::npos ? c : c.substr(0, bar) + c.substr(bar + 1);
    EXPECT_EQ(rawTextEnd(html, 0, "style"), bar == std::string::npos ? std::string_view::npos : bar)
        << c;
  }
}

}  // namespace
}  // namespace corvane::html5

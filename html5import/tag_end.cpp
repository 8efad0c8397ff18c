// The end of a tag, by the tokenizer's states from the tag name on.
#include "html5import/tag_end.h"

namespace corvane::html5 {
namespace {

// The tokenizer's own white space. std::isspace would also take the vertical tab, which belongs to
// a name or value here.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

enum class State {
  kBeforeName,  // before an attribute name (and after the tag name)
  kName,
  kAfterName,
  kBeforeValue,
  kUnquoted,
  kAfterQuoted,
  kSelfClosing,
};

}  // namespace

TagEnd tagEnd(std::string_view html, size_t from) {
  State state = State::kBeforeName;
  for (size_t i = from; i < html.size(); ++i) {
    const char c = html[i];
    switch (state) {
      case State::kBeforeName:
      // After a closing quote a name may start at once, without white space: in a="x"b the b
      // starts the next attribute.
      case State::kAfterQuoted:
        if (c == '>') return {i + 1, false};
        if (c == '/')
          state = State::kSelfClosing;
        else
          state = isSpace(c) ? State::kBeforeName : State::kName;  // "=" too starts a name here
        break;
      case State::kName:
        if (c == '>') return {i + 1, false};
        if (c == '/')
          state = State::kSelfClosing;
        else if (c == '=')
          state = State::kBeforeValue;
        else if (isSpace(c))
          state = State::kAfterName;
        break;
      case State::kAfterName:
        if (c == '>') return {i + 1, false};
        if (c == '/')
          state = State::kSelfClosing;
        else if (c == '=')
          state = State::kBeforeValue;
        else if (!isSpace(c))
          state = State::kName;
        break;
      case State::kBeforeValue:
        if (c == '>') return {i + 1, false};
        if (c == '"' || c == '\'') {
          // Jumps over the whole quoted value, so a ">" inside it does not end the tag. The loop's
          // ++i then steps past the closing quote; a quote never closed takes the rest of the
          // text.
          const size_t close = html.find(c, i + 1);
          if (close == std::string_view::npos) return {html.size(), false};
          i = close;
          state = State::kAfterQuoted;
        } else if (!isSpace(c)) {
          state = State::kUnquoted;
        }
        break;
      // Neither "/" nor a quote is special here: in <a href=x/> the slash belongs to the value, so
      // selfClosing is false.
      case State::kUnquoted:
        if (c == '>') return {i + 1, false};
        if (isSpace(c)) state = State::kBeforeName;
        break;
      case State::kSelfClosing:
        if (c == '>') return {i + 1, true};
        --i;  // the slash was stray: the character starts what follows
        state = State::kBeforeName;
        break;
    }
  }
  return {html.size(), false};
}

size_t rawTextEnd(std::string_view html, size_t from, std::string_view name) {
  for (size_t i = from; (i = html.find("</", i)) != std::string_view::npos; i += 2) {
    const size_t after = i + 2 + name.size();
    // A later "</" would leave even less room for the name, so the search can stop instead of
    // going on.
    if (after >= html.size()) break;  // a name cut off by the end of the text is text
    // Setting bit 0x20 folds a capital to its small letter ('S' 0x53 to 's' 0x73), which is why
    // the name must come in lower case.
    size_t k = 0;
    while (k < name.size() && (html[i + 2 + k] | 0x20) == name[k]) ++k;
    if (k < name.size()) continue;
    const char c = html[after];
    // The character after the name decides: "</scripts>" does not end a script. tagEnd goes on
    // from there because an end tag may carry attributes too, with ">" in their quoted values.
    if (isSpace(c) || c == '/' || c == '>') return tagEnd(html, after).end;
  }
  return std::string_view::npos;
}

// Needs from <= html.size(), as substr throws beyond that; at the very end it gives an empty view
// and the comment ends with the text.
size_t commentEnd(std::string_view html, size_t from) {
  if (html.substr(from, 1) == ">") return from + 1;
  if (html.substr(from, 2) == "->") return from + 2;
  for (size_t i = from;;) {
    const size_t dashes = html.find("--", i);
    if (dashes == std::string_view::npos) return html.size();
    // Takes the whole run of dashes, so "--->" ends a comment too: with the run at 0, j is 3 and
    // the result 4. When no end follows, the search resumes after the run.
    size_t j = dashes + 2;
    while (j < html.size() && html[j] == '-') ++j;
    if (html.substr(j, 1) == ">") return j + 1;
    if (html.substr(j, 2) == "!>") return j + 2;
    i = j;
  }
}

}  // namespace corvane::html5

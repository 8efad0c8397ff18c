// The bound on element nesting applied before parsing.
#include "html5import/nesting_limit.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane::html5 {
namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

template <size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr std::array<std::string_view, 16> kVoid{
    "area", "base",  "basefont", "bgsound", "br",   "col",   "embed",  "hr",
    "img",  "input", "keygen",   "link",    "meta", "param", "source", "track"};
// Closed by tree building when a sibling starts (or never nested without a counted element
// between them), and the document's own elements.
constexpr std::array<std::string_view, 21> kSelfClosing{
    "p",  "li", "dt",    "dd",    "option", "optgroup", "tr",
    "td", "th", "tbody", "thead", "tfoot",  "caption",  "colgroup",
    "rb", "rt", "rp",    "rtc",   "html",   "head",     "body"};
constexpr std::array<std::string_view, 14> kFormatting{"a",      "b",      "big",  "code", "em",
                                                       "font",   "i",      "nobr", "s",    "small",
                                                       "strike", "strong", "tt",   "u"};
// Elements whose content is text up to their end tag.
constexpr std::array<std::string_view, 9> kRawText{
    "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript"};

class NestingScan {
 public:
  NestingScan(std::string_view html, size_t most) : html_(html), most_(most) {}

  std::optional<std::string> run();

 private:
  size_t skipTo(std::string_view what, size_t from) const {
    const size_t found = html_.find(what, from);
    return found == std::string_view::npos ? html_.size() : found + what.size();
  }
  size_t skipRawText(std::string_view name, size_t from) const;
  size_t tagEnd(size_t from, bool& selfClosing) const;
  bool opens(const std::string& name, bool selfClosing);
  void closes(const std::string& name);
  size_t depth() const { return stack_.size() + formattingOpen_; }
  void drop(size_t start, size_t end) {
    if (!out_) out_.emplace();
    out_->append(html_.data() + copied_, start - copied_);
    copied_ = end;
  }

  std::string_view html_;
  size_t most_;
  std::vector<std::string> stack_;
  std::unordered_map<std::string, size_t> formatting_;
  size_t formattingOpen_ = 0;
  size_t foreign_ = 0;  // svg and math elements open, where "/>" closes an element
  std::optional<std::string> out_;
  size_t copied_ = 0;
};

// Past the end tag of a raw text element, matched without regard to case.
size_t NestingScan::skipRawText(std::string_view name, size_t from) const {
  for (size_t i = from; (i = html_.find("</", i)) != std::string_view::npos; i += 2) {
    size_t k = 0;
    while (k < name.size() && i + 2 + k < html_.size() && lower(html_[i + 2 + k]) == name[k]) ++k;
    if (k == name.size()) {
      bool ignored = false;
      return tagEnd(i + 2 + k, ignored);
    }
  }
  return html_.size();
}

// Past the ">" that ends a tag whose attributes start at `from`; quoted values may hold ">".
size_t NestingScan::tagEnd(size_t from, bool& selfClosing) const {
  selfClosing = false;
  for (size_t i = from; i < html_.size(); ++i) {
    const char c = html_[i];
    if (c == '>') {
      selfClosing = i > from && html_[i - 1] == '/';
      return i + 1;
    }
    if (c == '=') {
      size_t j = i + 1;
      while (j < html_.size() && isSpace(html_[j])) ++j;
      if (j < html_.size() && (html_[j] == '"' || html_[j] == '\'')) {
        const size_t close = html_.find(html_[j], j + 1);
        if (close == std::string_view::npos) return html_.size();
        i = close;
      } else {
        i = j - 1;
      }
    }
  }
  return html_.size();
}

bool NestingScan::opens(const std::string& name, bool selfClosing) {
  if (isOneOf(name, kVoid) || isOneOf(name, kSelfClosing)) return true;
  if (selfClosing && foreign_ > 0) return true;
  if (depth() >= most_) return false;
  if (isOneOf(name, kFormatting)) {
    ++formatting_[name];
    ++formattingOpen_;
    return true;
  }
  if (name == "svg" || name == "math") ++foreign_;
  stack_.push_back(name);
  return true;
}

void NestingScan::closes(const std::string& name) {
  if (isOneOf(name, kFormatting)) {
    const auto it = formatting_.find(name);
    if (it != formatting_.end() && it->second > 0) {
      --it->second;
      --formattingOpen_;
    }
    return;
  }
  for (size_t i = stack_.size(); i-- > 0;) {
    if (stack_[i] != name) continue;
    for (size_t k = i; k < stack_.size(); ++k)
      if (stack_[k] == "svg" || stack_[k] == "math") --foreign_;
    stack_.resize(i);
    return;
  }
}

std::optional<std::string> NestingScan::run() {
  std::string name;
  size_t i = 0;
  while ((i = html_.find('<', i)) != std::string_view::npos) {
    const size_t start = i;
    if (i + 1 >= html_.size()) break;
    const char next = html_[i + 1];
    if (html_.compare(i, 4, "<!--") == 0) {
      i = skipTo("-->", i + 4);
      continue;
    }
    if (next == '!' || next == '?') {
      i = skipTo(">", i + 2);
      continue;
    }
    const bool endTag = next == '/';
    size_t n = i + (endTag ? 2 : 1);
    if (n >= html_.size() || !isLetter(html_[n])) {
      i = n;
      continue;
    }
    name.clear();
    while (n < html_.size() && !isSpace(html_[n]) && html_[n] != '/' && html_[n] != '>')
      name += lower(html_[n++]);
    bool selfClosing = false;
    i = tagEnd(n, selfClosing);
    if (endTag) {
      closes(name);
      continue;
    }
    // Raw text elements end at their own end tag and hold no element.
    if (isOneOf(name, kRawText)) {
      i = skipRawText(name, i);
      continue;
    }
    if (name == "plaintext") break;  // everything after it is text
    if (!opens(name, selfClosing)) drop(start, i);
  }
  if (!out_) return std::nullopt;
  out_->append(html_.data() + copied_, html_.size() - copied_);
  return out_;
}

}  // namespace

std::optional<std::string> limitNesting(std::string_view html, size_t most) {
  return NestingScan(html, most).run();
}

}  // namespace corvane::html5

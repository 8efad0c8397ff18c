// The bound on element nesting applied before parsing.
#include "html5import/nesting_limit.h"

#include <gumbo.h>

#include <array>
#include <string>
#include <vector>

#include "html5import/tag_end.h"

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

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// How the scan treats a start tag of an element.
enum class Kind : uint8_t {
  kCounted,  // open until its end tag
  kVoid,     // never holds anything
  // Closed by tree building when a sibling starts (or never nested without a counted element
  // between them), and the document's own elements.
  kSelfClosing,
  kFormatting,  // counted until an end tag of its name, since tree building re-opens it
  kRawText,     // its content is text up to its end tag
};

constexpr std::string_view kVoid[] = {"area",  "base",  "basefont", "bgsound", "br",     "col",
                                      "embed", "hr",    "img",      "input",   "keygen", "link",
                                      "meta",  "param", "source",   "track"};
constexpr std::string_view kSelfClosing[] = {
    "p",  "li", "dt",    "dd",    "option", "optgroup", "tr",
    "td", "th", "tbody", "thead", "tfoot",  "caption",  "colgroup",
    "rb", "rt", "rp",    "rtc",   "html",   "head",     "body"};
constexpr std::string_view kFormatting[] = {"a",    "b", "big",   "code",   "em",     "font", "i",
                                            "nobr", "s", "small", "strike", "strong", "tt",   "u"};
constexpr std::string_view kRawText[] = {"script", "style",   "textarea", "title",   "xmp",
                                         "iframe", "noembed", "noframes", "noscript"};

// The kinds by the parser's tag numbers (which it finds without regard to case). A name the
// parser does not know is an element that is counted.
class Kinds {
 public:
  Kinds() {
    kinds_.fill(Kind::kCounted);
    const auto mark = [this](const auto& names, Kind kind) {
      for (const std::string_view name : names) kinds_[tagOf(name)] = kind;
    };
    mark(kVoid, Kind::kVoid);
    mark(kSelfClosing, Kind::kSelfClosing);
    mark(kFormatting, Kind::kFormatting);
    mark(kRawText, Kind::kRawText);
    kinds_[GUMBO_TAG_UNKNOWN] = Kind::kCounted;
  }
  Kind of(GumboTag tag) const { return kinds_[tag]; }
  static GumboTag tagOf(std::string_view name) {
    return gumbo_tagn_enum(name.data(), static_cast<unsigned>(name.size()));
  }

 private:
  std::array<Kind, GUMBO_TAG_LAST + 1> kinds_;
};

const Kinds& kinds() {
  static const Kinds table;
  return table;
}

// An element on the scan's stack: its tag, and for a tag the parser does not know, its name as
// written.
struct OpenElement {
  GumboTag tag;
  std::string_view name;
  bool is(GumboTag other, std::string_view otherName) const {
    return tag == other && (tag != GUMBO_TAG_UNKNOWN || equalsIgnoringCase(name, otherName));
  }
};

class NestingScan {
 public:
  NestingScan(std::string_view html, size_t most, size_t mostFormatting)
      : html_(html), most_(most), mostFormatting_(mostFormatting) {}

  std::optional<std::string> run();

 private:
  size_t skipTo(std::string_view what, size_t from) const {
    const size_t found = html_.find(what, from);
    return found == std::string_view::npos ? html_.size() : found + what.size();
  }
  size_t skipRawText(std::string_view name, size_t from) const;
  bool opens(GumboTag tag, std::string_view name, bool selfClosing);
  void closes(GumboTag tag, std::string_view name);
  size_t depth() const { return stack_.size() + formattingOpen_; }
  void drop(size_t start, size_t end) {
    if (!out_) out_.emplace();
    out_->append(html_.data() + copied_, start - copied_);
    copied_ = end;
  }

  std::string_view html_;
  size_t most_;
  size_t mostFormatting_;
  const Kinds& kinds_ = kinds();
  std::vector<OpenElement> stack_;
  std::array<size_t, GUMBO_TAG_LAST + 1> formatting_{};  // open formatting elements by tag
  size_t formattingOpen_ = 0;
  size_t foreign_ = 0;  // svg and math elements open, where "/>" closes an element
  std::optional<std::string> out_;
  size_t copied_ = 0;
};

// Past the end tag of a raw text element, matched without regard to case.
size_t NestingScan::skipRawText(std::string_view name, size_t from) const {
  std::string lowered(name);
  for (char& c : lowered) c = lower(c);
  const size_t end = rawTextEnd(html_, from, lowered);
  return end == std::string_view::npos ? html_.size() : end;
}

bool NestingScan::opens(GumboTag tag, std::string_view name, bool selfClosing) {
  const Kind kind = kinds_.of(tag);
  if (kind == Kind::kVoid || kind == Kind::kSelfClosing) return true;
  if (selfClosing && foreign_ > 0) return true;
  if (depth() >= most_) return false;
  if (kind == Kind::kFormatting) {
    if (formattingOpen_ >= mostFormatting_) return false;
    ++formatting_[tag];
    ++formattingOpen_;
    return true;
  }
  if (tag == GUMBO_TAG_SVG || tag == GUMBO_TAG_MATH) ++foreign_;
  stack_.push_back(OpenElement{tag, name});
  return true;
}

void NestingScan::closes(GumboTag tag, std::string_view name) {
  if (kinds_.of(tag) == Kind::kFormatting) {
    if (formatting_[tag] > 0) {
      --formatting_[tag];
      --formattingOpen_;
    }
    return;
  }
  for (size_t i = stack_.size(); i-- > 0;) {
    if (!stack_[i].is(tag, name)) continue;
    for (size_t k = i; k < stack_.size(); ++k)
      if (stack_[k].tag == GUMBO_TAG_SVG || stack_[k].tag == GUMBO_TAG_MATH) --foreign_;
    stack_.resize(i);
    return;
  }
}

std::optional<std::string> NestingScan::run() {
  size_t i = 0;
  while ((i = html_.find('<', i)) != std::string_view::npos) {
    const size_t start = i;
    if (i + 1 >= html_.size()) break;
    const char next = html_[i + 1];
    if (html_.compare(i, 4, "<!--") == 0) {
      i = commentEnd(html_, i + 4);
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
    const size_t nameStart = n;
    while (n < html_.size() && !isSpace(html_[n]) && html_[n] != '/' && html_[n] != '>') ++n;
    const std::string_view name = html_.substr(nameStart, n - nameStart);
    const GumboTag tag = Kinds::tagOf(name);
    const TagEnd end = tagEnd(html_, n);
    const bool selfClosing = end.selfClosing;
    i = end.end;
    if (endTag) {
      closes(tag, name);
      continue;
    }
    // Raw text elements end at their own end tag and hold no element.
    if (kinds_.of(tag) == Kind::kRawText) {
      i = skipRawText(name, i);
      continue;
    }
    if (tag == GUMBO_TAG_PLAINTEXT) break;  // everything after it is text
    if (!opens(tag, name, selfClosing)) drop(start, i);
  }
  if (!out_) return std::nullopt;
  out_->append(html_.data() + copied_, html_.size() - copied_);
  return out_;
}

}  // namespace

std::optional<std::string> limitNesting(std::string_view html, size_t most, size_t mostFormatting) {
  return NestingScan(html, most, mostFormatting).run();
}

}  // namespace corvane::html5

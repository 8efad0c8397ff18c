// The scan for fostered content: see table_fostering.h.
#include "html5import/table_fostering.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "html5import/tag_end.h"

namespace corvane::html5 {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where the scan is in one open table: among its rows and sections, where content other than
// white space and the table's own tags is fostered; or in a cell or the caption, read as in the
// body. The section and row open decide which end tags close them (the others are ignored).
enum class Place : uint8_t { kStructure, kDataCell, kHeaderCell, kCaption };

struct OpenTable {
  Place place = Place::kStructure;
  GumboTag section = GUMBO_TAG_LAST;  // tbody, thead or tfoot when one is open
  bool row = false;
};

bool isSection(GumboTag tag) {
  return tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TFOOT;
}

bool isTablePart(GumboTag tag) {
  return isSection(tag) || tag == GUMBO_TAG_CAPTION || tag == GUMBO_TAG_COL ||
         tag == GUMBO_TAG_COLGROUP || tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH ||
         tag == GUMBO_TAG_TR;
}

class FosteringScan {
 public:
  FosteringScan(std::string_view html, size_t from, const std::vector<GumboTag>& open)
      : html_(html), at_(from) {
    for (const GumboTag tag : open) {
      if (tag == GUMBO_TAG_TABLE) tables_.emplace_back();
      if (tables_.empty()) continue;
      OpenTable& table = tables_.back();
      if (isSection(tag)) table.section = tag;
      if (tag == GUMBO_TAG_TR) table.row = true;
      if (tag == GUMBO_TAG_TD) table.place = Place::kDataCell;
      if (tag == GUMBO_TAG_TH) table.place = Place::kHeaderCell;
      if (tag == GUMBO_TAG_CAPTION) table.place = Place::kCaption;
    }
  }

  TablesScan run();

 private:
  enum class Step { kOn, kEnded, kFostered };
  bool inStructure() const { return tables_.back().place == Place::kStructure; }
  Step text(size_t end) const;
  Step startTag(GumboTag tag);
  Step structureStartTag(GumboTag tag);
  Step contentStartTag(GumboTag tag);
  Step endTag(GumboTag tag);
  Step structureEndTag(GumboTag tag);
  Step closeTable();
  bool skipRawText(std::string_view name, bool script);

  std::string_view html_;
  size_t at_;
  std::vector<OpenTable> tables_;  // outermost first
};

// Text among the rows is fostered unless it is all white space.
FosteringScan::Step FosteringScan::text(size_t end) const {
  if (!inStructure()) return Step::kOn;
  for (size_t i = at_; i < end; ++i)
    if (!isSpace(html_[i])) return Step::kFostered;
  return Step::kOn;
}

FosteringScan::Step FosteringScan::closeTable() {
  tables_.pop_back();
  return tables_.empty() ? Step::kEnded : Step::kOn;
}

FosteringScan::Step FosteringScan::startTag(GumboTag tag) {
  // A table part's start tag closes the cell or caption open, and goes on among the rows.
  if (!inStructure() && isTablePart(tag)) tables_.back().place = Place::kStructure;
  return inStructure() ? structureStartTag(tag) : contentStartTag(tag);
}

FosteringScan::Step FosteringScan::structureStartTag(GumboTag tag) {
  OpenTable& table = tables_.back();
  switch (tag) {
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
      // A cell outside a row or section opens them.
      if (table.section == GUMBO_TAG_LAST) table.section = GUMBO_TAG_TBODY;
      table.row = true;
      table.place = tag == GUMBO_TAG_TD ? Place::kDataCell : Place::kHeaderCell;
      return Step::kOn;
    case GUMBO_TAG_TR:
      if (table.section == GUMBO_TAG_LAST) table.section = GUMBO_TAG_TBODY;
      table.row = true;
      return Step::kOn;
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TFOOT:
      table.section = tag;
      table.row = false;
      return Step::kOn;
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_COLGROUP:
      table.section = GUMBO_TAG_LAST;
      table.row = false;
      if (tag == GUMBO_TAG_CAPTION) table.place = Place::kCaption;
      return Step::kOn;
    case GUMBO_TAG_TABLE:
      // Ends the table open and starts another in its place.
      table = OpenTable{};
      return tables_.size() == 1 ? Step::kEnded : Step::kOn;
    case GUMBO_TAG_SCRIPT:
      return skipRawText("script", true) ? Step::kOn : Step::kFostered;
    case GUMBO_TAG_STYLE:
      return skipRawText("style", false) ? Step::kOn : Step::kFostered;
    case GUMBO_TAG_FORM:  // put in the table itself
      return Step::kOn;
    default:
      return Step::kFostered;
  }
}

FosteringScan::Step FosteringScan::structureEndTag(GumboTag tag) {
  OpenTable& table = tables_.back();
  if (tag == GUMBO_TAG_TR) {
    table.row = false;  // ignored when no row is open
    return Step::kOn;
  }
  if (isSection(tag)) {
    if (table.section == tag) {
      table.section = GUMBO_TAG_LAST;
      table.row = false;
    }
    return Step::kOn;
  }
  // Ends of other table parts are ignored; any other end tag is read with fostering.
  return isTablePart(tag) || tag == GUMBO_TAG_BODY || tag == GUMBO_TAG_HTML ? Step::kOn
                                                                            : Step::kFostered;
}

FosteringScan::Step FosteringScan::endTag(GumboTag tag) {
  if (tag == GUMBO_TAG_TABLE) return closeTable();
  OpenTable& table = tables_.back();
  switch (table.place) {
    case Place::kStructure:
      return structureEndTag(tag);
    case Place::kDataCell:
    case Place::kHeaderCell:
      // A cell ends at its own end tag, and at those of its row and its section, which end
      // them too. The other cell's end tag and the others of the table are ignored.
      if (tag == (table.place == Place::kDataCell ? GUMBO_TAG_TD : GUMBO_TAG_TH)) {
        table.place = Place::kStructure;
      } else if (tag == GUMBO_TAG_TR || tag == table.section) {
        table.place = Place::kStructure;
        return structureEndTag(tag);
      }
      return Step::kOn;
    case Place::kCaption:
      if (tag == GUMBO_TAG_CAPTION) table.place = Place::kStructure;
      return Step::kOn;  // the ends of other table parts are ignored in a caption
  }
  return Step::kOn;
}

// Content of a cell or caption, read as in the body.
FosteringScan::Step FosteringScan::contentStartTag(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_TABLE:
      tables_.emplace_back();
      return Step::kOn;
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH:
    case GUMBO_TAG_TEMPLATE:
      return Step::kFostered;  // their content follows rules this scan does not
    case GUMBO_TAG_SCRIPT:
      return skipRawText("script", true) ? Step::kOn : Step::kFostered;
    case GUMBO_TAG_PLAINTEXT:
      at_ = html_.size();  // the rest is the cell's text
      return Step::kEnded;
    default:
      break;
  }
  constexpr std::string_view kRawText[] = {"style",  "textarea", "title",   "xmp",
                                           "iframe", "noembed",  "noframes"};
  const std::string_view name = gumbo_normalized_tagname(tag);
  for (const std::string_view raw : kRawText)
    if (name == raw) return skipRawText(raw, false) ? Step::kOn : Step::kFostered;
  return Step::kOn;
}

// Past the end tag of a raw text element; false when the text ends first, or a script holds a
// comment opening (its escapes may hide the end tag).
bool FosteringScan::skipRawText(std::string_view name, bool script) {
  const size_t end = rawTextEnd(html_, at_, name);
  if (end == std::string_view::npos) return false;
  if (script && html_.substr(at_, end - at_).find("<!--") != std::string_view::npos) return false;
  at_ = end;
  return true;
}

TablesScan FosteringScan::run() {
  if (tables_.empty()) return {at_, false};
  while (at_ < html_.size()) {
    const size_t open = std::min(html_.find('<', at_), html_.size());
    if (text(open) == Step::kFostered) return {at_, true};
    at_ = open;
    if (at_ + 1 >= html_.size()) break;
    if (html_.compare(at_, 4, "<!--") == 0) {
      at_ = commentEnd(html_, at_ + 4);
      continue;
    }
    const char next = html_[at_ + 1];
    if (next == '!' || next == '?' ||
        (next == '/' && at_ + 2 < html_.size() && !isLetter(html_[at_ + 2]))) {
      // A doctype, a bogus comment or "</>": nothing in the tree; the first ">" ends it.
      const size_t close = html_.find('>', at_ + 2);
      at_ = close == std::string_view::npos ? html_.size() : close + 1;
      continue;
    }
    const bool isEnd = next == '/';
    size_t n = at_ + (isEnd ? 2 : 1);
    if (n >= html_.size()) break;
    if (!isLetter(html_[n])) {  // a "<" of text
      if (inStructure()) return {at_, true};
      ++at_;
      continue;
    }
    const size_t nameStart = n;
    while (n < html_.size() && !isSpace(html_[n]) && html_[n] != '/' && html_[n] != '>') ++n;
    const GumboTag tag =
        gumbo_tagn_enum(html_.data() + nameStart, static_cast<unsigned>(n - nameStart));
    const size_t tagStart = at_;
    at_ = html5::tagEnd(html_, n).end;
    const Step step = isEnd ? endTag(tag) : startTag(tag);
    if (step == Step::kFostered) return {tagStart, true};
    if (step == Step::kEnded) return {isEnd ? at_ : tagStart, false};
  }
  // The text ends inside the tables; a "<" or "</" at its very end is text.
  return {html_.size(), inStructure() && at_ < html_.size()};
}

}  // namespace

TablesScan scanTables(std::string_view html, size_t from, const std::vector<GumboTag>& open) {
  return FosteringScan(html, from, open).run();
}

}  // namespace corvane::html5

// Where a piece of HTML may end: see piece_cut.h.
#include "html5import/piece_cut.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace corvane::html5 {
namespace {

// The containers a cut may lie in. Each is opened by its start tag alone wherever it lies, and
// holds no state but its place on the stack (a table's parts give the insertion mode, which
// their start tags give again; a cell and a caption leave a marker in the list of active
// formatting elements, which theirs leave again).
constexpr GumboTag kContainers[] = {
    GUMBO_TAG_TABLE,      GUMBO_TAG_TBODY,   GUMBO_TAG_THEAD,  GUMBO_TAG_TFOOT,
    GUMBO_TAG_TR,         GUMBO_TAG_TD,      GUMBO_TAG_TH,     GUMBO_TAG_CAPTION,
    GUMBO_TAG_ADDRESS,    GUMBO_TAG_ARTICLE, GUMBO_TAG_ASIDE,  GUMBO_TAG_BLOCKQUOTE,
    GUMBO_TAG_CENTER,     GUMBO_TAG_DETAILS, GUMBO_TAG_DIR,    GUMBO_TAG_DIV,
    GUMBO_TAG_DL,         GUMBO_TAG_DD,      GUMBO_TAG_DT,     GUMBO_TAG_FIELDSET,
    GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,  GUMBO_TAG_FOOTER, GUMBO_TAG_HEADER,
    GUMBO_TAG_HGROUP,     GUMBO_TAG_MAIN,    GUMBO_TAG_MENU,   GUMBO_TAG_NAV,
    GUMBO_TAG_OL,         GUMBO_TAG_UL,      GUMBO_TAG_LI,     GUMBO_TAG_P,
    GUMBO_TAG_SECTION,    GUMBO_TAG_SUMMARY, GUMBO_TAG_H1,     GUMBO_TAG_H2,
    GUMBO_TAG_H3,         GUMBO_TAG_H4,      GUMBO_TAG_H5,     GUMBO_TAG_H6,
    GUMBO_TAG_PRE,        GUMBO_TAG_LISTING, GUMBO_TAG_SPAN};

// Elements that tree building still remembers when a tag other than their own end tag closed
// them: formatting elements stay in the list of active formatting elements, to be opened again
// at the next text; a form stays the form the next controls belong to, and no other opens.
constexpr GumboTag kRememberedWhenClosed[] = {
    GUMBO_TAG_A,      GUMBO_TAG_B,      GUMBO_TAG_BIG,  GUMBO_TAG_CODE, GUMBO_TAG_EM,
    GUMBO_TAG_FONT,   GUMBO_TAG_I,      GUMBO_TAG_NOBR, GUMBO_TAG_S,    GUMBO_TAG_SMALL,
    GUMBO_TAG_STRIKE, GUMBO_TAG_STRONG, GUMBO_TAG_TT,   GUMBO_TAG_U,    GUMBO_TAG_FORM};

template <size_t N>
std::array<bool, GUMBO_TAG_LAST + 1> tagSet(const GumboTag (&tags)[N]) {
  std::array<bool, GUMBO_TAG_LAST + 1> set{};
  for (const GumboTag tag : tags) set[tag] = true;
  return set;
}

// Nodes that tree building made other than from their own start tag where they stand.
constexpr unsigned kMovedOrCloned =
    GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT | GUMBO_INSERTION_ADOPTION_AGENCY_CLONED |
    GUMBO_INSERTION_ADOPTION_AGENCY_MOVED | GUMBO_INSERTION_FOSTER_PARENTED;
constexpr unsigned kNotFromItsStartTag = kMovedOrCloned | GUMBO_INSERTION_BY_PARSER |
                                         GUMBO_INSERTION_IMPLIED |
                                         GUMBO_INSERTION_CONVERTED_FROM_END_TAG |
                                         GUMBO_INSERTION_FROM_ISINDEX | GUMBO_INSERTION_FROM_IMAGE;

constexpr unsigned kImpliedByTree = GUMBO_INSERTION_BY_PARSER | GUMBO_INSERTION_IMPLIED;

const GumboNode* bodyOf(const GumboOutput& output) {
  const GumboVector& children = output.root->v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    const auto* child = static_cast<const GumboNode*>(children.data[i]);
    if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_BODY) return child;
  }
  return nullptr;
}

// The containers from the body's child down to `parent`.
std::vector<GumboTag> containersDownTo(const GumboNode* parent) {
  std::vector<GumboTag> chain;
  for (const GumboNode* up = parent; up->v.element.tag != GUMBO_TAG_BODY; up = up->parent)
    chain.push_back(up->v.element.tag);
  return {chain.rbegin(), chain.rend()};
}

// The markup that opens, in a document of the same quirks mode, the body and `containers`.
std::string openingOf(const std::vector<GumboTag>& containers, const GumboOutput& output) {
  return openingFor(containers, inQuirksMode(output));
}

// Whether `opening` opens exactly `containers`, each the only child of the one before. Start
// tags alone do not always give the nesting that a longer history gave: a <dd> inside a <dt>
// is one when a form stood between them, but its start tag right after the <dt> closes it.
bool opens(const std::string& opening, const std::vector<GumboTag>& containers) {
  GumboOutput* output = gumbo_parse(opening.c_str());
  const GumboNode* node = bodyOf(*output);
  bool same = node != nullptr;
  for (size_t i = 0; same && i <= containers.size(); ++i) {
    const GumboVector& children = node->v.element.children;
    if (i == containers.size()) {
      same = children.length == 0;
      break;
    }
    node = children.length == 1 ? static_cast<const GumboNode*>(children.data[0]) : nullptr;
    same = node && node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == containers[i];
  }
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return same;
}

size_t startOf(const GumboNode* node) {
  const bool element = node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
  return element ? node->v.element.start_pos.offset : node->v.text.start_pos.offset;
}

// The latest start along the last children under `node` (itself included), where later text
// would have gone. Copies of formatting elements carry the place of their original, so only
// what they hold counts.
size_t lastStart(const GumboNode* node) {
  constexpr unsigned kCopy =
      GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT | GUMBO_INSERTION_ADOPTION_AGENCY_CLONED;
  size_t latest = 0;
  for (;;) {
    if (!(node->parse_flags & kCopy)) latest = std::max(latest, startOf(node));
    const bool element = node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
    if (!element || node->v.element.children.length == 0) return latest;
    const GumboVector& children = node->v.element.children;
    node = static_cast<const GumboNode*>(children.data[children.length - 1]);
  }
}

// Whether an element starting at `offset` comes after the node before it. Tree building puts
// what a table cannot hold before the table (foster parenting), so the nodes before a table may
// come from its piece's later text (gumbo does not mark them).
bool followsLaterText(const GumboNode* node, size_t offset) {
  const size_t index = node->index_within_parent;
  return index > 0 && lastStart(static_cast<const GumboNode*>(
                          node->parent->v.element.children.data[index - 1])) >= offset;
}

// The last start of the nodes fostered out of `table`: they stand right before it and come
// after its start tag in the text. 0 when there are none.
size_t fosteredBefore(const GumboNode* table) {
  const GumboVector& siblings = table->parent->v.element.children;
  const size_t start = table->v.element.start_pos.offset;
  size_t last = 0;
  for (size_t i = table->index_within_parent; i-- > 0;) {
    const size_t before = lastStart(static_cast<const GumboNode*>(siblings.data[i]));
    if (before <= start) break;
    last = std::max(last, before);
  }
  return last;
}

class CutSearch {
 public:
  CutSearch(std::string_view text, size_t least, const TablesSettled& tablesSettled)
      : text_(text), least_(least), tablesSettled_(tablesSettled) {}

  PieceCuts run(const GumboOutput& output);

 private:
  struct Frame {
    const GumboNode* node;
    unsigned nextChild;
    bool holdsCuts;  // the element and its ancestors up to the body are all containers
    bool inTable;    // a table is among them
    // The last start of what was fostered out of a table among them: a cut inside comes after
    // it, or the piece read up to the cut would hold text that follows the cut.
    size_t fosteredUpTo;
  };
  void visit(const GumboNode* node, const Frame& parent);
  // Where an element's start tag begins in the text.
  size_t offsetOf(const GumboNode* element) const {
    return static_cast<size_t>(element->v.element.original_tag.data - text_.data());
  }
  void unsettle(size_t offset) { cuts_.unsettledFrom = std::min(cuts_.unsettledFrom, offset); }
  void findLastUnsettled();

  std::string_view text_;
  size_t least_;
  const TablesSettled& tablesSettled_;
  const std::array<bool, GUMBO_TAG_LAST + 1> containers_ = tagSet(kContainers);
  const std::array<bool, GUMBO_TAG_LAST + 1> remembered_ = tagSet(kRememberedWhenClosed);
  std::vector<Frame> stack_;
  struct Candidate {
    const GumboNode* element;
    bool inTable;
  };
  std::vector<Candidate> candidates_;  // in the order of their start tags
  PieceCuts cuts_;
};

void CutSearch::visit(const GumboNode* node, const Frame& parent) {
  // What the walk met before this node but comes after it in the text stands before a table
  // that held it (see followsLaterText): no cut in it. Copies that tree building made of
  // formatting elements, and nodes it moved, carry the place of their original instead.
  if (!(node->parse_flags & kMovedOrCloned)) {
    const size_t start = startOf(node);
    while (!candidates_.empty() && offsetOf(candidates_.back().element) > start)
      candidates_.pop_back();
  }
  if (node->type != GUMBO_NODE_ELEMENT) return;
  const GumboElement& element = node->v.element;
  const unsigned flags = node->parse_flags;
  if (flags & kMovedOrCloned) unsettle(element.start_pos.offset);
  if ((flags & GUMBO_INSERTION_IMPLICIT_END_TAG) && remembered_[element.tag]) {
    unsettle(element.end_pos.offset);
    if (element.tag == GUMBO_TAG_FORM)
      cuts_.formLeftFrom = std::min<size_t>(cuts_.formLeftFrom, element.end_pos.offset);
  }
  const bool html = element.tag_namespace == GUMBO_NAMESPACE_HTML;
  const bool fromItsTag = html && !(flags & kNotFromItsStartTag) && element.original_tag.data;
  // A table body that tree building put in for a row: its start tag opens it again.
  const bool impliedBody = html && element.tag == GUMBO_TAG_TBODY &&
                           !(flags & ~(kImpliedByTree | GUMBO_INSERTION_IMPLICIT_END_TAG));
  bool inOrder = false;
  if (parent.holdsCuts && (fromItsTag || impliedBody)) {
    const size_t offset = fromItsTag ? offsetOf(node) : element.start_pos.offset;
    inOrder = !followsLaterText(node, offset);
    if (inOrder && fromItsTag && offset >= least_ && offset > parent.fosteredUpTo)
      candidates_.push_back(Candidate{node, parent.inTable});
  }
  const bool table = element.tag == GUMBO_TAG_TABLE;
  stack_.push_back(
      Frame{node, 0, inOrder && containers_[element.tag], parent.inTable || table,
            table ? std::max(parent.fosteredUpTo, fosteredBefore(node)) : parent.fosteredUpTo});
}

PieceCuts CutSearch::run(const GumboOutput& output) {
  const GumboNode* body = bodyOf(output);
  if (!body) return cuts_;
  stack_.push_back(Frame{body, 0, true, false, 0});
  while (!stack_.empty()) {
    Frame& frame = stack_.back();
    const GumboVector& children = frame.node->v.element.children;
    if (frame.nextChild >= children.length) {
      stack_.pop_back();
      continue;
    }
    const Frame parent = frame;  // `frame` may move when a child is pushed
    ++frame.nextChild;
    visit(static_cast<const GumboNode*>(children.data[parent.nextChild]), parent);
  }
  // Each container is tried once, and only a few of them: the cut is then left to a later
  // piece, or the rest goes at once.
  constexpr int kMostContainersTried = 16;
  const GumboNode* refused = nullptr;
  int tried = 0;
  for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it) {
    const GumboNode* element = it->element;
    const size_t offset = offsetOf(element);
    if (offset >= cuts_.unsettledFrom || element->parent == refused) continue;
    const std::vector<GumboTag> containers = containersDownTo(element->parent);
    std::string opening = openingOf(containers, output);
    if (!(containers.empty() || opens(opening, containers)) ||
        (it->inTable && !tablesSettled_(offset, containers))) {
      refused = element->parent;
      if (++tried == kMostContainersTried) break;
      continue;
    }
    cuts_.last = PieceCut{element, offset, std::move(opening), containers};
    break;
  }
  if (!cuts_.last.element) findLastUnsettled();
  return cuts_;
}

// A table's cells leave markers in the list of active formatting elements, and a form left
// open is not seen in the tree: neither can be made again from what the tree shows.
void CutSearch::findLastUnsettled() {
  for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it) {
    const size_t offset = offsetOf(it->element);
    if (it->inTable || offset >= cuts_.formLeftFrom || offset < cuts_.unsettledFrom) continue;
    cuts_.lastUnsettled = PieceCut{it->element, offset, {}, containersDownTo(it->element->parent)};
    return;
  }
}

}  // namespace

// A quirks mode document has no doctype. Formatting elements are left active as a paragraph's
// end tag leaves them: the paragraph is the body's first child.
std::string openingFor(const std::vector<GumboTag>& containers, bool quirks,
                       std::string_view active) {
  std::string opening = quirks ? "<body>" : "<!DOCTYPE html><body>";
  if (!active.empty()) {
    opening += "<p>";
    opening += active;
    opening += "</p>";
  }
  for (const GumboTag tag : containers) {
    opening += '<';
    opening += gumbo_normalized_tagname(tag);
    opening += '>';
  }
  return opening;
}

bool isContainerOutsideTables(GumboTag tag) {
  static const std::array<bool, GUMBO_TAG_LAST + 1> containers = tagSet(kContainers);
  switch (tag) {
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_CAPTION:
      return false;
    default:
      return containers[tag];
  }
}

PieceCuts findLastCut(const GumboOutput& output, std::string_view text, size_t least,
                      const TablesSettled& tablesSettled) {
  return CutSearch(text, least, tablesSettled).run(output);
}

}  // namespace corvane::html5

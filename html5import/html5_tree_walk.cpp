// The walk over gumbo's tree: elements give styles and line structure, text nodes give runs,
// white space collapsed as CSS does outside preserved white space.
#include "html5import/html5_tree_walk.h"

#include <cstring>
#include <string_view>

namespace corvane::html5 {
namespace {

bool isCollapsible(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Collapsed white space: every stretch of it is one space, kept between two pieces of text on a
// line. Words parted by single plain spaces show as they are, so each such stretch goes to the
// line in one piece.
void walkCollapsedText(std::string_view all, const ElementStyle& style, ParagraphBuilder& builder) {
  size_t i = 0;
  while (i < all.size()) {
    if (isCollapsible(all[i])) {
      builder.space(style);
      while (i < all.size() && isCollapsible(all[i])) ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < all.size() &&
           (!isCollapsible(all[end]) ||
            (all[end] == ' ' && end + 1 < all.size() && !isCollapsible(all[end + 1]))))
      ++end;
    builder.text(all.substr(i, end - i), style);
    i = end;
  }
}

void walkText(const char* text, const ElementStyle& style, ParagraphBuilder& builder) {
  const std::string_view all(text, std::strlen(text));
  if (style.whiteSpace == WhiteSpace::kPreserve) {
    for (size_t from = 0;;) {
      const size_t lineEnd = all.find('\n', from);
      builder.text(all.substr(from, lineEnd - from), style);
      if (lineEnd == std::string_view::npos) return;
      builder.lineBreak(style);
      from = lineEnd + 1;
    }
  }
  if (style.whiteSpace == WhiteSpace::kCollapse) {
    walkCollapsedText(all, style, builder);
    return;
  }
  size_t from = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (!isCollapsible(all[i])) continue;
    builder.text(all.substr(from, i - from), style);
    from = i + 1;
    if (all[i] == '\n' && style.whiteSpace == WhiteSpace::kPreserveLines)
      builder.lineBreak(style);  // the spaces before it go with it
    else
      builder.space(style);
  }
  builder.text(all.substr(from), style);
}

ElementStyle rootStyleOf(const std::string& defaultFace) {
  ElementStyle rootStyle;
  rootStyle.format.fontName = defaultFace;
  rootStyle.format.size = 12;
  return rootStyle;
}

// The first element child of `node` from child `from` on, or with a tag, the first element
// child of that tag.
const GumboNode* firstElementChild(const GumboNode* node, GumboTag tag, unsigned from = 0) {
  const GumboVector& children = node->v.element.children;
  for (unsigned i = from; i < children.length; ++i) {
    const auto* child = static_cast<const GumboNode*>(children.data[i]);
    if (child->type == GUMBO_NODE_ELEMENT && (tag == GUMBO_TAG_LAST || child->v.element.tag == tag))
      return child;
  }
  return nullptr;
}

}  // namespace

TreeWalk::TreeWalk(const std::string& defaultFace, const BatchSink* sink, size_t batchSize)
    : rootStyle_(rootStyleOf(defaultFace)), builder_(rootStyle_.format, sink, batchSize) {}

void TreeWalk::walk(const GumboNode* root, const GumboNode* stop) {
  stop_ = stop;
  if (!root || root->type != GUMBO_NODE_ELEMENT) return;
  if (enter(root, rootStyle_)) run();
}

// The first child of each copy is the copy of the next open element (in the body, after the
// children the opening made to leave formatting active); the innermost copy holds the piece's
// own content from there on. The html element's copy holds the head before the body.
void TreeWalk::resume(const GumboNode* root, const GumboNode* stop, unsigned openingAtBody) {
  stop_ = stop;
  const GumboNode* node = root;
  for (size_t level = 0; level < stack_.size(); ++level) {
    Frame& frame = stack_[level];
    frame.node = node;
    const unsigned skipped = level == 1 ? openingAtBody : 0;
    frame.nextChild = skipped;
    const bool innermost = level + 1 == stack_.size();
    if (innermost && !stoppedInHidden_) break;
    const GumboNode* copy =
        firstElementChild(node, level == 0 ? GUMBO_TAG_BODY : GUMBO_TAG_LAST, skipped);
    if (!copy) {  // not the copies of the open elements: none of them reads more
      for (size_t rest = level; rest < stack_.size(); ++rest)
        stack_[rest] = Frame{node, node->v.element.children.length, stack_[rest].style};
      break;
    }
    frame.nextChild = static_cast<unsigned>(copy->index_within_parent) + 1;
    if (innermost && holdsStop(copy)) return;  // this piece ends inside the hidden element too
    node = copy;
  }
  stoppedInHidden_ = false;
  run();
}

bool TreeWalk::holdsStop(const GumboNode* node) const {
  for (const GumboNode* up = stop_; up; up = up->parent)
    if (up == node) return true;
  return false;
}

bool TreeWalk::enter(const GumboNode* node, const ElementStyle& parent) {
  ElementStyle style = styleOf(node->v.element, parent);
  if (style.hidden) {
    if (stop_ && holdsStop(node)) {
      stoppedInHidden_ = true;
      return false;
    }
    return true;
  }
  if (style.lineBreak) {
    builder_.lineBreak(style);
    return true;
  }
  if (style.block) builder_.blockBoundary();
  if (style.listItem) builder_.startListItem();
  if (style.cell && builder_.lineOpen()) builder_.text("\t", style);
  stack_.push_back(Frame{node, 0, std::move(style)});
  return true;
}

void TreeWalk::run() {
  while (!stack_.empty()) {
    Frame& frame = stack_.back();
    const GumboVector& children = frame.node->v.element.children;
    if (frame.nextChild >= children.length) {
      if (frame.style.listItem) builder_.endListItem(frame.style);
      if (frame.style.block) builder_.blockBoundary();
      stack_.pop_back();
      continue;
    }
    const auto* child = static_cast<const GumboNode*>(children.data[frame.nextChild]);
    if (child == stop_) return;  // the open elements stay on the stack for the next piece
    ++frame.nextChild;
    switch (child->type) {
      case GUMBO_NODE_ELEMENT:
        // may move the stack: `frame` is not used after it
        if (!enter(child, frame.style)) return;
        break;
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA:
        walkText(child->v.text.text, frame.style, builder_);
        break;
      default:
        break;  // comments; template contents are not shown
    }
  }
}

}  // namespace corvane::html5

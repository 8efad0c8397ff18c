// The walk over gumbo's tree: elements give styles and line structure, text nodes give runs,
// white space collapsed as CSS does outside preserved white space.
#include "html5import/html5_tree_walk.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "html5import/element_style.h"

namespace corvane::html5 {
namespace {

bool isCollapsible(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Lines into paragraphs as a browser lays them out: a block starts and ends a line, a line
// break ends one (a line that holds only the break still shows), and an empty line left at the
// end of a block shows nothing. A collapsible space waits until more text follows on its line.
class ParagraphBuilder {
 public:
  explicit ParagraphBuilder(const Html5Format& rootFormat, const BatchSink* sink = nullptr,
                            size_t batchSize = 0)
      : sink_(sink), batchSize_(std::max<size_t>(batchSize, 1)) {
    document_.paragraphs.front().endFormat = rootFormat;
  }

  void text(std::string_view text, const ElementStyle& style) {
    if (text.empty()) return;
    Html5Paragraph& paragraph = open(style);
    if (pendingSpace_) {
      appendRun(paragraph, pendingSpaceFormat_, " ");
      pendingSpace_ = false;
    }
    appendRun(paragraph, style.format, text);
    if (sink_ && paragraph.runs.size() > 1 &&
        document_.paragraphs.size() + paragraph.runs.size() > batchSize_)
      cut();
  }
  // A collapsible space: kept only between two pieces of text on one line.
  void space(const ElementStyle& style) {
    if (!open_ || pendingSpace_) return;
    pendingSpace_ = true;
    pendingSpaceFormat_ = style.format;
  }
  void lineBreak(const ElementStyle& style) {
    open(style).endFormat = style.format;
    close();
  }
  void blockBoundary() {
    if (!open_) return;
    Html5Paragraph& paragraph = document_.paragraphs.back();
    if (!paragraph.runs.empty()) paragraph.endFormat = paragraph.runs.back().format;
    close();
  }
  void startListItem() { pendingBullet_ = true; }
  // An item that opened no line still shows its bullet, on an empty line.
  void endListItem(const ElementStyle& style) {
    if (pendingBullet_) lineBreak(style);
    pendingBullet_ = false;
  }
  bool lineOpen() const { return open_; }
  Html5Document take() { return std::move(document_); }

 private:
  Html5Paragraph& open(const ElementStyle& style) {
    if (!open_) {
      if (started_ && sink_ && document_.paragraphs.size() >= batchSize_) {
        (*sink_)(document_, true);  // every paragraph held is complete
        document_.paragraphs.clear();
      }
      if (started_) document_.paragraphs.emplace_back();
      started_ = true;
      open_ = true;
      Html5Paragraph& paragraph = document_.paragraphs.back();
      paragraph.alignment = style.alignment;
      paragraph.bullet = pendingBullet_;
      paragraph.endFormat = style.format;
      pendingBullet_ = false;
    }
    return document_.paragraphs.back();
  }
  void close() {
    open_ = false;
    pendingSpace_ = false;
  }
  // Hands over everything held but the open paragraph's last run, which later text may join and
  // whose format a block's end gives the line end. The open paragraph goes on in the next batch.
  void cut() {
    Html5Paragraph& last = document_.paragraphs.back();
    Html5Paragraph rest{last.alignment, last.bullet, {}, last.endFormat};
    rest.runs.push_back(std::move(last.runs.back()));
    last.runs.pop_back();
    (*sink_)(document_, false);
    document_.paragraphs.clear();
    document_.paragraphs.push_back(std::move(rest));
  }

  const BatchSink* sink_;
  size_t batchSize_;
  Html5Document document_;
  bool started_ = false;  // the first paragraph has been opened
  bool open_ = false;     // a line is open: text goes on it
  bool pendingSpace_ = false;
  Html5Format pendingSpaceFormat_;
  bool pendingBullet_ = false;
};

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

// One element on the walk's stack: the next child to visit and the style its content takes.
struct Frame {
  const GumboNode* node;
  unsigned nextChild;
  ElementStyle style;
};

}  // namespace

namespace {

void walkInto(const GumboNode* root, const ElementStyle& rootStyle, ParagraphBuilder& builder) {
  if (!root || root->type != GUMBO_NODE_ELEMENT) return;

  std::vector<Frame> stack;
  const auto enter = [&](const GumboNode* node, const ElementStyle& parent) {
    ElementStyle style = styleOf(node->v.element, parent);
    if (style.hidden) return;
    if (style.lineBreak) {
      builder.lineBreak(style);
      return;
    }
    if (style.block) builder.blockBoundary();
    if (style.listItem) builder.startListItem();
    if (style.cell && builder.lineOpen()) builder.text("\t", style);
    stack.push_back(Frame{node, 0, std::move(style)});
  };
  enter(root, rootStyle);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const GumboVector& children = frame.node->v.element.children;
    if (frame.nextChild >= children.length) {
      if (frame.style.listItem) builder.endListItem(frame.style);
      if (frame.style.block) builder.blockBoundary();
      stack.pop_back();
      continue;
    }
    const auto* child = static_cast<const GumboNode*>(children.data[frame.nextChild++]);
    switch (child->type) {
      case GUMBO_NODE_ELEMENT:
        enter(child, frame.style);  // may move the stack: `frame` is not used after it
        break;
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA:
        walkText(child->v.text.text, frame.style, builder);
        break;
      default:
        break;  // comments; template contents are not shown
    }
  }
}

ElementStyle rootStyleOf(const std::string& defaultFace) {
  ElementStyle rootStyle;
  rootStyle.format.fontName = defaultFace;
  rootStyle.format.size = 12;
  return rootStyle;
}

}  // namespace

Html5Document walkTree(const GumboNode* root, const std::string& defaultFace) {
  const ElementStyle rootStyle = rootStyleOf(defaultFace);
  ParagraphBuilder builder(rootStyle.format);
  walkInto(root, rootStyle, builder);
  return builder.take();
}

Html5Document walkTree(const GumboNode* root, const std::string& defaultFace, const BatchSink& sink,
                       size_t batchSize) {
  const ElementStyle rootStyle = rootStyleOf(defaultFace);
  ParagraphBuilder builder(rootStyle.format, &sink, batchSize);
  walkInto(root, rootStyle, builder);
  return builder.take();
}

}  // namespace corvane::html5

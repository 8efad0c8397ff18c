#pragma once

#include <gumbo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/html5_document.h"
#include "html5import/element_style.h"
#include "html5import/paragraph_builder.h"

namespace corvane::html5 {

// The document a browser shows for a parsed tree, read without recursion (an explicit stack of
// open elements), so that no depth of tree can exhaust the call stack.
//
// The tree may come in pieces (see html5_pieces.h): `walk` reads the first piece's tree up to an
// element, leaving the elements around it open; each later piece's tree starts with copies of
// those elements (same tags, one inside the other, the first holding the rest of the piece), and
// `resume` goes on inside them with the styles the originals gave.
class TreeWalk {
 public:
  // Hands the paragraphs to `sink`, when given, whenever about `batchSize` paragraphs and runs
  // are held; `finish` returns the rest.
  explicit TreeWalk(const std::string& defaultFace, const BatchSink* sink = nullptr,
                    size_t batchSize = 0);

  // Reads the tree under `root` (the html element), all of it, or, with `stop`, up to that
  // element, which is not read.
  void walk(const GumboNode* root, const GumboNode* stop = nullptr);
  // Reads the next piece's tree (`root` its html element): see above. The body's first
  // `openingAtBody` children came with the opening for other ends than the copies (they leave
  // formatting elements active) and are not read.
  void resume(const GumboNode* root, const GumboNode* stop = nullptr, unsigned openingAtBody = 0);
  // The paragraphs not yet handed to the sink; the last one ends the document.
  Html5Document finish() { return builder_.take(); }

 private:
  // One element on the walk's stack: the next child to visit and the style its content takes.
  struct Frame {
    const GumboNode* node;
    unsigned nextChild;
    ElementStyle style;
  };

  void run();
  // Enters an element; false when that ends the walk here (it holds `stop_` and is hidden).
  bool enter(const GumboNode* node, const ElementStyle& parent);
  bool holdsStop(const GumboNode* node) const;

  ElementStyle rootStyle_;
  ParagraphBuilder builder_;
  std::vector<Frame> stack_;
  const GumboNode* stop_ = nullptr;
  // The walk stopped inside a hidden element, the child of the innermost open one: its copy in
  // the next piece is skipped.
  bool stoppedInHidden_ = false;
};

}  // namespace corvane::html5

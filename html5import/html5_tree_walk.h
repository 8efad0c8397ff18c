#pragma once

#include <gumbo.h>

#include <cstddef>
#include <functional>
#include <string>

#include "core/html5_document.h"

namespace corvane::html5 {

// The document a browser shows for a parsed tree, read without recursion (an explicit stack of
// open elements), so that no depth of tree can exhaust the call stack.
Html5Document walkTree(const GumboNode* root, const std::string& defaultFace);

// Receives the walk's paragraphs a batch at a time (see Html5BatchWriter::write).
using BatchSink = std::function<void(const Html5Document& batch, bool lineEndAfterLast)>;

// The same walk, handing the paragraphs to `sink` whenever about `batchSize` paragraphs and
// runs are held; returns the rest, whose last paragraph ends the document.
Html5Document walkTree(const GumboNode* root, const std::string& defaultFace, const BatchSink& sink,
                       size_t batchSize);

}  // namespace corvane::html5

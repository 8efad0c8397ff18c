#pragma once

#include <gumbo.h>

#include <string>

#include "core/html5_document.h"

namespace corvane::html5 {

// The document a browser shows for a parsed tree, read without recursion (an explicit stack of
// open elements), so that no depth of tree can exhaust the call stack.
Html5Document walkTree(const GumboNode* root, const std::string& defaultFace);

}  // namespace corvane::html5

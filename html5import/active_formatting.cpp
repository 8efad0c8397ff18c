// The state at the end of a text, read from where a letter after it stands.
#include "html5import/active_formatting.h"

#include <string_view>

namespace corvane::html5 {
namespace {

// The last child of an element, or null when it has none. It reads the element side of the node's
// union, so the caller must pass an element.
const GumboNode* lastChild(const GumboNode* node) {
  const GumboVector& children = node->v.element.children;
  return children.length ? static_cast<const GumboNode*>(children.data[children.length - 1])
                         : nullptr;
}

bool isElement(const GumboNode* node) {
  return node && node->type == GUMBO_NODE_ELEMENT;
}

bool isCopy(const GumboNode* node) {
  return isElement(node) && (node->parse_flags & GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT);
}

}  // namespace

std::optional<ProbedEnd> readProbedEnd(const GumboOutput& output, size_t letterAt,
                                       bool (*isContainer)(GumboTag)) {
  const GumboNode* node = lastChild(output.root);
  if (!isElement(node) || node->v.element.tag != GUMBO_TAG_BODY) return std::nullopt;
  ProbedEnd end;
  // Goes down along last children until a copy, a text or a childless element ends the walk. An
  // element outside the HTML namespace, or one isContainer refuses, ends the reading with nothing.
  for (const GumboNode* child = lastChild(node); isElement(child) && !isCopy(child);
       child = lastChild(node)) {
    if (child->v.element.tag_namespace != GUMBO_NAMESPACE_HTML ||
        !isContainer(child->v.element.tag))
      return std::nullopt;
    end.containers.push_back(child->v.element.tag);
    node = child;
  }
  for (const GumboNode* child = lastChild(node); isCopy(child); child = lastChild(node)) {
    // Copies made for the letter hold nothing else; copies open before it are no active ones.
    if (child->v.element.children.length != 1) return std::nullopt;
    // The tag as written in the source. Its bytes are appended to a string, so end.active does not
    // depend on the source buffer.
    const GumboStringPiece& tag = child->v.element.original_tag;
    if (!tag.data || tag.length < 2 || tag.data[0] != '<') return std::nullopt;
    if (!end.first) end.first = child;
    end.active.append(tag.data, tag.length);
    node = child;
  }
  const GumboNode* letter = lastChild(node);
  if (!letter || letter->type != GUMBO_NODE_TEXT ||
      !std::string_view(letter->v.text.text).ends_with(kProbeLetter))
    return std::nullopt;
  // In "<p>abx" the letter is at offset 5, but its text node starts at 3 and holds three bytes, so
  // the letter is not alone.
  end.alone = letter->v.text.start_pos.offset == letterAt &&
              std::string_view(letter->v.text.text).size() == 1;
  if (!end.first) end.first = letter;
  return end;
}

}  // namespace corvane::html5

// The standards import: gumbo's tree walked into paragraphs and runs, then written to the box.
#include "html5import/html5_import.h"

#include <gumbo.h>

#include <optional>

#include "core/html5_box_writer.h"
#include "html5import/html5_tree_walk.h"
#include "html5import/nesting_limit.h"
#include "html5import/parse_arena.h"

namespace corvane {

Html5Document parseHtml5Document(std::string_view html, const std::string& defaultFace) {
  const std::optional<std::string> limited = html5::limitNesting(html);
  const std::string_view input = limited ? std::string_view(*limited) : html;
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // the import reports no parse error; recording them costs time
  // The tree lives in the arena and goes with it, without a walk over its nodes.
  html5::ParseArena arena;
  arena.serve(options);
  const GumboOutput* output = gumbo_parse_with_options(&options, input.data(), input.size());
  return html5::walkTree(output->root, defaultFace);
}

void SetHTML5Code(RichTextBox& box, std::string_view html) {
  writeHtml5Document(box, parseHtml5Document(html, box.Font().name));
}

}  // namespace corvane

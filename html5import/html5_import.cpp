// The standards import: gumbo's tree walked into paragraphs and runs, then written to the box.
#include "html5import/html5_import.h"

#include <gumbo.h>

#include <csetjmp>
#include <optional>

#include "core/html5_box_writer.h"
#include "html5import/html5_tree_walk.h"
#include "html5import/nesting_limit.h"
#include "html5import/parse_arena.h"

namespace corvane {
namespace {

// The parser's memory for a tree of ordinary HTML stays within a few tens of bytes per byte of
// input. Formatting elements that are popped by the end tag of an element around them stay
// active, and tree building clones every one of them again at the next text: a hundred bytes of
// markup re-opened over and over take gigabytes. A parse past this bound is abandoned.
constexpr size_t kBudgetPerInputByte = 256;
constexpr size_t kBudgetSlack = size_t{64} << 20;

// gumbo's tree of `input` in `arena`, or nullptr when it would need more than `budget` bytes.
const GumboOutput* parseWithin(std::string_view input, size_t budget, html5::ParseArena& arena) {
  std::jmp_buf escape;
  if (setjmp(escape) != 0) return nullptr;  // the arena frees what the parser held
  arena.setBudget(budget, &escape);
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // the import reports no parse error; recording them costs time
  arena.serve(options);
  const GumboOutput* output = gumbo_parse_with_options(&options, input.data(), input.size());
  arena.setBudget(0, nullptr);
  return output;
}

// `walk` over gumbo's tree of `html`; the tree lives in an arena and goes with it, without a
// walk over its nodes.
template <typename Walk>
Html5Document walkParsed(std::string_view html, Walk walk) {
  {
    const std::optional<std::string> limited = html5::limitNesting(html);
    const std::string_view input = limited ? std::string_view(*limited) : html;
    html5::ParseArena arena;
    if (const GumboOutput* output =
            parseWithin(input, kBudgetPerInputByte * input.size() + kBudgetSlack, arena))
      return walk(output->root);
  }
  // Over the bound: the formatting elements go (their text stays), so that nothing is cloned.
  const std::optional<std::string> limited = html5::limitNesting(html, html5::kMostNesting, 0);
  const std::string_view input = limited ? std::string_view(*limited) : html;
  html5::ParseArena arena;
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  arena.serve(options);
  const GumboOutput* output = gumbo_parse_with_options(&options, input.data(), input.size());
  return walk(output->root);
}

}  // namespace

Html5Document parseHtml5Document(std::string_view html, const std::string& defaultFace) {
  return walkParsed(html,
                    [&](const GumboNode* root) { return html5::walkTree(root, defaultFace); });
}

void setHtml5CodeInBatches(RichTextBox& box, std::string_view html, size_t batchSize) {
  const std::string face = box.Font().name;
  Html5BatchWriter writer(box);
  const html5::BatchSink sink = [&writer](const Html5Document& batch, bool lineEndAfterLast) {
    writer.write(batch, lineEndAfterLast);
  };
  writer.finish(walkParsed(
      html, [&](const GumboNode* root) { return html5::walkTree(root, face, sink, batchSize); }));
}

void SetHTML5Code(RichTextBox& box, std::string_view html) {
  setHtml5CodeInBatches(box, html, kHtml5ImportBatch);
}

}  // namespace corvane

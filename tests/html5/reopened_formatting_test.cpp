// Formatting elements popped by the end tag of an element around them stay active, and tree
// building clones all of them again at the next text: the import keeps its memory bounded all
// the same, and keeps the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <string>

#include "html5import/html5_import.h"
#include "html5import/nesting_limit.h"
#include "html5import/parse_arena.h"
#include "platform/headless/headless_rich_text_box.h"

namespace corvane {
namespace {

TEST(Html5ReopenedFormatting, CloningOverAndOverKeepsTheTextInBoundedMemory) {
  // 250 distinct bold elements, then each "x" in a block of its own re-opens all of them: the
  // parser alone would take some 6 GB for these 0.7 MB.
  std::string html = "<div>";
  for (int i = 0; i < 250; ++i) html += "<b id=" + std::to_string(i) + ">";
  html += "</div>";
  constexpr size_t kBlocks = 60'000;
  for (size_t i = 0; i < kBlocks; ++i) html += "<div>x</div>";
  headless::HeadlessRichTextBox box;
  SetHTML5Code(box, html);
  const std::string text = box.Text();
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), 'x')), kBlocks);
}

TEST(Html5ReopenedFormatting, OrdinaryFormattingIsKept) {
  headless::HeadlessRichTextBox box;
  SetHTML5Code(box, "<div><b><i>a</i></b></div><div>b</div>");
  box.setSelStart(0);
  box.setSelLength(1);
  EXPECT_EQ(box.SelBold(), Variant::boolean(true));
  EXPECT_EQ(box.SelItalic(), Variant::boolean(true));
}

TEST(Html5ReopenedFormatting, NoFormattingBoundDropsEveryFormattingStartTag) {
  EXPECT_EQ(html5::limitNesting("<b>x</b> <p><I class=a>y</i><div>z", html5::kMostNesting, 0),
            std::optional<std::string>("x</b> <p>y</i><div>z"));
  EXPECT_EQ(html5::limitNesting("<b>1<i>2<u>3", html5::kMostNesting, 2),
            std::optional<std::string>("<b>1<i>23"));
}

TEST(ParseArenaBudget, AnAllocationPastTheBudgetJumpsOut) {
  html5::ParseArena arena;
  std::jmp_buf escape;
  size_t held = 0;
  if (setjmp(escape) == 0) {
    arena.setBudget(1 << 20, &escape);
    for (int i = 0; i < 1'000'000; ++i) arena.allocate(100);
    FAIL() << "no jump";
  } else {
    held = arena.heldBytes();
  }
  EXPECT_LE(held, size_t{1} << 20);
  EXPECT_GT(held, size_t{1} << 19);
  arena.setBudget(0, nullptr);
  EXPECT_NE(arena.allocate(4 << 20), nullptr);  // no bound any more
}

}  // namespace
}  // namespace corvane

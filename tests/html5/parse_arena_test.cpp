// The parser's arena: distinct, aligned, writable blocks of every size, freed blocks handed out
// again, large blocks given back, and memory linear in the input for parses of hostile HTML.
#include "html5import/parse_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/html5/repeated_text.h"

namespace corvane::html5 {
namespace {

// Sizes on both sides of the bound between chunk blocks and blocks of their own.
constexpr size_t kSizes[] = {0,   1,    7,    8,    9,    16,   100,   128,
                             136, 1000, 1015, 1016, 1017, 4096, 100000};

TEST(ParseArena, BlocksOfEverySizeAreDistinctAlignedAndKeepWhatIsWritten) {
  for (const bool reuse : {false, true}) {
    SCOPED_TRACE(reuse);
    ParseArena arena(reuse);
    struct Block {
      unsigned char* data;
      size_t size;
      unsigned char fill;
    };
    std::vector<Block> blocks;
    for (int round = 0; round < 20; ++round) {
      for (const size_t size : kSizes) {
        auto* data = static_cast<unsigned char*>(arena.allocate(size));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 8, 0u) << size;
        const auto fill = static_cast<unsigned char>(blocks.size() * 37 + 1);
        std::memset(data, fill, size);
        blocks.push_back(Block{data, size, fill});
      }
    }
    // A block that overlapped another would have lost its bytes to the later one.
    for (const Block& block : blocks)
      for (size_t i = 0; i < block.size; ++i) ASSERT_EQ(block.data[i], block.fill) << block.size;
    for (size_t i = 0; i < blocks.size(); i += 2) arena.release(blocks[i].data);
    // Blocks handed out again take none of the space of the ones still held.
    for (const size_t size : kSizes) std::memset(arena.allocate(size), 0xEE, size);
    for (size_t i = 1; i < blocks.size(); i += 2)
      for (size_t k = 0; k < blocks[i].size; ++k) ASSERT_EQ(blocks[i].data[k], blocks[i].fill);
    arena.release(nullptr);
  }
}

TEST(ParseArena, ReleasedBlocksAreHandedOutAgain) {
  ParseArena arena(true);
  void* first = arena.allocate(40);
  arena.release(first);
  EXPECT_EQ(arena.allocate(33), first);  // the same size class
  const size_t held = arena.heldBytes();
  // A parser's buffers come and go by the million: memory stays that of the few alive at once.
  for (int i = 0; i < 1'000'000; ++i) {
    void* a = arena.allocate(static_cast<size_t>(i % 900));
    void* b = arena.allocate(static_cast<size_t>(i % 50));
    arena.release(a);
    arena.release(b);
  }
  EXPECT_LE(arena.heldBytes(), held + (64 << 10));
}

TEST(ParseArena, LargeBlocksGoBackWhenReleased) {
  ParseArena arena;
  const size_t before = arena.heldBytes();
  std::vector<void*> large;
  for (int i = 0; i < 10; ++i) large.push_back(arena.allocate(1 << 20));
  EXPECT_GE(arena.heldBytes(), before + (10u << 20));
  // Released in an order that unlinks the first, a middle and the last of the list.
  for (const size_t i : {0, 5, 9, 1, 2, 3, 4, 6, 7, 8}) arena.release(large[i]);
  EXPECT_EQ(arena.heldBytes(), before);
}

// Under AddressSanitizer a read after release, or past a block into the next one's header, is
// reported as for the C library's blocks.
TEST(ParseArenaDeathTest, UseAfterReleaseAndOverrunsAreReportedUnderAsan) {
  if (ParseArena::reusesFreedBlocks()) GTEST_SKIP() << "only under AddressSanitizer";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto readAfterRelease = [] {
    ParseArena arena;
    auto* block = static_cast<volatile char*>(arena.allocate(24));
    arena.release(const_cast<char*>(block));
    return block[0];
  };
  EXPECT_DEATH(readAfterRelease(), "use-after-poison");
  const auto readPastTheEnd = [] {
    ParseArena arena;
    auto* block = static_cast<volatile char*>(arena.allocate(24));
    arena.allocate(24);
    return block[24 + 4];
  };
  EXPECT_DEATH(readPastTheEnd(), "use-after-poison");
}

TEST(ParseArenaDeathTest, ABlockReleasedTwiceStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool reuse : {false, true}) {
    const auto releaseTwice = [reuse] {
      ParseArena arena(reuse);
      void* block = arena.allocate(40);
      arena.release(block);
      arena.release(block);
    };
    EXPECT_DEATH(releaseTwice(), "released twice");
  }
}

// The arena's memory after parsing `html`.
size_t parseHeldBytes(const std::string& html) {
  ParseArena arena;
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  arena.serve(options);
  const GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
  EXPECT_NE(output->root, nullptr);
  return arena.heldBytes();
}

using html5test::repeated;

TEST(ParseArena, ParsesHoldMemoryLinearInTheirInput) {
  // Pieces whose parses make many short-lived buffers: attribute values, tag names, text nodes,
  // misnested formatting the parser clones, a long text, comments and character references.
  const std::string_view pieces[] = {
      "<span style=\"font:bold 9.75pt 'Times New Roman';color:#302010\">caf&eacute; </span>",
      "<b><i><u>x</b></i></u>",
      "<p>text that goes on and on and on",
      "<div title='a long attribute value that grows its buffer more than once'>x</div>",
      "<!-- a comment -->&amp;&#233;&#x41;",
      "<table><td>cell<td>x</table>",
      "plain words of text ",
  };
  for (const std::string_view piece : pieces) {
    SCOPED_TRACE(std::string(piece));
    const size_t small = parseHeldBytes(repeated(piece, 2000));
    const size_t large = parseHeldBytes(repeated(piece, 8000));
    // Four times the input: about four times the memory, the first chunk's slack aside.
    EXPECT_LE(large, 5 * small) << small << " " << large;
    EXPECT_LE(large, 64 * piece.size() * 8000) << "bytes per input byte";
  }
}

}  // namespace
}  // namespace corvane::html5

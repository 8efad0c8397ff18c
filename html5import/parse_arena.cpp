// Chunks, size classes and free lists for the parser's blocks.
#include "html5import/parse_arena.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_ARENA_ASAN 1
#endif
#endif

#ifdef CORVANE_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace corvane::html5 {
namespace {

#ifdef CORVANE_ARENA_ASAN
constexpr bool kReuse = false;  // a freed block stays poisoned, so that a late use is reported
void poison(const void* p, size_t n) {
  ASAN_POISON_MEMORY_REGION(p, n);
}
void unpoison(const void* p, size_t n) {
  ASAN_UNPOISON_MEMORY_REGION(p, n);
}
#else
constexpr bool kReuse = true;
void poison(const void*, size_t) {}
void unpoison(const void*, size_t) {}
#endif

// Every block starts with a word: the size class of a small block (its size in units of the
// alignment, at least 2), with kReleased once it is released, or kLargeTag.
using Header = uint64_t;
constexpr Header kLargeTag = 0;
constexpr Header kReleased = Header{1} << 63;

static_assert(alignof(GumboNode) <= 8 && alignof(GumboAttribute) <= 8 &&
              alignof(GumboOutput) <= 8 && alignof(GumboVector) <= 8);

Header readHeader(const void* payload) {
  const char* header = static_cast<const char*>(payload) - sizeof(Header);
  unpoison(header, sizeof(Header));
  Header value;
  std::memcpy(&value, header, sizeof value);
  return value;
}

void writeHeader(void* payload, Header value) {
  std::memcpy(static_cast<char*>(payload) - sizeof(Header), &value, sizeof value);
}

void* allocateFromArena(void* arena, size_t size) {
  return static_cast<ParseArena*>(arena)->allocate(size);
}

void releaseToArena(void* arena, void* block) {
  static_cast<ParseArena*>(arena)->release(block);
}

}  // namespace

// A block from the C library, in the arena's list of large blocks; its payload follows.
struct ParseArena::LargeBlock {
  LargeBlock* previous;
  LargeBlock* next;
  size_t size;  // of the whole allocation
  Header header;
};

ParseArena::~ParseArena() {
  for (LargeBlock* block = large_; block;) {
    LargeBlock* next = block->next;
    std::free(block);
    block = next;
  }
  for (const Chunk& chunk : chunks_) {
    unpoison(chunk.start, chunk.size);
    std::free(chunk.start);
  }
}

bool ParseArena::reusesFreedBlocks() {
  return kReuse;
}

void ParseArena::serve(GumboOptions& options) {
  options.allocator = allocateFromArena;
  options.deallocator = releaseToArena;
  options.userdata = this;
}

void* ParseArena::allocate(size_t size) {
  if (size > kMostSmall - sizeof(Header)) return allocateLarge(size);
  const size_t blockSize = std::max<size_t>(2 * kAlignment, (size + sizeof(Header) + 7) & ~7);
  char* block = static_cast<char*>(allocateSmall(blockSize));
  if (!block) return nullptr;
  const Header header = blockSize / kAlignment;
  unpoison(block, sizeof(Header) + size);
  std::memcpy(block, &header, sizeof header);
  poison(block, sizeof(Header));
  return block + sizeof(Header);
}

void* ParseArena::allocateSmall(size_t blockSize) {
  void*& freeList = freeLists_[blockSize / kAlignment];
  if (freeList) {
    char* block = static_cast<char*>(freeList) - sizeof(Header);
    unpoison(freeList, sizeof freeList);
    std::memcpy(&freeList, freeList, sizeof freeList);
    return block;
  }
  if (left_ < blockSize && !addChunk(blockSize)) return nullptr;
  char* block = next_;
  next_ += blockSize;
  left_ -= blockSize;
  return block;
}

// A new chunk for the bump allocation: each one as large as all before it together (the arena
// doubles), from a small first one, up to a bound; the space left in the one before is given up.
bool ParseArena::addChunk(size_t least) {
  const size_t size = std::max(least, std::clamp(chunkBytes_, kFirstChunk, kMostChunk));
  checkBudget(size);
  void* chunk = std::malloc(size);
  if (!chunk) return false;
  chunks_.push_back(Chunk{chunk, size});
  poison(chunk, size);
  next_ = static_cast<char*>(chunk);
  left_ = size;
  chunkBytes_ += size;
  return true;
}

void* ParseArena::allocateLarge(size_t size) {
  if (size > SIZE_MAX - sizeof(LargeBlock)) return nullptr;
  checkBudget(sizeof(LargeBlock) + size);
  auto* block = static_cast<LargeBlock*>(std::malloc(sizeof(LargeBlock) + size));
  if (!block) return nullptr;
  block->previous = nullptr;
  block->next = large_;
  block->size = sizeof(LargeBlock) + size;
  block->header = kLargeTag;
  if (large_) large_->previous = block;
  large_ = block;
  largeBytes_ += block->size;
  return block + 1;
}

void ParseArena::checkBudget(size_t more) const {
  if (escape_ && heldBytes() + more > budget_) std::longjmp(*escape_, 1);
}

void ParseArena::release(void* payload) {
  if (!payload) return;
  const Header header = readHeader(payload);
  if (header == kLargeTag) {
    auto* block = static_cast<LargeBlock*>(payload) - 1;
    if (block->previous)
      block->previous->next = block->next;
    else
      large_ = block->next;
    if (block->next) block->next->previous = block->previous;
    largeBytes_ -= block->size;
    std::free(block);
    return;
  }
  // A second release would put the block on its list twice and hand it out to two owners.
  if (header & kReleased) {
    std::fputs("ParseArena: a block released twice\n", stderr);
    std::abort();
  }
  writeHeader(payload, header | kReleased);
  if (reuse_) {
    void*& freeList = freeLists_[header];
    unpoison(payload, sizeof freeList);  // past the size asked for, within the block
    std::memcpy(payload, &freeList, sizeof freeList);
    freeList = payload;
  }
  poison(static_cast<char*>(payload) - sizeof(Header), header * kAlignment);
}

}  // namespace corvane::html5

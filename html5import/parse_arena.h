#pragma once

#include <gumbo.h>

#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane::html5 {

// The memory of one parse. The parser asks for a block per token, name, attribute, buffer and
// node; from the C library's allocator that costs a call for each, and the tree then needs a
// walk over every node to go. Here small blocks are cut from large chunks and all go back at
// once with the arena, so the tree is dropped without a walk. A freed small block goes on a
// list of its size and is handed out again, so that the parser's many short-lived buffers (one
// per tag and attribute) reuse the same few blocks: the memory stays what the parser holds at
// its peak, linear in the input like the tree. Large blocks come from the C library one by one
// (and go back to it when freed); the arena frees the ones still held when it goes.
//
// Under AddressSanitizer, every byte the parser does not hold is poisoned (chunk space not yet
// handed out, each block's header, freed blocks) and by default freed blocks are never handed
// out again, so that a read past a block or after its release is still reported.
//
// Blocks are aligned to 8 bytes, which every structure of the parser needs at most.
class ParseArena {
 public:
  // `reuse`: whether a released small block is handed out again.
  explicit ParseArena(bool reuse = reusesFreedBlocks()) : reuse_(reuse) {}
  ~ParseArena();
  ParseArena(const ParseArena&) = delete;
  ParseArena& operator=(const ParseArena&) = delete;

  // A block of at least `size` bytes (0 included), or nullptr when the system has no memory, as
  // malloc.
  void* allocate(size_t size);
  // Takes back a block of this arena; nullptr is ignored, as by free.
  void release(void* block);

  // Sets the parser options' allocator and deallocator to this arena. The output the parser then
  // returns lives until the arena goes and must not be passed to gumbo_destroy_output.
  void serve(GumboOptions& options);

  // The bytes the arena holds from the system: its chunks and its large blocks still held.
  size_t heldBytes() const { return chunkBytes_ + largeBytes_; }

  // Whether an arena hands released small blocks out again by default: everywhere but under
  // AddressSanitizer.
  static bool reusesFreedBlocks();

  // A bound on heldBytes: an allocation past it jumps to `escape` (longjmp with 1) instead of
  // returning, which abandons the parse; the arena then still frees all it holds. Only for a
  // parser written in C, whose frames hold nothing that needs a destructor. nullptr: no bound.
  void setBudget(size_t bytes, std::jmp_buf* escape) {
    budget_ = bytes;
    escape_ = escape;
  }

 private:
  struct LargeBlock;
  struct Chunk {
    void* start;
    size_t size;
  };
  static constexpr size_t kAlignment = 8;
  static constexpr size_t kMostSmall = 1024;  // the largest block, header included, cut from chunks
  static constexpr size_t kClasses = kMostSmall / kAlignment + 1;
  static constexpr size_t kFirstChunk = 16 << 10;
  static constexpr size_t kMostChunk = 1 << 20;

  void* allocateSmall(size_t blockSize);
  void* allocateLarge(size_t size);
  bool addChunk(size_t least);

  void checkBudget(size_t more) const;

  bool reuse_;
  size_t budget_ = 0;
  std::jmp_buf* escape_ = nullptr;
  std::vector<Chunk> chunks_;
  char* next_ = nullptr;  // the unused space of the newest chunk
  size_t left_ = 0;
  size_t chunkBytes_ = 0;
  std::array<void*, kClasses> freeLists_{};  // freed small blocks by size class
  LargeBlock* large_ = nullptr;              // the large blocks held, linked both ways
  size_t largeBytes_ = 0;
};

}  // namespace corvane::html5

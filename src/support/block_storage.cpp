/*
 * Serves small requests by advancing through large blocks kept in a linked chain, and lays
 * sequences of equal-sized elements over such chains. The allocator is a template over the source
 * of its blocks, scratch buffers or the heap, and a storage must be released through the source
 * that filled it. Sequences use the scratch kind and take one block's worth of elements at a time,
 * which lets indexing, copying and reading find elements by block. Releasing a storage or clearing
 * a sequence ends the life of every pointer handed out from it.
 */
#include "support/block_storage.h"

#include <cstring>
#include <new>
#include <utility>

#include "orvix/runtime.h"
#include "support/log.h"
#include "support/scratch.h"

namespace orx {
namespace {

constexpr uint32_t kDefaultBlockSize = 65408;

struct ScratchBlocks {
  static void* take(uint64_t size) { return orxGetScratchBufferUnaligned_(size); }
  static void giveBack(void* block) { orxReleaseScratchBuffer_(block); }
};

struct HeapBlocks {
  static void* take(uint64_t size) { return orxMemAlign(size, 16); }
  static void giveBack(void* block) { orxMemAlignFree(block); }
};

// Returning nullptr_t lets callers with different pointer results log and return in one statement.
[[gnu::cold]] std::nullptr_t fail(const char* message) {
  ORX_LOG_ERROR("%s", message);
  return nullptr;
}

constexpr char kNoStorage[] = "NULL storage pointer\n";

// The signed 64-bit size holds both callers' 32-bit types unchanged, so a negative int32_t is
// caught and a large uint32_t does not turn negative.
template <class Blocks>
void* allocate(orxMemStorage* storage, int64_t size) {
  if (!storage) return fail(kNoStorage);
  if (size < 0 || size > storage->capacity()) return fail("Too large memory block is requested\n");
  if (size == 0) return nullptr;

  // What is left of the old block is abandoned, not split or revisited. A new storage has no free
  // space, so its first request also comes here. If no block is obtained, the storage stays as it
  // was.
  if (storage->free_space < size) {
    void* const memory = Blocks::take(storage->block_size);
    if (!memory) return fail(kNoStorage);
    orxMemBlock* const block = new (memory) orxMemBlock{storage->last_block, nullptr};
    (storage->last_block ? storage->last_block->next : storage->first_block) = block;
    storage->last_block = block;
    storage->free_space = storage->block_size - sizeof(orxMemBlock);
  }
  // The offset is the part of the block already used. With 16-byte headers a fresh block of 65408
  // bytes has 65392 free, so the first result lies at 16. After a request of 10 bytes, free space
  // is rounded down to 65380 and the next result lies at 28, still 4-byte aligned.
  std::byte* const result =
      reinterpret_cast<std::byte*>(storage->last_block) + (storage->block_size - storage->free_space);
  storage->free_space = (storage->free_space - size) & ~3u;
  return result;
}

// Each block's link is read before the block is given back. Zero free space afterwards makes the
// next request start a new chain, so the storage can be reused.
template <class Blocks>
void releaseBlocks(orxMemStorage& storage) {
  while (storage.first_block) Blocks::giveBack(std::exchange(storage.first_block, storage.first_block->next));
  storage.last_block = nullptr;
  storage.free_space = 0;
}

// Sees to it that at least one more element fits at the write pointer.
bool makeRoom(orxSeq& seq) {
  // The pointers are equal both when the block is full and when they are null, before the first
  // push.
  if (seq.write_ptr != seq.block_end) return true;
  // A whole block's share is requested at once. What then remains is smaller than one element, so
  // the next share has to open a new block and elements always start right behind a header.
  auto* const elements = static_cast<std::byte*>(orxAllocateMemBlock(seq.storage, seq.bytesPerBlock()));
  if (!elements) {
    fail("cannot allocate new block\n");
    return false;
  }
  seq.write_ptr = elements;
  seq.block_end = elements + seq.bytesPerBlock();
  return true;
}

void append(orxSeq& seq, const void* elements, int32_t count) {
  std::memcpy(seq.write_ptr, elements, count * seq.elem_size);
  seq.write_ptr += count * seq.elem_size;
  seq.count += count;
}

void enterBlock(orxSeqReader& reader, orxMemBlock* block) {
  reader.block = block;
  reader.ptr = reader.seq->elementsOf(block);
  reader.block_end = reader.ptr + reader.seq->bytesPerBlock();
}

}  // namespace

void logNoStorage() { fail(kNoStorage); }

// ---- Storages ----

void orxInitMemStorage(orxMemStorage* storage) { *storage = {nullptr, nullptr, kDefaultBlockSize, 0}; }

void orxDeInitMemStorage(orxMemStorage* storage) {
  if (!storage) return logNoStorage();
  releaseBlocks<ScratchBlocks>(*storage);
}

void* orxAllocateMemBlock(orxMemStorage* storage, int32_t size) { return allocate<ScratchBlocks>(storage, size); }

orxMemStorage* allocateMemStorage() {
  auto* const storage = static_cast<orxMemStorage*>(HeapBlocks::take(sizeof(orxMemStorage)));
  if (!storage) return fail(kNoStorage);
  orxInitMemStorage(storage);
  return storage;
}

void freeMemStorage(orxMemStorage** storage) {
  if (!storage || !*storage) return;
  releaseBlocks<HeapBlocks>(**storage);
  // The blocks must go first, since the storage holds their chain. Nulling the caller's pointer
  // makes a repeated call harmless.
  HeapBlocks::giveBack(std::exchange(*storage, nullptr));
}

void* allocateMemBlock(orxMemStorage* storage, uint32_t size) { return allocate<HeapBlocks>(storage, size); }

// ---- Sequences ----

void orxInitSeq(orxSeq* seq, int32_t elemSize, orxMemStorage* storage) {
  // A null storage or an element too large for a block gives 0, and pushes then add nothing.
  const int32_t perBlock = storage && elemSize > 0 ? storage->capacity() / elemSize : 0;
  *seq = {0, elemSize, nullptr, nullptr, perBlock, sizeof(orxMemBlock), storage};
}

void orxClearSeq(orxSeq* seq) {
  orxDeInitMemStorage(seq->storage);
  seq->count = 0;
  seq->block_end = seq->write_ptr = nullptr;
}

void orxSeqPush(orxSeq* seq, const void* elem) {
  if (makeRoom(*seq)) append(*seq, elem, 1);
}

void* orxGetSeqElem(const orxSeq* seq, int32_t index) {
  if (index < 0 || index >= seq->count) return fail("bad index\n");
  orxMemBlock* block = seq->storage->first_block;
  // Every block before the last is full, so whole blocks can be subtracted. At 12 bytes an element
  // a block holds 5449, and index 6000 becomes 551 in the second block.
  for (; index >= seq->elems_per_block; index -= seq->elems_per_block) block = block->next;
  return seq->elementsOf(block) + index * seq->elem_size;
}

void orxSeqPushMulti(orxSeq* seq, const void* elems, int32_t n) {
  if (seq->write_ptr && seq->block_end && seq->count) return void(fail("seq is not clear or initialized\n"));
  if (!seq->write_ptr && seq->block_end) return void(fail("seq ptr NULL\n"));
  if (seq->elems_per_block <= 0) return;

  for (auto* next = static_cast<const std::byte*>(elems); n > 0 && makeRoom(*seq);) {
    // Takes what fits in the current block: 6000 elements of 12 bytes go in as 5449 and 551. If a
    // later block cannot be had, those already copied stay.
    const int32_t count = std::min<int64_t>(n, (seq->block_end - seq->write_ptr) / seq->elem_size);
    append(*seq, next, count);
    next += count * seq->elem_size;
    n -= count;
  }
}

void orxSeqPopMulti(const orxSeq* seq, void* dst, int32_t n) {
  if (n > seq->count) return void(fail("require too pop too much elements\n"));
  auto* next = static_cast<std::byte*>(dst);
  seq->forEachBlock(
      n, [&](const std::byte* elements, int32_t count) { next = std::copy_n(elements, count * seq->elem_size, next); });
}

void orxStartReadSeq(const orxSeq* seq, orxSeqReader* reader) {
  *reader = {nullptr, nullptr, nullptr, seq};
  if (seq->storage->first_block) enterBlock(*reader, seq->storage->first_block);
}

void orxNextSeqElem(orxSeqReader* reader, int32_t step) {
  if (!reader->block) return;
  // Nor does a step back leave the block's elements.
  if (step < 0 && -int64_t{step} > reader->ptr - reader->seq->elementsOf(reader->block)) return;
  // A step that reaches the block's end lands on the next block's first element, and any excess is
  // not carried over.
  if (step < reader->block_end - reader->ptr) {
    reader->ptr += step;
  } else if (reader->block->next) {
    enterBlock(*reader, reader->block->next);
  }
}

}  // namespace orx

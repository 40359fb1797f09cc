// Memory handed out from a chain of large blocks, for an unknown number of small records, and sequences of
// equal-sized elements laid over such a chain. Nothing here locks: a storage belongs to one thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "support/export.h"

namespace orx {

// The header of a block; the payload follows it.
struct orxMemBlock {
  orxMemBlock* previous;
  orxMemBlock* next;
};

struct orxMemStorage {
  orxMemBlock* first_block;
  orxMemBlock* last_block;
  uint32_t block_size;  // Bytes, with the header.
  uint32_t free_space;  // Bytes left at the end of the last block; a multiple of 4.

  // The largest request that a block can serve.
  uint32_t capacity() const { return block_size < sizeof(orxMemBlock) ? 0 : (block_size - sizeof(orxMemBlock)) & ~3u; }
};

// A sequence has its storage to itself: its first element lies in the storage's first block.
struct orxSeq {
  int32_t count;
  int32_t elem_size;
  std::byte* block_end;  // The end of the elements of the block that is being filled.
  std::byte* write_ptr;
  int32_t elems_per_block;
  int32_t header_size;
  orxMemStorage* storage;

  std::byte* elementsOf(orxMemBlock* block) const { return reinterpret_cast<std::byte*>(block) + header_size; }
  int32_t bytesPerBlock() const { return elem_size * elems_per_block; }

  // Calls visit(elements, number) for each block's share of the first `n` elements.
  template <class Visit>
  void forEachBlock(int32_t n, Visit&& visit) const {
    if (n <= 0 || elems_per_block <= 0) return;
    for (orxMemBlock* block = storage->first_block; n > 0; block = block->next, n -= elems_per_block) {
      visit(elementsOf(block), std::min(n, elems_per_block));
    }
  }
};

struct orxSeqReader {
  std::byte* ptr;
  std::byte* block_end;
  orxMemBlock* block;
  const orxSeq* seq;
};

// A storage whose blocks are scratch buffers. Hand-outs are 4-byte aligned; a request of 0 bytes gives null.
ORX_EXPORT void orxInitMemStorage(orxMemStorage* storage);
ORX_EXPORT void orxDeInitMemStorage(orxMemStorage* storage);
ORX_EXPORT void* orxAllocateMemBlock(orxMemStorage* storage, int32_t size);

// The same on the heap, for memory that outlives a call.
ORX_EXPORT orxMemStorage* allocateMemStorage();
ORX_EXPORT void freeMemStorage(orxMemStorage** storage);
ORX_EXPORT void* allocateMemBlock(orxMemStorage* storage, uint32_t size);

// Sequences, on a storage of scratch buffers. A push that gets no block logs it and drops its elements.
ORX_EXPORT void orxInitSeq(orxSeq* seq, int32_t elemSize, orxMemStorage* storage);
ORX_EXPORT void orxClearSeq(orxSeq* seq);
ORX_EXPORT void orxSeqPush(orxSeq* seq, const void* elem);
ORX_EXPORT void* orxGetSeqElem(const orxSeq* seq, int32_t index);
// Fills an empty sequence.
ORX_EXPORT void orxSeqPushMulti(orxSeq* seq, const void* elems, int32_t n);
// Copies the first `n` elements and, despite its name, leaves them in the sequence.
ORX_EXPORT void orxSeqPopMulti(const orxSeq* seq, void* dst, int32_t n);
// A reader knows nothing of the count: it stops only at the end of the last block. `step` is in bytes. A step that
// would leave the elements of the last block, or go back before those of the current one, leaves the reader as it is.
ORX_EXPORT void orxStartReadSeq(const orxSeq* seq, orxSeqReader* reader);
ORX_EXPORT void orxNextSeqElem(orxSeqReader* reader, int32_t step);

// The scoped owner of a sequence of T and of its storage.
template <class T>
class Sequence {
 public:
  Sequence() {
    orxInitMemStorage(&storage_);
    orxInitSeq(&seq_, sizeof(T), &storage_);
  }
  ~Sequence() { orxClearSeq(&seq_); }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;

  int32_t size() const { return seq_.count; }
  void push(const T& element) { orxSeqPush(&seq_, &element); }
  void copyTo(T* dst) const { orxSeqPopMulti(&seq_, dst, seq_.count); }
  void assign(const T* elements, int32_t count) {
    orxClearSeq(&seq_);
    orxSeqPushMulti(&seq_, elements, count);
  }
  const T& operator[](int32_t index) const { return *static_cast<const T*>(orxGetSeqElem(&seq_, index)); }

  template <class Visit>
  void forEach(Visit&& visit) const {
    seq_.forEachBlock(seq_.count, [&](const std::byte* elements, int32_t count) {
      for (const T& element : std::span(reinterpret_cast<const T*>(elements), count)) visit(element);
    });
  }

  orxSeq* get() { return &seq_; }

 private:
  orxMemStorage storage_;
  orxSeq seq_;
};

// The line with which the storages and their users report that they got no memory.
[[gnu::cold]] void logNoStorage();

}  // namespace orx

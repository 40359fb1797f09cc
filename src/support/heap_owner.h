// Owners of heap memory that may outlive a call. They are null when there was no memory.
#pragma once

#include <cstdlib>
#include <memory>
#include <type_traits>

#include "support/scratch.h"

namespace orx {

struct HeapDeleter {
  template <class T>
  void operator()(T* block) const {
    std::destroy_at(block);
    orxHeapStatsFree(block);
    std::free(block);
  }
};

template <class T>
using HeapObject = std::unique_ptr<T, HeapDeleter>;
template <class T>
using HeapArray = std::unique_ptr<T[], HeapDeleter>;

inline void* takeFromHeap(uint64_t size) {
  void* const block = size <= PTRDIFF_MAX ? std::malloc(size) : nullptr;
  if (block) orxHeapStatsMalloc(block, size);
  return block;
}

// A value-initialised T.
template <class T>
HeapObject<T> makeHeapObject() {
  void* const block = takeFromHeap(sizeof(T));
  return HeapObject<T>(block ? new (block) T() : nullptr);
}

// `count` uninitialised elements. A count of 0 succeeds like any other.
template <class T>
  requires std::is_trivial_v<T>
HeapArray<T> makeHeapArray(uint64_t count) {
  return HeapArray<T>(static_cast<T*>(takeFromHeap(sizeProduct(std::max<uint64_t>(count, 1), sizeof(T)))));
}

}  // namespace orx

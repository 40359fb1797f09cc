// Scratch memory that an exported initialiser leaves in a plain record, where a Scratch cannot hold it.
#pragma once

#include <memory>

#include "support/scratch.h"

namespace orx::scaling {

// Null when the lender has none.
template <class T>
T* borrowZeroed(uint64_t count) {
  T* const memory = static_cast<T*>(orxGetScratchBufferAligned_(sizeProduct(count, sizeof(T)), 16));
  if (memory) std::fill_n(memory, count, T{});
  return memory;
}

struct GiveBack {
  void operator()(void* memory) const { orxReleaseScratchBuffer_(memory); }
};
using LentMemory = std::unique_ptr<void, GiveBack>;

}  // namespace orx::scaling

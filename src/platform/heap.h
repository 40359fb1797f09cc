// Aligned heap blocks with room for a header, and the statistics hooks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/export.h"

namespace orx {

struct HeapBlock {
  std::byte* start = nullptr;  // What is to be freed; null when there was no memory.
  std::byte* data = nullptr;
};

// `size` bytes at a multiple of `alignment`, a power of two, with at least `header` bytes before them.
HeapBlock takeHeapBlock(uint64_t size, uint64_t alignment, uint64_t header);

// Null is ignored.
void freeHeapBlock(std::byte* start);

// With orxHeapStatsMalloc and orxHeapStatsFree (support/scratch.h), places for a profiler to attach. They do nothing.
ORX_EXPORT void orxHeapStatsInit();
ORX_EXPORT void orxHeapStats();

}  // namespace orx

#include "platform/heap.h"

#include <bit>
#include <cstdlib>

#include "orvix/runtime.h"
#include "support/arithmetic.h"
#include "support/scratch.h"

namespace orx {

void orxHeapStatsInit() {}
void orxHeapStats() {}
void orxHeapStatsMalloc(void*, uint64_t) {}
void orxHeapStatsFree(void*) {}

HeapBlock takeHeapBlock(uint64_t size, uint64_t alignment, uint64_t header) {
  const uint64_t slack = alignment - 1 + header;
  uint64_t total;
  if (__builtin_add_overflow(size, slack, &total) || total > PTRDIFF_MAX) return {};
  auto* start = static_cast<std::byte*>(std::malloc(total));
  if (!start) return {};
  const uint64_t offset = slack - ((reinterpret_cast<uintptr_t>(start) + slack) & (alignment - 1));
  orxHeapStatsMalloc(start, offset + size);
  return {start, start + offset};
}

void freeHeapBlock(std::byte* start) {
  if (!start) return;
  orxHeapStatsFree(start);
  std::free(start);
}

}  // namespace orx

// The byte before a block of orxMemAlign holds its distance from the start of the heap block, 2 to 129. With an
// alignment above 128 that may not fit: the byte is then 0, and the distance is the 64-bit word before it.
constexpr uint64_t kMaxNarrowAlignment = 128;
constexpr uint64_t kNarrowHeader = 2;
constexpr uint64_t kWideHeader = sizeof(uint64_t) + 1;

void* orxMemAlign(uint64_t size, uint64_t alignment) {
  if (alignment == 0) alignment = 1;
  if (!std::has_single_bit(alignment)) return nullptr;
  const bool wide = alignment > kMaxNarrowAlignment;
  const auto [start, data] = orx::takeHeapBlock(size, alignment, wide ? kWideHeader : kNarrowHeader);
  if (!start) return nullptr;
  const uint64_t distance = data - start;
  if (wide) orx::storeUnaligned(data - kWideHeader, distance);
  data[-1] = static_cast<std::byte>(wide ? 0 : distance);
  return data;
}

void orxMemAlignFree(void* block) {
  if (!block) return;
  auto* data = static_cast<std::byte*>(block);
  const auto narrow = std::to_integer<uint64_t>(data[-1]);
  orx::freeHeapBlock(data - (narrow != 0 ? narrow : orx::loadUnaligned<uint64_t>(data - kWideHeader)));
}

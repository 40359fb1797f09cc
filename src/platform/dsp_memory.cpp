#include "platform/dsp_memory.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/ion.h"
#include "support/arithmetic.h"
#include "support/log.h"

namespace orx {
namespace {

constinit std::mutex tableMutex;
constinit IonAllocation table[128];  // A null address marks a free entry.

// Puts `replacement` in the first entry that has `address`, and returns what stood there.
std::optional<IonAllocation> exchangeEntry(const void* address, const IonAllocation& replacement) {
  const std::lock_guard lock(tableMutex);
  for (IonAllocation& entry : table) {
    if (entry.address == address) return std::exchange(entry, replacement);
  }
  return std::nullopt;
}

// The largest of 4 KB, 16 KB, ... 1 MB that the length reaches: larger pages cost the DSP fewer translations.
uint64_t ionAlignment(uint64_t length) {
  uint64_t alignment = 1 << 20;
  while (alignment > std::max(length, kIonPageSize)) alignment /= 4;
  return alignment;
}

void logFailure(IonFailure failure, size_t length) {
  switch (failure.step) {
    case IonFailure::kOpen: return ORX_LOG_ERROR("mem_alloc_ion : Open ion device failed\n");
    case IonFailure::kAllocate: return ORX_LOG_ERROR("mem_alloc_ion : ION alloc length %zu %d\n", length, failure.code);
    case IonFailure::kShare: return ORX_LOG_ERROR("mem_alloc_ion : ION map call failed %d\n", failure.code);
    case IonFailure::kMap: return ORX_LOG_ERROR("mem_alloc_ion : mmap call failed %d\n", failure.code);
  }
}

}  // namespace

void* orxSharedMemAllocQ(uint32_t size, uint32_t alignment) {
  if (size == 0 || alignment > kIonPageSize) return nullptr;
  const uint64_t length = roundUp<uint64_t>(size, kIonPageSize);
  IonAllocation buffer;
  if (const auto failure = allocateIon(buffer, length, ionAlignment(length))) {
    logFailure(*failure, length);
    return nullptr;
  }
  if (exchangeEntry(nullptr, buffer)) return buffer.address;
  freeIon(buffer);
  return nullptr;
}

int32_t orxSharedMemFreeQ(void* block) {
  const auto buffer = block ? exchangeEntry(block, {}) : std::nullopt;
  if (!buffer) return -1;
  freeIon(*buffer);
  return 0;
}

int32_t orxInitSharedMem_Xdsp() { return 0; }
int32_t orxDeInitSharedMem_Xdsp() { return 0; }

}  // namespace orx

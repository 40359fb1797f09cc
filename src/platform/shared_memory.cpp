#include "platform/shared_memory.h"

#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "gpgpu/engine/engine.h"
#include "platform/dsp_memory.h"
#include "support/scratch.h"

namespace orx {

Relaxed<SharedAlloc> orxSharedMemAlloc_{};
Relaxed<SharedFree> orxSharedMemFree_{};
Relaxed<SharedAlloc> orxSharedMemAllocR_{};
Relaxed<SharedFree> orxSharedMemFreeR_{};
Relaxed<SharedAlloc>* pporxSharedMemAlloc = &orxSharedMemAlloc_;
Relaxed<SharedFree>* pporxSharedMemFree = &orxSharedMemFree_;

namespace {

struct Allocator {
  SharedAlloc allocate = nullptr;
  SharedFree free = nullptr;
};

// A shared block can outlive the installation of its allocator, and nothing in the block tells it from one of the
// heap. So each is listed with the function that frees it. The allocators hold few blocks: the list is short.
struct Origin {
  void* block = nullptr;
  SharedFree free = nullptr;
  Origin* next = nullptr;
};

constinit std::mutex mutex;  // Guards the list, and keeps the two functions of an allocator together.
Origin* origins = nullptr;

void install(Allocator allocator) {
  const std::lock_guard lock(mutex);
  orxSharedMemAlloc_ = orxSharedMemAllocR_ = allocator.allocate;
  orxSharedMemFree_ = orxSharedMemFreeR_ = allocator.free;
}

// Both functions, or neither.
Allocator installed() {
  const std::lock_guard lock(mutex);
  const Allocator allocator{*pporxSharedMemAlloc, *pporxSharedMemFree};
  return allocator.allocate && allocator.free ? allocator : Allocator{};
}

void* allocateShared(uint32_t size, uint32_t alignment) {
  const Allocator allocator = installed();
  if (!allocator.allocate) return nullptr;
  std::unique_ptr<Origin> origin(new (std::nothrow) Origin);
  void* block = origin ? allocator.allocate(size, alignment) : nullptr;
  if (!block) return nullptr;
  orxHeapStatsMalloc(block, size);

  const std::lock_guard lock(mutex);
  *origin = {block, allocator.free, origins};
  origins = origin.release();
  return block;
}

// Takes the block off the list. Null when it is not there.
std::unique_ptr<Origin> takeOrigin(const void* block) {
  const std::lock_guard lock(mutex);
  for (Origin** link = &origins; *link; link = &(*link)->next) {
    if ((*link)->block == block) return std::unique_ptr<Origin>(std::exchange(*link, (*link)->next));
  }
  return nullptr;
}

// False for a block of the heap.
bool freeShared(void* block) {
  if (const auto origin = takeOrigin(block)) {
    if (origin->free(block) != 0) releaseOrphanedGpuBuffer(block);
    return true;
  }
  // A client may have called the allocator itself.
  const Allocator allocator = installed();
  return allocator.free && allocator.free(block) == 0;
}

}  // namespace

void orxInitSharedMem(orxHardwareFlags flags) {
  if (flags & ORVIX_HW_GPU) {
    install({orxSharedMemAllocG, orxSharedMemFreeG});
  } else if (flags & ORVIX_HW_DSP) {
    install({orxSharedMemAllocQ, orxSharedMemFreeQ});
  }
}

void orxDeInitSharedMem() { install({}); }

}  // namespace orx

void* orxMemAlloc(uint32_t size, uint32_t alignment) {
  void* block = orx::allocateShared(size, alignment);
  return block ? block : orxMemAlign(size, alignment);
}

void orxMemFree(void* block) {
  if (!block) return;
  if (orx::freeShared(block)) {
    orx::orxHeapStatsFree(block);
  } else {
    orxMemAlignFree(block);
  }
}

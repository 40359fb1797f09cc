#include "platform/scratch_pool.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "orvix/runtime.h"
#include "platform/heap.h"
#include "support/arithmetic.h"
#include "support/scratch.h"

namespace orx {
namespace {

constexpr uint32_t kMaxPreallocation = 3840 * 2160 * 4;

// Stands before every lent buffer, so that one function takes back both kinds.
struct Header {
  uint64_t marker;
  void* owner;
};
constexpr uint64_t kPooledMarker = 0xcdcdcdcd;  // The owner is the slot.
constexpr uint64_t kPlainMarker = 0xabababab;   // The owner is the start of the heap block.

// Keeps one heap block from call to call. Only the thread that has claimed a slot touches its block.
class PoolSlot {
 public:
  bool tryClaim() {
    return !claimed_.load(std::memory_order_relaxed) && !claimed_.exchange(true, std::memory_order_acquire);
  }
  void release() { claimed_.store(false, std::memory_order_release); }

  // The slot's buffer, replaced first if it does not fit. Null, with the old one kept, when the heap has no memory.
  void* buffer(uint64_t size, uint64_t alignment) {
    if (block_.data && capacity_ >= size && (reinterpret_cast<uintptr_t>(block_.data) & (alignment - 1)) == 0) {
      return block_.data;
    }
    const HeapBlock block = takeHeapBlock(size, alignment, sizeof(Header));
    if (!block.start) return nullptr;
    storeUnaligned(block.data - sizeof(Header), Header{kPooledMarker, this});
    replaceBlock(block, size);
    return block.data;
  }

  void replaceBlock(HeapBlock block, uint64_t capacity) {
    freeHeapBlock(block_.start);
    block_ = block;
    capacity_ = capacity;
  }

 private:
  std::atomic<bool> claimed_ = false;
  HeapBlock block_;
  uint64_t capacity_ = 0;
};

constinit PoolSlot slots[32];
constinit std::mutex usersMutex;
uint32_t users = 0;

// Never waits. Null when every slot is lent.
PoolSlot* claimSlot() {
  for (PoolSlot& slot : slots) {
    if (slot.tryClaim()) return &slot;
  }
  return nullptr;
}

void* lendPlain(uint64_t size, uint64_t alignment) {
  const HeapBlock block = takeHeapBlock(size, alignment, sizeof(Header));
  if (block.start) storeUnaligned(block.data - sizeof(Header), Header{kPlainMarker, block.start});
  return block.data;
}

void* local_orxGetScratchBufferAligned(uint64_t size, uint64_t alignment) {
  if (!std::has_single_bit(alignment)) alignment = 1;
  if (!CPU_initflag) return lendPlain(size, alignment);

  PoolSlot* slot = claimSlot();
  // The tear-down may have passed this slot in the meantime; a block put there now would never be freed.
  const bool stillOn = CPU_initflag;
  void* buffer = slot && stillOn ? slot->buffer(size, alignment) : nullptr;
  if (slot && !buffer) slot->release();
  return stillOn ? buffer : lendPlain(size, alignment);
}

void* local_orxGetScratchBufferUnaligned(uint64_t size) { return local_orxGetScratchBufferAligned(size, 1); }

void local_orxReleaseScratchBuffer(void* buffer) {
  if (!buffer) return;
  const auto header = loadUnaligned<Header>(static_cast<std::byte*>(buffer) - sizeof(Header));
  if (header.marker == kPooledMarker) static_cast<PoolSlot*>(header.owner)->release();
  if (header.marker == kPlainMarker) freeHeapBlock(static_cast<std::byte*>(header.owner));
}

void tearDownPool() {
  CPU_initflag = false;
  for (PoolSlot& slot : slots) {
    // Polling here, once in a process's life, spares every return of a buffer a wake-up call.
    while (!slot.tryClaim()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    slot.replaceBlock({}, 0);
    slot.release();
  }
}

}  // namespace

Relaxed<bool> CPU_initflag{false};
decltype(orxGetScratchBufferAligned_) orxGetScratchBufferAligned_{local_orxGetScratchBufferAligned};
decltype(orxGetScratchBufferUnaligned_) orxGetScratchBufferUnaligned_{local_orxGetScratchBufferUnaligned};
decltype(orxReleaseScratchBuffer_) orxReleaseScratchBuffer_{local_orxReleaseScratchBuffer};

}  // namespace orx

using namespace orx;

int32_t orxMemInit() {
  const std::lock_guard lock(usersMutex);
  ++users;
  CPU_initflag = true;
  return 0;
}

int32_t orxMemInitPreAlloc(uint32_t size) {
  orxMemInit();
  if (size == 0) return 0;
  // Writing the bytes makes the system commit them now, not during the first call that needs them.
  const Scratch<uint8_t> buffer(std::min(size, kMaxPreallocation));
  if (buffer) std::memset(buffer.data(), 0, buffer.span().size());
  return 0;
}

void orxMemDeInit() {
  const std::lock_guard lock(usersMutex);
  if (users > 0 && --users == 0) tearDownPool();
}

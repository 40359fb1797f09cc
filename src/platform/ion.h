// Buffers from the kernel's ION allocator (its legacy interface), which the CPU shares with the DSP and the GPU.
#pragma once

#include <cstdint>
#include <optional>

// One buffer, mapped into the process and registered with the DSP's remote-procedure framework.
struct IonAllocation {
  int32_t device = -1;  // The open /dev/ion that owns the handle.
  void* address = nullptr;
  uint64_t offset = 0;  // Always 0.
  uint64_t length = 0;
  uint32_t handle = 0;
  int32_t descriptor = -1;  // What is mapped, and what other processors are given.
};

namespace orx {

inline constexpr uint64_t kIonPageSize = 4096;

struct IonFailure {
  enum Step { kOpen, kAllocate, kShare, kMap } step;
  int32_t code;  // The request's result for kShare, otherwise errno.
};

// Fills `buffer` with `length` new bytes. On failure `buffer` is untouched, nothing is held and nothing logged.
[[nodiscard]] std::optional<IonFailure> allocateIon(IonAllocation& buffer, uint64_t length, uint64_t alignment);

void freeIon(const IonAllocation& buffer);

// Clean before another processor reads what the CPU wrote; invalidate before the CPU reads what that one wrote.
enum class IonCacheCommand : uint32_t { kClean = 0xc0184d00, kInvalidate = 0xc0184d01 };

[[nodiscard]] bool maintainIonCache(const IonAllocation& buffer, IonCacheCommand command);

}  // namespace orx

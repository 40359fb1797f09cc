// Temporary memory for the length of one call.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "support/arithmetic.h"
#include "support/export.h"
#include "support/image.h"
#include "support/relaxed.h"

namespace orx {

// The lender. A client that stores its own functions here replaces it for the whole library.
ORX_EXPORT Relaxed<void* (*)(uint64_t size, uint64_t alignment)> orxGetScratchBufferAligned_;
ORX_EXPORT Relaxed<void* (*)(uint64_t size)> orxGetScratchBufferUnaligned_;
ORX_EXPORT Relaxed<void (*)(void* buffer)> orxReleaseScratchBuffer_;

// Told of every block that the library takes from or returns to the heap. They do nothing.
ORX_EXPORT void orxHeapStatsMalloc(void* block, uint64_t size);
ORX_EXPORT void orxHeapStatsFree(void* block);

// `count` uninitialised elements, given back at the end of the scope. False when the lender had none.
template <class T>
class Scratch {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  Scratch() = default;
  explicit Scratch(uint64_t count, uint64_t alignment = 16)
      : Scratch(orxGetScratchBufferAligned_(sizeProduct(count, sizeof(T)), alignment), count) {}

  // From the lender that promises no alignment, hence for bytes only.
  static Scratch unaligned(uint64_t count)
    requires(alignof(T) == 1)
  {
    return Scratch(orxGetScratchBufferUnaligned_(sizeProduct(count, sizeof(T))), count);
  }

  Scratch(Scratch&& other) noexcept { *this = std::move(other); }
  Scratch& operator=(Scratch&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(count_, other.count_);
    return *this;
  }
  ~Scratch() {
    if (data_) orxReleaseScratchBuffer_(data_);
  }

  explicit operator bool() const { return data_ != nullptr; }
  T* data() const { return data_; }
  T& operator[](Index i) const { return data_[i]; }
  std::span<T> span() const { return {data_, count_}; }
  Image<T> image(Index width, Index height) const { return {data_, width, height}; }

 private:
  Scratch(void* buffer, uint64_t count) : data_(static_cast<T*>(buffer)), count_(buffer ? count : 0) {}

  T* data_ = nullptr;
  uint64_t count_ = 0;
};

}  // namespace orx

#pragma once

#include "support/scratch.h"

namespace orx {

// `count` elements from the lender that promises no alignment. One more is borrowed, to leave room for aligning.
template <class T>
class RealignedScratch {
 public:
  explicit RealignedScratch(uint64_t count)
      : bytes_(Scratch<std::byte>::unaligned(sizeProduct(count + 1, sizeof(T)))) {}

  explicit operator bool() const { return static_cast<bool>(bytes_); }
  T* data() const {
    const uintptr_t skipped = -reinterpret_cast<uintptr_t>(bytes_.data()) % alignof(T);
    return reinterpret_cast<T*>(bytes_.data() + skipped);
  }

 private:
  Scratch<std::byte> bytes_;
};

}  // namespace orx

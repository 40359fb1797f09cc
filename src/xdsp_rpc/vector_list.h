// A caller's list of vector pointers, as the DSP takes it: one entry per vector with the vector's length, in a block
// of its own that lives for one call.
#pragma once

#include <cstdint>

#include "support/scratch.h"
#include "xdsp_rpc/frame.h"

namespace orx {

// 16 bytes, little-endian. The DSP reads `length` elements of the vector's own type.
struct orxRemoteVectorRef {
  const void* vector;
  uint32_t length;
  uint32_t unused;  // Always 0, so that no stale memory leaves the process.
};
static_assert(sizeof(orxRemoteVectorRef) == 16);

namespace dsp {

class VectorList {
 public:
  // A list of no vectors, or a null one, needs no block and sends null.
  template <class T>
  VectorList(const T* const* vectors, uint32_t count, uint32_t length)
      : entries_(vectors && count ? Scratch<orxRemoteVectorRef>(count, alignof(orxRemoteVectorRef))
                                  : Scratch<orxRemoteVectorRef>()),
        made_(!vectors || count == 0 || entries_) {
    for (uint32_t i = 0; entries_ && i < count; ++i) entries_[i] = {vectors[i], length, 0};
  }

  // False when there was no memory for the block.
  explicit operator bool() const { return made_; }
  const orxRemoteVectorRef* data() const { return entries_.data(); }

 private:
  Scratch<orxRemoteVectorRef> entries_;
  bool made_;
};

// The DSP takes the number of entries as a signed 32-bit value.
constexpr bool listable(uint32_t count) { return count <= INT32_MAX; }

}  // namespace dsp
}  // namespace orx

// A correspondence set as the DSP receives it: a record of pointers cannot cross as it stands, so the wrappers send a
// flat copy that carries the length of each array beside its pointer, as a one-element array.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvix/geometry.h"
#include "support/heap_owner.h"

namespace orx {

// 56 bytes, little-endian. The pointers are the caller's; the lengths count floats and 16-bit entries.
struct orxRemoteCorrespondences {
  const float* from;
  uint32_t fromLength;  // numCorrespondences x fromStride
  uint32_t unused;      // Sent as 0.
  const float* to;
  uint32_t toLength;  // numCorrespondences x toStride
  uint32_t fromStride;
  uint32_t toStride;
  uint32_t numCorrespondences;
  const uint16_t* indices;
  uint32_t indicesLength;  // numIndices
  uint32_t numIndices;
};
static_assert(sizeof(orxRemoteCorrespondences) == 56 && offsetof(orxRemoteCorrespondences, to) == 16 &&
              offsetof(orxRemoteCorrespondences, indices) == 40 &&
              offsetof(orxRemoteCorrespondences, numIndices) == 52);

namespace dsp {

// The copy of one call, on the heap, and gone with its owner. Null arrays travel with length 0.
class CorrespondenceCopy {
 public:
  explicit CorrespondenceCopy(const orxCorrespondences& corrs);

  // Whether there was memory for it.
  bool made() const { return record_ != nullptr; }
  // Whether it was made and its lengths fit the 32 bits in which they travel.
  bool sendable() const { return made() && sendable_; }
  const orxRemoteCorrespondences* record() const { return record_.get(); }

  static constexpr uint32_t kRecords = 1;

 private:
  HeapObject<orxRemoteCorrespondences> record_;
  bool sendable_ = false;
};

}  // namespace dsp
}  // namespace orx

// How a pyramid level travels to the DSP: as an entry in a flat block, with the length of its buffer in bytes,
// since the DSP cannot follow the pointers in the caller's records. Both forms are 24 bytes, little-endian.
#pragma once

#include <cstdint>

namespace orx {

// Made from an orxPyramidLevel, whose rows are packed.
struct orxRemotePyramidLevel {
  const void* ptr;
  uint32_t length;  // Bytes; 0 for a level without a buffer.
  uint32_t width;
  uint32_t height;
  uint32_t padding;  // 0.
};

// Made from an orxPyramidLevel_v2.
struct orxRemotePyramidLevel_v2 {
  const void* ptr;
  uint32_t length;  // stride * height: a stride of 0 gives 0.
  uint32_t width;
  uint32_t height;
  uint32_t stride;
};

static_assert(sizeof(orxRemotePyramidLevel) == 24 && sizeof(orxRemotePyramidLevel_v2) == 24);

}  // namespace orx

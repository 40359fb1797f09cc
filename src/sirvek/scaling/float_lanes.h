// Between eight integer lanes and two vectors of floats.
#pragma once

#include "sirvek/common/vector.h"

namespace orx::scaling {

inline float32x4_t lowAsFloat(uint16x8_t v) { return vcvtq_f32_u32(vmovl_u16(vget_low_u16(v))); }
inline float32x4_t highAsFloat(uint16x8_t v) { return vcvtq_f32_u32(vmovl_high_u16(v)); }

// Truncates and saturates, like saturate<uint8_t>.
inline uint8x8_t truncateToBytes(float32x4_t low, float32x4_t high) {
  return vqmovn_u16(vqmovn_high_u32(vqmovn_u32(vcvtq_u32_f32(low)), vcvtq_u32_f32(high)));
}

}  // namespace orx::scaling

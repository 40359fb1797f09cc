/*
 * Turns four sample positions at once into pixel coordinates, a mask of the lanes that are inside,
 * and pixel addresses. The mask is settled at construction, so in() needs an image of the same
 * size.
 */
#pragma once

#include "sirvek/geometry/lanes.h"

namespace orx::geometry {

// Pixel::locate on four lanes.
struct Pixels {
  uint32x4_t x, y;
  uint32x4_t inside;

  template <class T>
  Pixels(float32x4_t u, float32x4_t v, const Image<T>& image) : x(vcvtq_u32_f32(u)), y(vcvtq_u32_f32(v)) {
    // Conversion truncates and turns negatives into 0, so -0.5 counts as column 0. The test
    // against -1 rejects -1.0 and below, and NaN too.
    inside = vcgtq_f32(vminq_f32(u, v), neon::splat(-1.0f)) & vcltq_u32(x, vdupq_n_u32(image.width)) &
             vcltq_u32(y, vdupq_n_u32(image.height));
  }

  // Their addresses. Lanes that are outside get that of pixel (0, 0).
  template <class T>
  std::array<T*, 4> in(const Image<T>& image) const {
    const uint32x4_t columns = x & inside, rows = y & inside, step = vdupq_n_u32(image.stride / sizeof(T));
    const uint64x2_t low = vmlal_u32(vmovl_u32(vget_low_u32(columns)), vget_low_u32(rows), vget_low_u32(step));
    const uint64x2_t high = vmlal_high_u32(vmovl_high_u32(columns), rows, step);
    return {image.data + low[0], image.data + low[1], image.data + high[0], image.data + high[1]};
  }
};

}  // namespace orx::geometry

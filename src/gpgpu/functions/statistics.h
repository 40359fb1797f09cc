// Reductions on the GPU, finished on the CPU or on the GPU. The rectangles lie in images whose rows are `srcWidth`
// bytes apart. Each function returns a status of engine/bundle.h.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// The mean and the variance (divisor N - 1) of a rectangle, in double precision. Only src is a GPU buffer. The
// results are written only when everything succeeded. A rectangle whose partial sums could exceed 32 bits is
// refused.
ORX_EXPORT int32_t orxGpuImageIntensityStats(const uint8_t* src, uint32_t srcWidth, int32_t xBegin, int32_t yBegin,
                                             uint32_t recWidth, uint32_t recHeight, float* mean, float* variance);

// Overwrites the 256 counts, a GPU buffer, except for an empty rectangle, which returns 0 at once.
ORX_EXPORT int32_t orxGpuImageIntensityHistogram(const uint8_t* src, uint32_t srcWidth, int32_t xBegin, int32_t yBegin,
                                                 uint32_t recWidth, uint32_t recHeight, uint32_t* histogram);

// The points are pairs (x, y) in a GPU buffer. The extents are the largest less the smallest coordinate; no points
// give 0, 0, 0, 0. A null result is not written.
ORX_EXPORT int32_t orxGpuBoundingRectangle(const uint32_t* xy, uint32_t numPoints, uint32_t* rectTopLeftX,
                                           uint32_t* rectTopLeftY, uint32_t* rectWidth, uint32_t* rectHeight);
// Its wrapper, in no slot. It calls the host function whatever the buffer.
ORX_EXPORT int32_t orxBoundingRectangleG(const uint32_t* xy, uint32_t numPoints, uint32_t* rectTopLeftX,
                                         uint32_t* rectTopLeftY, uint32_t* rectWidth, uint32_t* rectHeight);

}  // namespace orx

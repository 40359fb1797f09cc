// A window of an 8-bit image at a fractional position, for corner refinement and feature tracking.
#pragma once

#include <cstdint>

namespace orx {

// Fills `dst`, dstWidth x dstHeight floats in packed rows, with bilinear samples one pixel apart and centred on
// (cx, cy). Outside the image the edge rows and columns repeat. The horizontal fraction is at least 0.0001, so even
// a window on whole pixels takes that much of its right neighbours. Any centre is safe; a NaN coordinate puts the
// window's first sample at 0. Returns 0, or -1 without writing when the window is empty.
int32_t getRectSubPix(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* dst,
                      int32_t dstWidth, int32_t dstHeight, float cx, float cy);

}  // namespace orx

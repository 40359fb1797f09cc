// The steps of the convolution in the frequency domain that clients may also call.
#pragma once

#include "orvix/types.h"
#include "support/export.h"

namespace orx {

// The side of a transform that holds n points: the next power of two, but 8 for 2 and 3. `log2Out` is floor(log2 n),
// but 2 for those two. Returns 1 when n is that side already and is not 1, else 0.
ORX_EXPORT int32_t powerof2(int32_t n, uint32_t* log2Out, uint32_t* pow2Out);

// The leading bits of the low half of `value`: those that equal its sign, and those that are 0.
ORX_EXPORT int32_t CLb(int32_t value);
ORX_EXPORT int32_t CL0(int32_t value);

// These two fill `dst`, packed and of the transform's size, so that the circular convolution of the two starts with
// the wanted pixels.
ORX_EXPORT void PadImageConvu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               uint8_t* dst, uint32_t M, uint32_t N, orxBorderType borderType, uint8_t borderValue);
ORX_EXPORT void PadKernelConvs16(const int16_t* kernel, uint32_t srcWidth, uint32_t srcHeight, int16_t* dst, uint32_t M,
                                 uint32_t N, orxBorderType borderType);

// out = (a * scale) * b for packed rows of width / 2 complex numbers. `out` may be `a`.
ORX_EXPORT void MultiplyComplex(const float* a, const float* b, int32_t width, int32_t height, float* out, float scale);

}  // namespace orx

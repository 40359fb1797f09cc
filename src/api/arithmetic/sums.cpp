/*
 * Runs averages, matrix products and block dot products by handing each request to the Call of one
 * slot. Three templates hold the shared work, while the public entries pick the slot, the element
 * type, the condition text and any limit of their own. Inside a template the Call is built with
 * the entry's name, told what an accelerator needs, then traced, and it is made only once the
 * arguments have been judged. The averages and matrix products assert their conditions, whereas
 * the dot products answer 0.
 */
#include "api/image_arguments.h"
#include "catalogue/arithmetic.h"

using namespace orx;

namespace {

// Strides count bytes, so T decides the row length: 100 elements need a srcStride of at least 400
// for int32_t, but 100 for uint8_t. The stride gets its default first because the accelerator
// conditions and the check all read it.
template <class Slot, class T>
void average(const char* entry, const char* conditions, bool largeEnough, const T* src, uint32_t srcWidth,
             uint32_t srcHeight, uint32_t srcStride, float* avgValue) {
  const uint64_t row = rowBytes<T>(srcWidth);
  defaultStride(srcStride, row);
  Call<Slot> call(entry);
  call.dspNeeds(largeEnough && aligned<8>(src) && multipleOf<8>(srcWidth, srcStride));
  // The conditions are worked out before the argument check has run, so the row length has to be
  // tested here as well.
  call.gpuNeeds(srcStride >= row && aligned<16>(src) && multipleOf<8>(srcStride));
  call.trace();
  ORX_REQUIRE_AS(conditions, src && avgValue && srcStride >= row);
  call(src, srcWidth, srcHeight, srcStride, avgValue);
}

// src1Width is the length the two factors share: src2 has src1Width rows, which is why no
// src2Height is passed. A src1 that is 3 wide and 2 high, times a src2 that is 4 wide, reads 3
// rows of src2 and fills a dst 4 wide and 2 high.
template <class Slot, class In, class Out>
void multiplyMatrices(const char* entry, const char* conditions, bool withinLimit, const In* src1, uint32_t src1Width,
                      uint32_t src1Height, uint32_t src1Stride, const In* src2, uint32_t src2Width, uint32_t src2Stride,
                      Out* dst, uint32_t dstStride) {
  constexpr uint32_t kDspMinElements = sizeof(In) == 1 ? kDspMinPixelsU8 : kDspMinPixels32;
  Call<Slot> call(entry);
  // One large factor is enough: the first product counts the elements of src2, the second those of
  // src1.
  call.dspNeeds(src1Width * src2Width >= kDspMinElements || src1Width * src1Height >= kDspMinElements);
  call.gpuNeeds(aligned<16>(src1, src2, dst));
  call.trace();
  ORX_REQUIRE_AS(conditions, withinLimit && acceptImage(src1, src1Width, src1Height, src1Stride) &&
                                 acceptImage(src2, src2Width, src1Width, src2Stride) &&
                                 acceptImage(dst, src2Width, src1Height, dstStride));
  call(src1, src1Width, src1Height, src1Stride, src2, src2Width, src2Stride, dst, dstStride);
}

template <class Slot, class T>
auto blockDotProduct(const char* entry, bool withinLimit, const T* src1, uint32_t blockWidth, uint32_t blockHeight,
                     uint32_t src1Stride, const T* src2, uint32_t src2Stride) {
  // Each image gets its own flag before the Call is set up. Both strides have thus been through
  // acceptImage when gpuNeeds reads them, even if src1 is refused.
  const bool src1Valid = acceptImage(src1, blockWidth, blockHeight, src1Stride);
  const bool src2Valid = acceptImage(src2, blockWidth, blockHeight, src2Stride);
  Call<Slot> call(entry);
  call.gpuNeeds(multipleOf<8>(src1Stride, src2Stride));
  call.trace();
  // Refused arguments give 0 without making the call, so a caller may see 0 for that reason too.
  return withinLimit && src1Valid && src2Valid ? call(src1, blockWidth, blockHeight, src1Stride, src2, src2Stride) : 0;
}

}  // namespace

void orxAverageu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* avgValue) {
  // Bytes need 16 columns besides the pixel minimum, so a strip 8 wide is not large enough however
  // high it is.
  average<slot::Averageu8>(__func__, "src && avgValue && ( srcStride >= srcWidth )",
                           srcWidth * srcHeight >= kDspMinPixelsU8 && srcWidth >= 16, src, srcWidth, srcHeight,
                           srcStride, avgValue);
}

void orxAverages32(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* avgValue) {
  average<slot::Averages32>(__func__, "src && avgValue && ( srcStride >= srcWidth * sizeof(uint32_t) )",
                            srcWidth * srcHeight >= kDspMinPixels32, src, srcWidth, srcHeight, srcStride, avgValue);
}

void orxMatrixMultiplys8s32(const int8_t* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                            const int8_t* src2, uint32_t src2Width, uint32_t src2Stride, int32_t* dst,
                            uint32_t dstStride) {
  // Each dst element sums src1Width products, so the limit is on that width and not on src1Height
  // or src2Width. Exactly 131072 is still accepted.
  multiplyMatrices<slot::MatrixMultiplys8s32>(
      __func__,
      "src1 && src2 && dst && src1Width && src1Height && src2Width && (src1Stride >= src1Width) && "
      "(src2Stride >= src2Width) && (dstStride >= src2Width*sizeof(int32_t)) && src1Width <= 131072",
      src1Width <= 131072, src1, src1Width, src1Height, src1Stride, src2, src2Width, src2Stride, dst, dstStride);
}

void orxMatrixMultiplyf32(const float* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                          const float* src2, uint32_t src2Width, uint32_t src2Stride, float* dst, uint32_t dstStride) {
  multiplyMatrices<slot::MatrixMultiplyf32>(
      __func__,
      "src1 && src2 && dst && src1Width && src1Height && src2Width && (src1Stride >= src1Width*sizeof(float32_t)) && "
      "(src2Stride >= src2Width*sizeof(float32_t)) && (dstStride >= src2Width*sizeof(float32_t))",
      /*withinLimit=*/true, src1, src1Width, src1Height, src1Stride, src2, src2Width, src2Stride, dst, dstStride);
}

uint32_t orxBlockDotProductu8(const uint8_t* src1, uint32_t blockWidth, uint32_t blockHeight, uint32_t src1Stride,
                              const uint8_t* src2, uint32_t src2Stride) {
  // The largest product of two bytes is 255 * 255 = 65025, and 65536 of them make 4261478400,
  // which fits the uint32_t result. The count is taken in 64 bits because a block of 65536 by
  // 65536 would wrap to 0 in 32 bits and pass.
  const bool sumFits = uint64_t{blockWidth} * blockHeight <= 65536;
  return blockDotProduct<slot::BlockDotProductu8>(__func__, sumFits, src1, blockWidth, blockHeight, src1Stride, src2,
                                                  src2Stride);
}

float orxBlockDotProductf32(const float* src1, uint32_t blockWidth, uint32_t blockHeight, uint32_t src1Stride,
                            const float* src2, uint32_t src2Stride) {
  return blockDotProduct<slot::BlockDotProductf32>(__func__, /*withinLimit=*/true, src1, blockWidth, blockHeight,
                                                   src1Stride, src2, src2Stride);
}

/*
 * Computes averages, matrix products and block dot products one element at a time. The entry
 * points wrap their pointers in Images and leave the arithmetic to multiply, dotProduct, or sumOf
 * followed by meanOf.
 */
#include "cpu/arithmetic/sums.h"

#include "catalogue/arithmetic.h"

namespace orx {
namespace {

using namespace arithmetic;

// left.width must equal right.height. `dst` must not overlap the sources, since their rows and
// columns are read again for later elements. Integer sums wrap modulo 2^32 and the cast restores
// the sign: -3 * 5 is added as 4294967281 and comes out as -15.
template <class In, class Out>
void multiply(Image<const In> left, Image<const In> right, Image<Out> dst) {
  for (Index i = 0; i < dst.height; ++i) {
    for (Index j = 0; j < dst.width; ++j) {
      ProductSum<In> sum = 0;
      for (Index k = 0; k < left.width; ++k) sum += left(k, i) * right(j, k);
      dst(j, i) = static_cast<Out>(sum);
    }
  }
}

template <class T>
ProductSum<T> dotProduct(Image<const T> first, Image<const T> second) {
  ProductSum<T> sum = 0;
  // The running sum is passed from row to row instead of adding up row totals, which for floats
  // would round differently.
  for (Index y = 0; y < first.height; ++y) sum = addProducts(sum, first.row(y), second.row(y), first.width);
  return sum;
}

}  // namespace

void orxAverageu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* avgValue) {
  *avgValue = meanOf(sumOf(Image(src, srcWidth, srcHeight, srcStride)), srcWidth, srcHeight);
}

// Negative elements wrap in the unsigned 64-bit sum and come back on the cast: -5 and 2 give -3,
// and a mean of -1.5.
void orxAverages32C(const int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* avgValue) {
  *avgValue = meanOf(sumOf(Image(src, srcWidth, srcHeight, srcStride)), srcWidth, srcHeight);
}

// The height of src2 is not a parameter, because it has to be src1Width.
void orxMatrixMultiplys8s32C(const int8_t* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                             const int8_t* src2, uint32_t src2Width, uint32_t src2Stride, int32_t* dst,
                             uint32_t dstStride) {
  multiply(Image(src1, src1Width, src1Height, src1Stride), Image(src2, src2Width, src1Width, src2Stride),
           Image(dst, src2Width, src1Height, dstStride));
}

void orxMatrixMultiplyf32C(const float* src1, uint32_t src1Width, uint32_t src1Height, uint32_t src1Stride,
                           const float* src2, uint32_t src2Width, uint32_t src2Stride, float* dst, uint32_t dstStride) {
  multiply(Image(src1, src1Width, src1Height, src1Stride), Image(src2, src2Width, src1Width, src2Stride),
           Image(dst, src2Width, src1Height, dstStride));
}

// The result is modulo 2^32. Up to 66051 pairs of 255 * 255 fit.
uint32_t orxBlockDotProductu8C(const uint8_t* src1, uint32_t blockWidth, uint32_t blockHeight, uint32_t src1Stride,
                               const uint8_t* src2, uint32_t src2Stride) {
  return dotProduct(Image(src1, blockWidth, blockHeight, src1Stride), Image(src2, blockWidth, blockHeight, src2Stride));
}

float orxBlockDotProductf32C(const float* src1, uint32_t blockWidth, uint32_t blockHeight, uint32_t src1Stride,
                             const float* src2, uint32_t src2Stride) {
  return dotProduct(Image(src1, blockWidth, blockHeight, src1Stride), Image(src2, blockWidth, blockHeight, src2Stride));
}

}  // namespace orx

/*
 * Scales a byte image by picking source pixels at indices from 32-bit fixed-point rules, whose
 * precision is chosen from the bit lengths of the two sizes.
 */
#include "cpu/scaling/nearest.h"

#include <bit>

#include "catalogue/scaling.h"

namespace orx {
namespace scaling {
namespace {

int bitsOf(uint32_t size) { return orxGetNumBits(size); }
int trailingZerosOf(uint32_t size) { return orxGetMaxNumTrail0s(size); }
uint32_t oddPartOf(uint32_t size) { return size >> trailingZerosOf(size); }

// The bits of a destination index times the odd part of the source size.
int productBits(uint32_t srcSize, uint32_t dstSize) {
  return bitsOf(dstSize) + bitsOf(srcSize) - trailingZerosOf(srcSize);
}

std::optional<FixedPointRule> fixedPointRule(uint32_t srcSize, uint32_t dstSize, bool split) {
  // Splitting shortens the index factor, which frees bits for precision: an 11-bit destination
  // size gives 6 low bits and 5 more bits of precision.
  const int splitBits = split ? (bitsOf(dstSize) + 1) / 2 : 0;
  const int precision = 32 + (split ? bitsOf(dstSize) / 2 : 0) - productBits(srcSize, dstSize);
  if (precision < 12 || precision > 31) return std::nullopt;

  // The powers of two in the sizes go into the final shift.
  const uint32_t divisor = oddPartOf(dstSize);
  // Without a split, 640 to 480 has precision 32 - 12 = 20, odd parts 5 and 15, and reciprocal
  // 69905. The step is then 349525 and the shift 18, so index 4 gives 1398100 >> 18 = 5. A
  // destination size of 0 has divisor 0, which must not be divided by.
  const uint32_t reciprocal = divisor ? ((1u << precision) + divisor / 2) / divisor : 0;
  const uint32_t shift = trailingZerosOf(dstSize) - trailingZerosOf(srcSize) - splitBits + precision;
  return FixedPointRule{reciprocal * oddPartOf(srcSize), static_cast<uint32_t>(splitBits), shift % 32, srcSize - 1,
                        split};
}

}  // namespace

uint32_t orxGetNumBits(uint16_t value) { return std::bit_width(value); }

// A value of 0 counts 16 zeros, which the cap brings down to 15.
uint32_t orxGetMaxNumTrail0s(uint16_t value) { return std::min(std::countr_zero(value), 15); }

std::optional<FixedPointRules> fixedPointRules(Source src, Target dst) {
  // One direction that needs the split imposes it on both.
  const bool split = productBits(src.width, dst.width) > 16 || productBits(src.height, dst.height) > 16;
  const std::optional<FixedPointRule> columns = fixedPointRule(src.width, dst.width, split);
  const std::optional<FixedPointRule> rows = fixedPointRule(src.height, dst.height, split);
  if (!columns || !rows) return std::nullopt;
  return FixedPointRules{*columns, *rows};
}

}  // namespace scaling

using namespace scaling;

int32_t orxScaleDownNNu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  const Source in = viewOf(src, srcWidth, srcHeight, srcStride);
  const Target out = viewOf(dst, dstWidth, dstHeight, dstStride);
  // Equal sizes, missing rules and empty destinations are settled before the lambda runs.
  return scaleByFixedPoint(in, out, [&](const FixedPointRules& rules) {
    pickPixels(in, out, rules.columns, rules.rows);
    return 0;
  });
}

}  // namespace orx

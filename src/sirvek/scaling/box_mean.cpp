/*
 * Shrinks images by whole factors, making each output pixel the mean of a box of source pixels.
 * vectorMeans picks a loop by box width, which adds boxes up in 16-bit lanes and hands eight sums
 * at a time to a `mean` function; truncating and rounding differ only in that function. When it
 * returns false nothing was written, and the callers fall back to boxMeans or orxScaleDownu8C. The
 * 2x2 and 4x4 entry points have a wider loop in shrinkBy. Blocks may overlap at the end of a row,
 * so a row must hold at least one.
 */
#include "sirvek/scaling/box_mean.h"

#include <bit>

#include "catalogue/scaling.h"
#include "sirvek/common/rows.h"
#include "sirvek/scaling/float_lanes.h"

namespace orx {
namespace scaling {
namespace {

using namespace neon;

// Sums of boxes up to this area fit 16-bit lanes.
constexpr uint64_t kLargestArea = 255;

// Adds one row of eight boxes to their sums.
template <int kWidth>
uint16x8_t addRuns(uint16x8_t sums, const uint8_t* in) {
  if constexpr (kWidth == 1) {
    return vaddw_u8(sums, vld1_u8(in));
  } else if constexpr (kWidth == 2) {
    return vpadalq_u8(sums, load(in));
  } else if constexpr (kWidth == 3) {
    const uint8x8x3_t runs = vld3_u8(in);
    return vaddw_u8(sums, runs.val[0]) + vaddl_u8(runs.val[1], runs.val[2]);
  } else {
    // Adds in pairs twice: the bytes 1 2 3 4 become 3 and 7, then 10. Width 8 adds neighbouring
    // fours once more.
    const auto fours = [](const uint8_t* p) { return vpaddq_u16(vpaddlq_u8(load(p)), vpaddlq_u8(load(p + 16))); };
    return sums + (kWidth == 4 ? fours(in) : vpaddq_u16(fours(in), fours(in + 32)));
  }
}

template <int kWidth, class Mean>
[[gnu::flatten]] void meansOfWidth(Source src, Target dst, Index boxHeight, Mean mean) {
  for (Index y = 0; y < dst.height; ++y) {
    forEachBlock<8>(0, dst.width, [&, top = src.row(y * boxHeight), out = dst.row(y)](Index x) {
      uint16x8_t sums = vdupq_n_u16(0);
      for (Index i = 0; i < boxHeight; ++i) sums = addRuns<kWidth>(sums, top + i * src.stride + x * kWidth);
      store(out + x, mean(sums));
    });
  }
}

// `mean` makes eight pixels of eight sums. Returns false, with nothing done, when there is no loop for the sizes.
template <class Mean>
bool vectorMeans(Source src, Target dst, Box box, Mean mean) {
  // A box 8 wide and 31 high, with area 248, is accepted; at 32 high its area of 256 is not.
  if (dst.width < 8 || box.area() > kLargestArea) return false;
  const auto tryWidth = [&]<int kWidth>() {
    if (box.width == kWidth) meansOfWidth<kWidth>(src, dst, box.height, mean);
    return box.width == kWidth;
  };
  // The fold stops at the first width that matches, and yields false for a width such as 5.
  return [&]<int... kWidths>(std::integer_sequence<int, kWidths...>) {
    return (tryWidth.template operator()<kWidths>() || ...);
  }(std::integer_sequence<int, 1, 2, 3, 4, 8>());
}

// (sum + bias) / area, for an area that is a power of two.
auto shiftingMean(uint64_t area, uint16_t bias) {
  // A negative count makes vshlq shift right. With area 16 and sum 40, bias 0 gives 2 and bias 8
  // gives 3. The area may exceed kLargestArea here, as vectorMeans refuses it before the mean is
  // used.
  return [shift = vdupq_n_s16(-std::countr_zero(area)), offset = vdupq_n_u16(bias)](uint16x8_t sums) {
    return vmovn_u16(vshlq_u16(sums + offset, shift));
  };
}

bool truncatedMeans(Source src, Target dst, Box box) {
  if (std::has_single_bit(box.area())) return vectorMeans(src, dst, box, shiftingMean(box.area(), 0));
  // Exact, as the reciprocal's excess times a sum stays below 255^3 < 2^24.
  const uint32_t reciprocal = divideRoundingUp<uint64_t>(1 << 24, box.area());
  // The reciprocal must be rounded up: for area 9 it is 1,864,136, and a sum of 9 gives 1, where
  // 1,864,135 would give 0. Products stay below 2^32, since a sum is at most 255 * area.
  return vectorMeans(src, dst, box, [reciprocal](uint16x8_t sums) {
    const uint32x4_t low = vmovl_u16(vget_low_u16(sums)) * reciprocal, high = vmovl_high_u16(sums) * reciprocal;
    // narrowHigh drops 16 bits and this shift 8 more, which divides by 2^24.
    return vshrn_n_u16(narrowHigh(low, high), 8);
  });
}

bool roundedMeans(Source src, Target dst, Box box) {
  if (std::has_single_bit(box.area())) return vectorMeans(src, dst, box, shiftingMean(box.area(), box.area() / 2));
  // Adding 0.5 before truncation rounds to nearest: area 9 and sum 23 give about 2.56 + 0.5, hence
  // 3.
  return vectorMeans(src, dst, box, [inverse = RoundedMean(box).inverseArea](uint16x8_t sums) {
    return truncateToBytes(inverse * lowAsFloat(sums) + 0.5f, inverse * highAsFloat(sums) + 0.5f);
  });
}

// The sums of eight square boxes.
template <int kSide>
uint16x8_t squareSums(const uint8_t* in, Index stride) {
  const auto pairSums = [&](const uint8_t* p) {
    uint16x8_t sums = vpaddlq_u8(load(p));
    unroll<kSide - 1>([&](int i) { sums = vpadalq_u8(sums, load(p + (i + 1) * stride)); });
    return sums;
  };
  // For side 4 each lane of pairSums covers half a box, so neighbouring lanes are added.
  return kSide == 2 ? pairSums(in) : vpaddq_u16(pairSums(in), pairSums(in + 16));
}

// The bodies for 2x2 and 4x4 boxes.
template <int kSide>
[[gnu::flatten]] int32_t shrinkBy(Source src, uint8_t* dstData, uint32_t dstStride) {
  constexpr int kShift = std::countr_zero(unsigned{kSide * kSide}), kVectors = 4 / kSide;
  // Returns 1 with the output untouched when the sides are not multiples of kSide.
  if (src.width % kSide != 0 || src.height % kSide != 0) return 1;
  const Target dst(dstData, src.width / kSide, src.height / kSide, dstStride);
  // A step makes 32 pixels for 2x2 boxes and 16 for 4x4 ones; narrower rows go to the general
  // loops, with the same truncation.
  if (dst.width < 16 * kVectors) {
    constexpr Box kBox{kSide, kSide};
    if (!truncatedMeans(src, dst, kBox)) boxMeans<TruncatedMean>(src, dst, kBox);
    return 0;
  }

  for (Index y = 0; y < dst.height; ++y) {
    forEachBlock<16 * kVectors>(0, dst.width, [&, in = src.row(y * kSide), out = dst.row(y)](Index x) {
      const auto sums = [&](int i) { return squareSums<kSide>(in + (x + 8 * i) * kSide, src.stride); };
      uint8x16_t means[kVectors];
      unroll<kVectors>(
          [&](int i) { means[i] = vshrn_high_n_u16(vshrn_n_u16(sums(2 * i), kShift), sums(2 * i + 1), kShift); });
      unroll<kVectors>([&](int i) { store(out + x + 16 * i, means[i]); });
    });
  }
  return 0;
}

}  // namespace

void roundedBoxMeansNeon(Source src, Target dst, Box box) {
  if (!roundedMeans(src, dst, box)) boxMeans<RoundedMean>(src, dst, box);
}

}  // namespace scaling

using namespace scaling;

int32_t orxScaleDownBy2u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  return shrinkBy<2>({src, srcWidth, srcHeight, srcStride}, dst, dstStride);
}

int32_t orxScaleDownBy4u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  return shrinkBy<4>({src, srcWidth, srcHeight, srcStride}, dst, dstStride);
}

void orxScaleDownu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  if (dstWidth == 0 || dstHeight == 0 || srcWidth < dstWidth) return;
  // Whole division: 100 columns into 30 give boxes 3 wide, and the vector loops then leave the
  // last 10 columns unused.
  const Box box{srcWidth / dstWidth, srcHeight / dstHeight};
  // The zero height must be tested first, because truncatedMeans divides by the area. The width is
  // at least 1 thanks to the return above.
  if (box.height == 0 ||
      !truncatedMeans({src, srcWidth, srcHeight, srcStride}, {dst, dstWidth, dstHeight, dstStride}, box)) {
    orxScaleDownu8C(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);
  }
}

}  // namespace orx

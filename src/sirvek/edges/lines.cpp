/*
 * Supplies the vector kernels for two searches on 8-bit images: one for line segments and one for
 * peaks in the slope of a sampled profile. The first passes markEdges and sumOfResiduals to
 * detectLineSegments as plain functions. The second passes VectorProfile to findMaxima as a
 * template argument; its forEachPeak is meant for slopes such as differentiate writes.
 */
#include "cpu/edges/line_maxima.h"
#include "cpu/edges/line_segments.h"
#include "sirvek/common/lane_mask.h"
#include "sirvek/common/rows.h"

namespace orx {
using namespace edges;

namespace {

// The threshold is tested eight pixels at a time; only edge pixels go on to the angle table.
[[gnu::flatten]] void markEdges(const EdgeRow row, Index begin, Index end) {
  const uint16x8_t least = vdupq_n_u16(saturate<uint16_t>(row.minMagnitude));
  neon::forEachBlockThenTail<8>(
      begin, end,
      [&](Index x) {
        // These are the diagonal differences of a 2x2 cell, and their halved sum and difference
        // are the gradient. Upper 10, 30 and lower 10, 50 give falling 40 and rising 20, so gx =
        // 30, gy = 10 and the squares sum to 1000. The loads reach column x + 8, so column end
        // must be readable.
        const int16x8_t falling = vreinterpretq_s16_u16(vsubl_u8(vld1_u8(row.lower + x + 1), vld1_u8(row.upper + x)));
        const int16x8_t rising = vreinterpretq_s16_u16(vsubl_u8(vld1_u8(row.upper + x + 1), vld1_u8(row.lower + x)));
        const uint16x8_t gx = vreinterpretq_u16_s16(vhaddq_s16(falling, rising));
        const uint16x8_t gy = vreinterpretq_u16_s16(vhsubq_s16(falling, rising));
        // Neither component exceeds 255 in size, so each square fits 16 unsigned bits, whatever
        // the sign was.
        for (int lane : neon::trueLanes(vcgeq_u16(vqaddq_u16(gx * gx, gy * gy), least))) row.pixel(x + lane);
      },
      [&](Index x) { row.pixel(x); });
}

float sumOfResiduals(Line line, std::span<const EdgePoint> points) {
  float32x4_t sums = vdupq_n_f32(0);
  float tail = 0;
  neon::forEachBlockThenTail<4>(
      0, points.size(),
      [&](Index i) {
        // Relies on EdgePoint being exactly two adjacent 16-bit values, x before y, so that one
        // load splits four points.
        const uint16x4x2_t xy = vld2_u16(&points[i].x);
        const float32x4_t x = vcvtq_f32_u32(vmovl_u16(xy.val[0])), y = vcvtq_f32_u32(vmovl_u16(xy.val[1]));
        sums += vabsq_f32(line.a * x + line.b * y + line.k);
      },
      [&](Index i) { tail += std::abs(line.residual(points[i])); });
  return vaddvq_f32(sums) + tail;
}

struct VectorProfile {
  static void differentiate(const int16_t* profile, Index samples, int16_t* slope) {
    // The first and last slope are not written here, yet forEachPeak reads both as neighbours, so
    // they need values from elsewhere.
    neon::forEachBlockThenTail<8>(
        1, samples - 1, [&](Index i) { vst1q_s16(slope + i, vld1q_s16(profile + i + 1) - vld1q_s16(profile + i - 1)); },
        [&](Index i) { slope[i] = profile[i + 1] - profile[i - 1]; });
  }

  static void forEachPeak(const int16_t* slope, Index samples, int32_t threshold, auto visit) {
    const int16x8_t least = vdupq_n_s16(saturate<int16_t>(threshold));
    neon::forEachBlockThenTail<8>(
        1, samples - 1,
        [&](Index i) {
          const int16x8_t here = vld1q_s16(slope + i);
          // Testing >= on the left but > on the right reports a plateau once, at its last sample:
          // slopes 3, 7, 7, 2 with threshold 5 give only the second 7.
          const uint16x8_t peaks =
              vcgeq_s16(here, vmaxq_s16(least, vld1q_s16(slope + i - 1))) & vcgtq_s16(here, vld1q_s16(slope + i + 1));
          for (int lane : neon::trueLanes(peaks)) visit(i + lane);
        },
        [&](Index i) {
          if (isPeak(slope + i, threshold)) visit(i);
        });
  }
};

}  // namespace

orxStatus orxImageDetectLineSegmentsu8V(const orxPyramidLevel_v2* srcPyr, uint32_t nPyrLevels, uint32_t doBlur,
                                        uint32_t minLineLength, uint32_t gradThreshold, uint32_t maxLineSegments,
                                        uint32_t* indexBuffer, orxLineSegment* lineSegments, uint32_t* nLineSegments,
                                        float cosTolerance) {
  return detectLineSegments({markEdges, sumOfResiduals}, srcPyr, nPyrLevels, doBlur, minLineLength, gradThreshold,
                            maxLineSegments, indexBuffer, lineSegments, nLineSegments, cosTolerance);
}

orxStatus orxFindMultipleMaximau8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   const float* center, const float* direction, uint32_t halfLength,
                                   uint32_t maxNumMaxima, int32_t derivThreshold, float* maxima, uint32_t* numMaxima,
                                   float minCosSquared) {
  return findMaxima<VectorProfile>({src, srcWidth, srcHeight, srcStride}, center, direction, halfLength, maxNumMaxima,
                                   derivThreshold, maxima, numMaxima, minCosSquared);
}

}  // namespace orx

/*
 * Runs four depth operations on vectors: the terms of an ICP step, the correction of disparities,
 * the registration of a depth image to another camera and the conversion of depth to points. The
 * exported functions wrap pointers and strides in images, then call a row helper or a shared
 * driver. The row helpers take four pixels at a time and leave the last one to three to the scalar
 * formula. Registration rows also share a table of records, through which pixels that land on the
 * same target compete.
 */
#include "cpu/geometry/depth.h"

#include "catalogue/geometry.h"
#include "sirvek/common/fast_exp.h"
#include "sirvek/geometry/pixels.h"
#include "sirvek/geometry/space.h"

namespace orx {

using namespace geometry;

namespace {

struct VectorSpace {
  using Vector = PackedVector3;
  static std::array<float, 2> project(Vector p) {
    // One division serves both coordinates.
    const float inverse = 1 / p[2];
    return {p[0] * inverse, p[1] * inverse};
  }
  static void crossProduct(Vector a, Vector b, float* product) { cross(a, b).store(product); }
};

[[gnu::flatten]] void correctRow(const DisparityCorrection op, Index count, float* out, const float* disparity,
                                 const uint8_t* mask, const float* pattern) {
  const auto single = [&](Index x) { out[x] = op.scalar(disparity[x], mask[x], pattern[x]); };
  const auto block = [&](Index x) {
    const uint32_t bytes = loadUnaligned<uint32_t>(mask + x);
    // Subtracting 1 sets the top bit of a 0 byte, and ~bytes drops the bytes whose top bit was
    // already set. Mask bytes 255, 255, 255, 255 give 0xFEFEFEFE & 0 = 0, while 1, 0, 1, 1 give
    // 0x80808000. A borrow may mark higher bytes as well, which does no harm as only zero or
    // nonzero counts.
    if ((bytes - 0x01010101) & ~bytes & 0x80808080) [[unlikely]] {  // One of them is 0.
      // The vector path below does not look at the mask again, so a block with even one masked
      // pixel has to go through the scalar formula.
      for (int i = 0; i < 4; ++i) single(x + i);
      return;
    }
    const float32x4_t d = neon::load(disparity + x);
    // e^t is computed as 2^(t * log2(e)): t = 2 becomes 2^2.885 = 7.389. The minimum caps the
    // power before it reaches fastExp2.
    const float32x4_t power = neon::min((op.a0 - op.a1 * d) * kLog2OfE, neon::splat(op.kHighestPower));
    const float32x4_t corrected = d + neon::load(pattern + x) * neon::fastExp2(power);
    // Depth is 1 / (c1 + c0 * corrected); without the conversion the corrected disparity itself is
    // stored.
    neon::store(out + x, op.toDepth ? FourLanes::reciprocal(op.c1 + op.c0 * corrected) : corrected);
  };
  neon::forEachBlockThenTail<4>(0, count, block, single);
}

[[gnu::flatten]] void registerRow(const Registration registration, Index y, const float* in, float* out,
                                  Image<float*> seen) {
  // Holds the column numbers of the current block. It starts at 0 to 3 and must grow by 4 with
  // each block to stay in step with x.
  float32x4_t columns = laneNumbers();
  const auto block = [&](Index x) {
    const float32x4_t depth = neon::load(in + x);
    const auto landing = registration.land<FourLanes>(columns, y, depth);
    const Pixels pixels(landing.u, landing.v, seen);
    // One comparison tests both depths, since their minimum is positive only if both are. A NaN in
    // either passes through the minimum and fails the test.
    const uint32x4_t visible = pixels.inside & vcgtzq_f32(vminq_f32(depth, landing.depth));
    // The depths must be in `out` before the contest below, which is given the addresses of these
    // elements.
    neon::store(out + x, vbslq_f32(visible, landing.depth, neon::splat(kNoDepth)));

    const auto records = pixels.in(seen);
    // One narrowed mask and an unrolled test: neon::trueLanes costs this loop about a quarter more.
    const uint64_t flags = vget_lane_u64(vreinterpret_u64_u16(vmovn_u32(visible)), 0);
    // Each lane was narrowed to 16 bits, so lane 2 is tested at bit 32. The lanes compete one
    // after another because two of them may land on the same target pixel, and the later one must
    // find what the earlier one left in the record.
    neon::unroll<4>([&](int i) {
      if (flags >> 16 * i & 1) Registration::compete(*records[i], out + x + i);
    });
    columns += 4.0f;
  };
  neon::forEachBlockThenTail<4>(0, seen.width, block,
                                [&](Index x) { registration.registerPixel(x, y, in[x], out + x, seen); });
}

[[gnu::flatten]] void backProjectRow(const std::array<float, 9> rays, float y, Index width, const float* in,
                                     float* out) {
  float32x4_t columns = laneNumbers();
  const auto block = [&](Index x) {
    const float32x4_t depth = neon::load(in + x);
    const auto coordinate = [&](int i) {
      // A depth of 0 or less puts kNoDepth into all three coordinates.
      return vbslq_f32(vclezq_f32(depth), neon::splat(kNoDepth), depth * rayThrough(rays, i, columns, y));
    };
    const float32x4x3_t points = {coordinate(0), coordinate(1), coordinate(2)};
    // Interleaves the vectors as x y z x y z, so four pixels fill twelve floats from 3 * x on.
    vst3q_f32(out + 3 * x, points);
    columns += 4.0f;
  };
  neon::forEachBlockThenTail<4>(0, width, block, [&](Index x) { backProject(rays, x, y, in[x], out + 3 * x); });
}

}  // namespace

orxStatus orxICPJacobianErrorSE3f32V(const uint16_t* depthImage, uint32_t width, uint32_t height, uint32_t depthStride,
                                     const float* points, uint32_t numPoints, const float* pose,
                                     const float* intrinsics, float* distSquared, float* residual, float* jacobian,
                                     float maxDistSquared) {
  icpTerms<VectorSpace>(Image(depthImage, width, height, depthStride), points, numPoints, pose, intrinsics,
                        {distSquared, residual, jacobian}, maxDistSquared);
  return ORVIX_SUCCESS;
}

orxStatus orxUndistortDisparityConvertDepthf32V(const float* disparity, uint32_t width, uint32_t height,
                                                uint32_t disparityStride, const uint8_t* mask, uint32_t maskStride,
                                                const float* distortionPattern, uint32_t patternStride,
                                                int32_t convertToDepth, const float* decayCoefficients,
                                                const float* depthCoefficients, float* dst, uint32_t dstStride) {
  const DisparityCorrection op(decayCoefficients, depthCoefficients, convertToDepth);
  const Image out(dst, width, height, dstStride);
  const Image in(disparity, width, height, disparityStride), pattern(distortionPattern, width, height, patternStride);
  for (Index y = 0; y < height; ++y)
    correctRow(op, width, out.row(y), in.row(y), mask + y * maskStride, pattern.row(y));
  return ORVIX_SUCCESS;
}

orxStatus orxRegisterDepthImagef32V(const float* depth, uint32_t width, uint32_t height, uint32_t depthStride,
                                    const float* pixelToRay, const float* targetProjection, const float* rotation,
                                    const float* translation, float* dst, uint32_t dstStride) {
  const Registration registration(pixelToRay, targetProjection, rotation, translation);
  const Image in(depth, width, height, depthStride);
  const Image out(dst, width, height, dstStride);
  // The status is the driver's own, whereas the other three functions here return success whatever
  // the input.
  return registerRows(width, height,
                      [&](Index y, Image<float*> seen) { registerRow(registration, y, in.row(y), out.row(y), seen); });
}

orxStatus orxConvertDepthImageToPointCloudf32V(const float* depth, uint32_t width, uint32_t height,
                                               uint32_t depthStride, const float* pixelToRay, float* pointCloud,
                                               uint32_t pointCloudStride) {
  const Image in(depth, width, height, depthStride);
  // A point takes three floats, so a depth row of 640 pixels needs 1920 elements here.
  const Image out(pointCloud, 3 * in.width, height, pointCloudStride);
  // The rays go in as a copy, so that writes to the output cannot change them and they can stay in
  // registers.
  for (Index y = 0; y < height; ++y) backProjectRow(localCopy<9>(pixelToRay), y, width, in.row(y), out.row(y));
  return ORVIX_SUCCESS;
}

}  // namespace orx

/*
 * Supplies the NEON kernels for two corner detectors that share their first stages. productBlocks
 * turns image rows into products of gradients, filterBlocks5x5 smooths them, harrisResponses or
 * smallerEigenvalues scores the means, and nextMaximumInBlocks looks for local maxima in five rows
 * of scores. Constant tables bundle these kernels, and the entry points hand a table, the image
 * and the limits to harrisCorners, localHarrisMaximum or goodFeatures.
 */
#include "cpu/features/harris.h"

#include "catalogue/features.h"
#include "sirvek/common/lane_mask.h"
#include "sirvek/features/filter5x5.h"

namespace orx {
namespace {

using namespace features;
using namespace neon;

// A halving subtraction of two bytes is the gradient itself, as a signed byte.
int8x8_t halfDifference(const uint8_t* a, const uint8_t* b) {
  // Halving rounds down and leaves -128 .. 127, which is why the byte can be read as signed: 0 -
  // 255 gives -128, and 10 - 13 gives -2.
  return vreinterpret_s8_u8(vhsub_u8(load<8>(a), load<8>(b)));
}

// The pipeline's images are at least 11 pixels wide, which holds one block.
void productBlocks(Image<const uint8_t> src, Index y, const Moments<int16_t*> out) {
  const uint8_t *above = src.row(y - 1), *row = src.row(y), *below = src.row(y + 1);
  forEachBlock<8>(1, src.width - 1, [=](Index x) {
    const int8x8_t gx = halfDifference(row + x + 1, row + x - 1), gy = halfDifference(below + x, above + x);
    // The largest square is 128 * 128 = 16384, so the products fit int16_t.
    store(out[0] + x, vmull_s8(gx, gx));
    store(out[1] + x, vmull_s8(gy, gy));
    store(out[2] + x, vmull_s8(gx, gy));
  });
}

struct HarrisResponseVector : HarrisResponse {
  static int32x4_t half(int16x4_t a, int16x4_t b, int16x4_t c) {
    const int32x4_t trace = vaddl_s16(a, b);
    // The determinant minus a sixteenth of the squared trace. Means 100, 100, 0 score 10000 - 2500
    // = 7500, while 100, 0, 0, as on a straight edge, score -625.
    return vmlsl_s16(vmull_s16(a, b), c, c) - (trace * trace >> 4);
  }
  static int32x4x2_t vector(int16x8_t a, int16x8_t b, int16x8_t c) {
    return {half(vget_low_s16(a), vget_low_s16(b), vget_low_s16(c)),
            half(vget_high_s16(a), vget_high_s16(b), vget_high_s16(c))};
  }
};

void harrisResponses(Moments<const int16_t*> means, Index count, int32_t* scores) {
  mapRow(HarrisResponseVector(), count, scores, means[0], means[1], means[2]);
}

// The blocks take the root in single precision, so they may differ from the reference by one rounding.
void smallerEigenvalues(const Moments<const int16_t*> means, Index count, float* scores) {
  const auto block = [=](Index x) {
    const int16x4_t a = load<4>(means[0] + x), b = load<4>(means[1] + x), c = load<4>(means[2] + x);
    // Converting with one fractional bit halves without losing the odd half. For a = 5, b = 2 and
    // c = 2, mean is 3.5 and spread 1.5, so the score is 3.5 - sqrt(4 + 2.25) = 1.
    const float32x4_t mean = vcvtq_n_f32_s32(vaddl_s16(a, b), 1), spread = vcvtq_n_f32_s32(vsubl_s16(a, b), 1);
    store(scores + x, mean - vsqrtq_f32(vcvtq_f32_s32(vmull_s16(c, c)) + spread * spread));
  };
  forEachBlockThenTail<4>(
      0, count, block, [=](Index x) { scores[x] = SmallerEigenvalue::scalar(means[0][x], means[1][x], means[2][x]); });
}

// The block loop returns the first column whose score is strictly above the threshold and above
// its 24 neighbours in the 5x5 window, so two equal neighbouring maxima reject each other. Its
// loads span columns begin - 2 .. end + 1.
template <class Score>
[[gnu::flatten]] Index nextMaximumInBlocks(const FiveRows<Score>& around, Index begin, Index end, Score threshold) {
  const FiveRows<Score> rows = around;
  Index x = begin;
  for (; x <= end - 4; x += 4) {
    const auto at = [&](int dx, int dy) { return load(rows[2 + dy] + x + dx); };
    const auto exceeds = [&](Lanes<Score> bound) { return uint32x4_t(at(0, 0) > bound); };

    // Most blocks fail on the threshold and the four nearest neighbours.
    Lanes<Score> bound = max(max(max(at(-1, 0), at(1, 0)), max(at(0, -1), at(0, 1))), splat(threshold));
    if (vmaxvq_u32(exceeds(bound)) == 0) continue;
    unroll<25>([&](int i) {
      const int dx = i % 5 - 2, dy = i / 5 - 2;
      // Skips the four neighbours already in bound, and the centre, which could never exceed
      // itself.
      if (dx * dx + dy * dy > 1) bound = max(bound, at(dx, dy));
    });
    if (const auto passed = trueLanes(exceeds(bound))) return x + *passed;
  }
  // Searches the last zero to three columns and decides what is returned when none qualifies.
  return nextMaximum(around, x, end, threshold);
}

constexpr RowKernels kKernels = {productBlocks, filterBlocks5x5<kBinomialWindow>, PlaneStorage::kSeparate};
constexpr Detector<int32_t> kHarris = {kKernels, harrisResponses, nextMaximumInBlocks<int32_t>};
constexpr Detector<float> kEigenvalue = {kKernels, smallerEigenvalues, nextMaximumInBlocks<float>};

}  // namespace

void orxCornerHarrisu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint32_t border,
                        uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners, int32_t threshold) {
  harrisCorners(kHarris, {src, width, height, stride}, border, threshold, BitMask(), {xy, nCornersMax, nCorners});
}

void orxCornerHarrisInMasku8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint32_t border,
                              uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners, int32_t threshold,
                              const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight) {
  const Image image(src, width, height, stride);
  harrisCorners(kHarris, image, border, threshold, BitMask::over(image, mask, maskWidth, maskHeight),
                {xy, nCornersMax, nCorners});
}

uint32_t orxLocalHarrisMaxu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, uint32_t posX,
                              uint32_t posY, uint32_t* maxX, uint32_t* maxY, uint32_t* maxScore) {
  return localHarrisMaximum(kHarris, {src, width, height, stride}, posX, posY, maxX, maxY, maxScore);
}

// The scores here are float eigenvalues, so the threshold is a float too, unlike the integer one
// of the Harris entry points.
orxStatus orxGoodFeatureToTracku8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                   uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                                   float minDistance, float threshold) {
  return goodFeatures(kEigenvalue, {src, width, height, stride}, border, threshold, minDistance,
                      {xy, nCornersMax, nCorners});
}

}  // namespace orx

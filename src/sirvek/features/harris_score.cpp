/*
 * Supplies the Neon steps of the Harris corner score and passes them, with the caller's arguments,
 * to a shared driver whose status it returns. The constant table names ready-made gradient, box
 * and extrema filters, and wraps the per-pixel formulas in row mappings that work on whole
 * vectors.
 */
#include "cpu/features/harris_score.h"

#include "catalogue/features.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace features;

struct ScaledProductVector : ScaledProduct {
  // Widening to 32 bits comes before the conversion to float: even -32768 * -32768 = 2^30 fits.
  // The low half fills lanes 0 to 3 and the high half lanes 4 to 7, so the order is kept.
  float32x4x2_t vector(int16x8_t a, int16x8_t b) const {
    return {vcvtq_f32_s32(vmull_s16(vget_low_s16(a), vget_low_s16(b))) * scale,
            vcvtq_f32_s32(vmull_high_s16(a, b)) * scale};
  }
};

// An operation on floats whose formula serves vectors as it stands.
template <class Op>
struct OnVectors : Op {
  float32x4_t vector(auto... values) const { return Op::scalar(values...); }
};

constexpr HarrisScoreSteps kSteps = {
    .sobel = {orxFilterSobel3x3u8s16V, orxFilterSobel5x5u8s16V, orxFilterSobel7x7u8s16V},
    .box = orxBoxFilterNxNf32V,
    .boxIsEntryPoint = false,
    .minMax = orxMinMaxLocf32V,
    .multiply = [](ScaledProduct op, auto... planes) { neon::mapRows(ScaledProductVector{op}, planes...); },
    .respond = [](FloatResponse op, auto... planes) { neon::mapRows(OnVectors<FloatResponse>{op}, planes...); },
    .stretch = [](Stretch op, auto... planes) { neon::mapRows(OnVectors<Stretch>{op}, planes...); },
};

}  // namespace

orxStatus orxCornerHarrisScoreu8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride,
                                  float* harrisResp, uint32_t respStride, uint32_t* xy, uint32_t nCornersMax,
                                  uint32_t* nCorners, uint32_t kernelSize, uint32_t blockSize, uint32_t nmsEnabled,
                                  uint32_t normalizeResponse, float threshold, float sensitivity, float nmsWindowSize) {
  // Any nonzero flag counts as on. The response image takes the size of the source but has its own
  // stride.
  return harrisScore(
      kSteps, {kernelSize, blockSize, nmsEnabled != 0, normalizeResponse != 0, threshold, sensitivity, nmsWindowSize},
      {src, width, height, stride}, {harrisResp, width, height, respStride}, xy, nCornersMax, nCorners);
}

}  // namespace orx

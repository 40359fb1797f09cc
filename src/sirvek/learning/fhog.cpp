/*
 * Supplies the NEON steps from which fhog builds gradient histogram features. vote spreads a row
 * of pixels over the histograms of the cells around it, the norm function turns cell energies into
 * inverse block norms, and writeRow makes features of a row of cells. The entry point only hands
 * these three to fhog together with views of the magnitudes and orientations, which share one size
 * but have strides of their own.
 */
#include "cpu/learning/fhog.h"

#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace learning;
using namespace neon;

// One multiplication gives a pixel's four votes, and two additions cast them.
[[gnu::flatten]] void vote(const VotingRow pixels, const Histograms histograms) {
  // The bins cover 180 degrees, and the histograms hold twice as many directions for the full
  // circle. With 9 bins an angle of 355 gives 17.75 and rounds to 18, one past the last direction,
  // hence the wrap below.
  const float binsPerDegree = static_cast<float>(histograms.bins) / 180;
  const uint32x4_t rowWeights = vcombine_u32(vdup_n_u32(pixels.row.weights[0]), vdup_n_u32(pixels.row.weights[1]));
  uint32_t* const cellRow = histograms.at(0, pixels.row.first, 0);
  const Index perDirection = histograms.framed.width, perRow = 2 * histograms.bins * perDirection;
  const auto cast = [&](Index i, uint32_t magnitude, uint32_t anyDirection) {
    const CellShares& column = pixels.columns[i];
    const uint32x2_t columnWeights = load<2>(column.weights);
    // The lanes are upper left, upper right, lower left and lower right. The two cells of a row
    // are neighbours in memory, so each half of the votes is one load and store.
    const uint32x4_t votes = vcombine_u32(columnWeights, columnWeights) * rowWeights * magnitude;
    uint32_t* const upper = cellRow + (histograms.wrap(anyDirection) * perDirection + column.first);
    uint32_t* const lower = upper + perRow;
    store(upper, vsra_n_u32(load<2>(upper), vget_low_u32(votes), 7));
    store(lower, vsra_n_u32(load<2>(lower), vget_high_u32(votes), 7));
  };
  forEachBlockThenTail<4>(
      0, pixels.count,
      [&](Index x) {
        const uint32x4_t magnitudes = vmovl_u16(load<4>(pixels.magnitudes + x));
        const uint32x4_t directions =
            vcvtaq_u32_f32(vcvtq_f32_u32(vmovl_u16(load<4>(pixels.angles + x))) * binsPerDegree);
        // The pixels cast in turn, because neighbours often vote for the same cells and each must
        // see the sums the last one stored.
        unroll<4>([&](int i) { cast(x + i, magnitudes[i], directions[i]); });
      },
      [&](Index x) { cast(x, pixels.magnitudes[x], roundHalfAway<uint32_t>(pixels.angles[x] * binsPerDegree)); });
}

struct FourCells {
  using Value = float32x4_t;
  static Value load(const float* p) { return vld1q_f32(p); }
  static Value load(const uint32_t* p) { return vcvtq_f32_u32(vld1q_u32(p)); }
  static Value clip(Value values) { return min(values, splat(kFhogClip)); }
  // The conversion drops the fraction and the narrowing keeps just the low 16 bits, so values must
  // stay below 65536.
  static void store(uint16_t* p, Value values) { vst1_u16(p, vmovn_u32(vcvtq_u32_f32(values))); }
};

void writeRow(const FhogCells& cells, Index y) {
  forEachBlockThenTail<4>(
      0, cells.firstPlane.width, [&](Index x) { writeFeatures<FourCells, true>(cells, x, y); },
      [&](Index x) { writeFeatures<OneCell, true>(cells, x, y); });
}

}  // namespace

void HogFeature32dimCalculateNormf32V(const float* energy, int32_t width, uint32_t height, uint32_t energyStride,
                                      float* invNorm, uint32_t invNormStride, float epsilon) {
  // Each output covers a square of 2 by 2 cells, so 5 by 4 energies give 4 by 3 inverse norms.
  // Four energies of 1 and an epsilon of 0 give 0.5.
  for (Index y = 0; y + 1 < height; ++y) {
    const float *const top = energy + y * energyStride, *const bottom = top + energyStride;
    float* const out = invNorm + y * invNormStride;
    forEachBlockThenTail<2>(
        0, Index{width} - 1,
        [&](Index x) {
          const float32x2_t sums =
              load<2>(top + x) + load<2>(top + x + 1) + load<2>(bottom + x) + load<2>(bottom + x + 1) + epsilon;
          // The root and the division are done in double precision, two lanes at a time, and only
          // the result is rounded to float.
          store(out + x, vcvt_f32_f64(1.0 / vsqrtq_f64(vcvt_f64_f32(sums))));
        },
        [&](Index x) { out[x] = inverseNorm(top + x, bottom + x, epsilon); });
  }
}

orxStatus orxExtractHOGu16_fhog_fpV(const uint16_t* magnitude, uint32_t width, uint32_t height,
                                    uint32_t magnitudeStride, const uint16_t* orientation, uint32_t orientationStride,
                                    uint32_t cellSize, uint32_t numBins, uint16_t* features, uint8_t is4) {
  return fhog({vote, HogFeature32dimCalculateNormf32V, writeRow}, {magnitude, width, height, magnitudeStride},
              {orientation, width, height, orientationStride}, cellSize, numBins, features, is4);
}

}  // namespace orx

/*
 * Supplies the plain scalar loops for the regular HOG layout and plugs them into the two shared
 * drivers. Each entry point packs its arguments into a `RegularHog` and hands it to the float or
 * the fixed-point driver, which decides the order of cells and blocks and calls back here for
 * votes and scaling. The drivers add up votes in different types, so the voter is a template on
 * the sum. Voting also changes the caller's orientation image.
 */
#include "cpu/learning/hog_regular.h"

namespace orx {
namespace {

using namespace learning;

struct ScalarSteps {
  template <class Sum>
  class Voter {
   public:
    explicit Voter(const VoteTables& tables) : tables_(tables) {}

    void vote(Image<const uint16_t> magnitudes, Image<uint16_t> angles, Sum* bins) const {
      for (Index y = 0; y < angles.height; ++y) {
        for (Index x = 0; x < angles.width; ++x) {
          // The tables have 180 entries, so a larger angle must be reduced before the lookup: 255
          // becomes 179. The result is written back to the image, where overlapping blocks find it
          // already limited.
          if (angles(x, y) > kLastAngle) angles(x, y) = kLastAngle;
          const uint32_t angle = angles(x, y), magnitude = magnitudes(x, y);
          // The shares are 32nds and are not divided out, so sums are 32 times too large.
          // Normalisation cancels this, as the energy comes from the same sums.
          bins[tables_.bin[angle]] += static_cast<Sum>(tables_.share[angle] * magnitude);
          bins[tables_.neighbour[angle]] += static_cast<Sum>(tables_.neighbourShare[angle] * magnitude);
        }
      }
    }

   private:
    const VoteTables& tables_;
  };

  static void normalise(const float* bins, Index count, float energy, bool clipped, uint16_t* features) {
    // The small term makes the norm of an empty block 1e-6, so its features become 0 rather than
    // NaN.
    const float norm = std::sqrt(energy + 1e-12f);
    for (Index i = 0; i < count; ++i) {
      // A bin that is a tenth of the norm gives 12.7 without clipping and 63.5 with it, since
      // clipping makes 0.2 the full 127.
      features[i] = saturate<uint16_t>(clipped ? std::min(bins[i] / norm, 0.2f) / 0.2f * 127 : bins[i] * 127 / norm);
    }
  }

  static uint32_t reduce(uint32_t* bins, Index count) { return reduceBins(bins, count); }

  static void scale(const uint32_t* bins, Index count, uint32_t factorQ16, uint16_t limit, uint16_t* features) {
    // The bins are treated as an image one row high. With a factor of 2 * 65536, a bin of 100
    // gives 200, or 127 where that is the limit.
    mapPixels(ScaleBin{factorQ16, limit}, Image(features, count, 1), Image(bins, count, 1));
  }
};

}  // namespace

orxStatus orxExtractHOGu16_reg_slowC(const uint16_t* magnitude, uint32_t width, uint32_t height,
                                     uint32_t magnitudeStride, uint16_t* orientation, uint32_t orientationStride,
                                     uint32_t cellSize, uint32_t blockSize, uint32_t blockStep, uint32_t numBins,
                                     uint32_t normMethod, uint16_t* features, uint32_t featuresLength,
                                     void* hogHandle) {
  return floatHog<ScalarSteps>(regularHog(magnitude, width, height, magnitudeStride, orientation, orientationStride,
                                          cellSize, blockSize, blockStep, numBins, normMethod, features, featuresLength,
                                          hogHandle));
}

// The block step must be a multiple of the cell size, as extractHog ensures, because the driver
// converts it to whole cells: a step of 12 with cells of 8 would count as one cell.
orxStatus orxExtractHOGu16_reg_fpC(const uint16_t* magnitude, uint32_t width, uint32_t height, uint32_t magnitudeStride,
                                   uint16_t* orientation, uint32_t orientationStride, uint32_t cellSize,
                                   uint32_t blockSize, uint32_t blockStep, uint32_t numBins, uint32_t normMethod,
                                   uint16_t* features, uint32_t featuresLength, void* hogHandle) {
  return fixedPointHog<ScalarSteps>(regularHog(magnitude, width, height, magnitudeStride, orientation,
                                               orientationStride, cellSize, blockSize, blockStep, numBins, normMethod,
                                               features, featuresLength, hogHandle));
}

}  // namespace orx

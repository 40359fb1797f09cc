/*
 * Extracts histogram of oriented gradients features from 16-bit magnitudes and angles, in floating
 * point or in fixed point. regularHog packs the arguments, and the floatHog and fixedPointHog
 * templates drive the steps gathered in VectorSteps. Both kinds of sum can use the same Voter;
 * float bins are then finished by normalise, integer bins by reduce and scale. The last entry
 * point passes these two extractors and the fhog one to extractHog.
 */
#include "cpu/learning/hog_regular.h"

#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace learning;
using namespace neon;

struct ScaleBinVector : ScaleBin {
  // The factor has 16 fractional bits, so 16384 means a quarter and turns a bin of 300 into 75.
  // The products are formed in 32-bit lanes, so bin * factorQ16 must stay below 2^32.
  uint16x8_t vector(uint32x4x2_t bins) const {
    return min(narrowHigh(bins.val[0] * factorQ16, bins.val[1] * factorQ16), splat(limit));
  }
};

struct NormaliseBin {
  float factor, limit;
  // The limit is applied before the conversion to an integer. An infinite limit changes nothing
  // and leaves only the range of the 16-bit result.
  uint16_t scalar(float bin) const { return saturate<uint16_t>(std::min(bin * factor, limit)); }
  uint16x8_t vector(float32x4x2_t bins) const {
    const auto four = [this](float32x4_t values) { return vcvtq_u32_f32(min(values * factor, splat(limit))); };
    return narrow(four(bins.val[0]), four(bins.val[1]));
  }
};

struct VectorSteps {
  // An angle's two bins lie side by side, so one two-lane addition casts both of its votes.
  template <class Sum>
  class Voter {
   public:
    // Works out, for each angle, the lower of its two bins and the shares in memory order. With
    // bin 3, neighbour 2 and shares of 0.75 and 0.25, the pair starts at bin 2 and holds {0.25,
    // 0.75}. A neighbour with a share must be directly beside the bin, since only the first
    // position is kept.
    explicit Voter(const VoteTables& tables) {
      for (Index angle = 0; angle <= kLastAngle; ++angle) {
        const Sum own = tables.share[angle], other = tables.neighbourShare[angle];
        // A neighbour without a share is ignored, whatever its index. The pair then starts at the
        // angle's own bin and adds zero to the one after it.
        const bool otherFirst = other != 0 && tables.neighbour[angle] < tables.bin[angle];
        firstBins_[angle] = tables.bin[angle] - otherFirst;
        shares_[angle] = otherFirst ? Pair{other, own} : Pair{own, other};
      }
    }

    // The size comes from the angles, so the magnitudes must cover at least as much. An angle in
    // the last bin alone still loads and stores the element after it, so bins needs room for one
    // more.
    [[gnu::flatten]] void vote(Image<const uint16_t> magnitudes, Image<const uint16_t> angles, Sum* bins) const {
      const auto cast = [this, bins](uint16_t anyAngle, Sum magnitude) {
        // Larger angles count as the last one, which keeps the lookups inside the tables.
        const Index angle = std::min(anyAngle, kLastAngle);
        Sum* const pair = bins + firstBins_[angle];
        store(pair, load<2>(pair) + shares_[angle] * magnitude);
      };
      for (Index y = 0; y < angles.height; ++y) {
        const uint16_t *const magnitude = magnitudes.row(y), *const angle = angles.row(y);
        forEachBlockThenTail<4>(
            0, angles.width,
            [&](Index x) {
              const auto four = __builtin_convertvector(vmovl_u16(load<4>(magnitude + x)), Lanes<Sum>);
              // Cast one by one, since the pairs of neighbouring pixels may overlap and a joint
              // update would lose votes.
              unroll<4>([&](int i) { cast(angle[x + i], four[i]); });
            },
            [&](Index x) { cast(angle[x], magnitude[x]); });
      }
    }

   private:
    using Pair = Lanes<Sum, 2>;
    Pair shares_[kLastAngle + 1];
    uint8_t firstBins_[kLastAngle + 1];
  };

  // By a reciprocal, so a value may differ from the reference's by 1.
  static void normalise(const float* bins, Index count, float energy, bool clipped, uint16_t* features) {
    // The small term keeps the factor finite when a block has no energy; its zero bins then stay
    // zero.
    const auto factor = static_cast<float>(127.0 / std::sqrt(energy + 1e-12));
    // Clipping at a fifth of the norm and stretching that to 127 is one multiplication by 5 *
    // factor and a minimum. With an energy of 25 a bin of 3 gives 76 unclipped, while clipped its
    // 381 is cut to 127.
    mapRow(clipped ? NormaliseBin{5 * factor, 127} : NormaliseBin{factor, INFINITY}, count, features, bins);
  }

  // Divides the bins by 16 in place, dropping fractions, and returns the sum of the squares of the
  // reduced values. A bin of 100 becomes 6 and adds 36. The sum is kept in 32 bits, so the bins
  // must be small enough for it.
  static uint32_t reduce(uint32_t* bins, Index count) {
    uint32x4_t energies = {};
    for (; count >= 4; count -= 4, bins += 4) {
      const uint32x4_t reduced = load(bins) >> 4;
      store(bins, reduced);
      energies += reduced * reduced;
    }
    // The pointer has moved along with the count, so reduceBins gets just the last zero to three
    // bins.
    return vaddvq_u32(energies) + reduceBins(bins, count);
  }

  static void scale(const uint32_t* bins, Index count, uint32_t factorQ16, uint16_t limit, uint16_t* features) {
    mapRow(ScaleBinVector{{factorQ16, limit}}, count, features, bins);
  }
};

}  // namespace

orxStatus orxExtractHOGu16_reg_slowV(const uint16_t* magnitude, uint32_t width, uint32_t height,
                                     uint32_t magnitudeStride, uint16_t* orientation, uint32_t orientationStride,
                                     uint32_t cellSize, uint32_t blockSize, uint32_t blockStep, uint32_t numBins,
                                     uint32_t normMethod, uint16_t* features, uint32_t featuresLength,
                                     void* hogHandle) {
  return floatHog<VectorSteps>(regularHog(magnitude, width, height, magnitudeStride, orientation, orientationStride,
                                          cellSize, blockSize, blockStep, numBins, normMethod, features, featuresLength,
                                          hogHandle));
}

orxStatus orxExtractHOGu16_reg_fpV(const uint16_t* magnitude, uint32_t width, uint32_t height, uint32_t magnitudeStride,
                                   uint16_t* orientation, uint32_t orientationStride, uint32_t cellSize,
                                   uint32_t blockSize, uint32_t blockStep, uint32_t numBins, uint32_t normMethod,
                                   uint16_t* features, uint32_t featuresLength, void* hogHandle) {
  return fixedPointHog<VectorSteps>(regularHog(magnitude, width, height, magnitudeStride, orientation,
                                               orientationStride, cellSize, blockSize, blockStep, numBins, normMethod,
                                               features, featuresLength, hogHandle));
}

orxStatus orxExtractHOGu16V(const uint16_t* magnitude, uint32_t width, uint32_t height, uint32_t magnitudeStride,
                            uint16_t* orientation, uint32_t orientationStride, uint32_t cellSize, uint32_t blockSize,
                            uint32_t blockStep, uint32_t numBins, uint32_t normMethod, uint16_t* features,
                            uint32_t featuresLength, void* hogHandle) {
  return extractHog<orxExtractHOGu16_reg_slowV, orxExtractHOGu16_reg_fpV, orxExtractHOGu16_fhog_fpV>(
      magnitude, width, height, magnitudeStride, orientation, orientationStride, cellSize, blockSize, blockStep,
      numBins, normMethod, features, featuresLength, hogHandle);
}

}  // namespace orx

// Histograms of oriented gradients: the handle, its tables, the number of features and the choice of a kernel.
#pragma once

#include "catalogue/learning.h"
#include "support/image.h"

namespace orx {

// Gives the four tables for `numBins`, which it builds in the handle unless they are constant. Returns 0.
ORX_EXPORT int32_t preComputeLUT(uint32_t numBins, const uint8_t** bin_lut, const uint8_t** nbin_lut,
                                 const uint8_t** wbin_lut, const uint8_t** wnbin_lut, void* hogHandle);

namespace learning {

inline constexpr uint16_t kLastAngle = 179;

// For each angle, its own bin and the neighbouring one, with their shares of its vote in 32nds.
struct VoteTables {
  uint8_t bin[kLastAngle + 1];
  uint8_t neighbour[kLastAngle + 1];
  uint8_t share[kLastAngle + 1];
  uint8_t neighbourShare[kLastAngle + 1];
};

struct HogHandle {
  uint32_t lutReady;
  uint32_t lutBins;
  VoteTables tables;
};

const VoteTables& prepareVoteTables(uint32_t numBins, void* hogHandle);

struct HogShape {
  Index width, height, cellSize, blockSize, blockStep, bins;

  Index blocksAlong(Index pixels) const { return pixels < blockSize ? 0 : (pixels - blockSize) / blockStep + 1; }
  Index cellsPerSide() const { return blockSize / cellSize; }
  // It may exceed 32 bits.
  uint64_t featureCount(uint32_t normMethod) const;
};

// The FHOG layout's cells along one side: the nearest whole number.
Index roundedCells(Index pixels, Index cellSize);

// The body of orxExtractHOGu16 with one column's three kernels.
template <auto kFloatKernel, auto kFixedKernel, auto kFhogKernel>
orxStatus extractHog(const uint16_t* magnitude, uint32_t width, uint32_t height, uint32_t magnitudeStride,
                     uint16_t* orientation, uint32_t orientationStride, uint32_t cellSize, uint32_t blockSize,
                     uint32_t blockStep, uint32_t numBins, uint32_t normMethod, uint16_t* features,
                     uint32_t featuresLength, void* hogHandle) {
  const HogShape shape{width, height, cellSize, blockSize, blockStep, numBins};
  if (normMethod > ORVIX_HOG_FHOG || featuresLength < shape.featureCount(normMethod)) return ORVIX_BAD_ARGUMENT;
  if (normMethod == ORVIX_HOG_FHOG) {
    return kFhogKernel(magnitude, width, height, magnitudeStride, orientation, orientationStride, cellSize, numBins,
                       features, cellSize == 4);
  }
  const auto kernel = blockStep % cellSize == 0 ? kFixedKernel : kFloatKernel;
  return kernel(magnitude, width, height, magnitudeStride, orientation, orientationStride, cellSize, blockSize,
                blockStep, numBins, normMethod, features, featuresLength, hogHandle);
}

}  // namespace learning
}  // namespace orx

/*
 * Manages the handle of the HOG functions, builds the tables that split a pixel's vote between two
 * orientation bins, and works out how many features an image gives. A caller first gets the
 * feature count and a handle from the init function, passes both to the extraction, and releases
 * the handle at the end. Extraction checks the length against the same count and then picks one of
 * three kernels. The tables for nine bins are built at compile time, while those for other bin
 * counts are written into the handle when they are prepared.
 */
#include "cpu/learning/hog.h"

#include "support/heap_owner.h"

namespace orx {

using namespace learning;

namespace {

// An angle shares its vote between the two bins whose centres are nearest, by closeness. 179 and 0 are no neighbours.
constexpr VoteTables makeVoteTables(Index bins, bool roundToNearest) {
  const auto gap = [](Index a, Index b) { return a > b ? a - b : b - a; };
  const Index width = divideRoundingUp<Index>(kLastAngle + 1, bins), half = width / 2;
  VoteTables tables{};
  for (Index angle = 0; angle <= kLastAngle; ++angle) {
    // With nine bins a bin is 20 degrees wide. Angle 25 lies in bin 1, in its lower half, so its
    // neighbour is bin 0. It is 5 from centre 30 and 15 from centre 10, so the neighbour gets (32
    // * 5 + 10) / 20 = 8 and its own bin 24.
    const Index own = angle / width, neighbour = angle % width > half ? own + 1 : own - 1;
    // At either end, as for angle 5, there is no neighbour. Its entries stay 0, and the own bin
    // takes all 32 shares.
    if (neighbour >= 0 && neighbour < bins) {
      const Index toOwn = gap(angle, own * width + half), toBoth = toOwn + gap(angle, neighbour * width + half);
      tables.neighbour[angle] = neighbour;
      tables.neighbourShare[angle] = (32 * toOwn + (roundToNearest ? toBoth / 2 : 0)) / toBoth;
    }
    tables.bin[angle] = own;
    tables.share[angle] = 32 - tables.neighbourShare[angle];
  }
  return tables;
}

// Only these round to nearest.
constexpr VoteTables kNineBinTables = makeVoteTables(9, true);

}  // namespace

// The result may refer to memory inside the handle, so it is valid only while the handle lives and
// until a call with another bin count overwrites it. For nine bins the handle's own tables are not
// filled.
const VoteTables& learning::prepareVoteTables(uint32_t numBins, void* hogHandle) {
  HogHandle& handle = *static_cast<HogHandle*>(hogHandle);
  handle.lutReady = 1;
  handle.lutBins = numBins;
  if (numBins == 9) return kNineBinTables;
  handle.tables = makeVoteTables(numBins, false);
  return handle.tables;
}

// The four pointers are borrowed from those tables and must not be freed.
int32_t preComputeLUT(uint32_t numBins, const uint8_t** bin_lut, const uint8_t** nbin_lut, const uint8_t** wbin_lut,
                      const uint8_t** wnbin_lut, void* hogHandle) {
  const VoteTables& tables = prepareVoteTables(numBins, hogHandle);
  *bin_lut = tables.bin;
  *nbin_lut = tables.neighbour;
  *wbin_lut = tables.share;
  *wnbin_lut = tables.neighbourShare;
  return 0;
}

Index learning::roundedCells(Index pixels, Index cellSize) {
  return roundHalfAway<Index>(static_cast<float>(pixels) / static_cast<float>(cellSize));
}

uint64_t HogShape::featureCount(uint32_t normMethod) const {
  if (normMethod == ORVIX_HOG_FHOG) {
    // The outer ring of cells gives no features. The subtraction can go below 0 for a small image,
    // which the next line turns into a count of 0.
    const Index columns = roundedCells(width, cellSize) - 2, rows = roundedCells(height, cellSize) - 2;
    return columns > 0 && rows > 0 ? sizeProduct(columns, rows, 3 * bins + 5) : 0;
  }
  // A 64 x 128 image with cells of 8, blocks of 16, a step of 8 and nine bins has 7 * 15 blocks of
  // 2 * 2 cells, so 3780 features.
  return sizeProduct(blocksAlong(width), blocksAlong(height), cellsPerSide(), cellsPerSide(), bins);
}

orxStatus orxHOGInitC(uint32_t width, uint32_t height, uint32_t cellSize, uint32_t blockSize, uint32_t blockStep,
                      uint32_t numBins, uint32_t normMethod, uint32_t* featuresLength, void** hogHandle) {
  const uint64_t length = HogShape{width, height, cellSize, blockSize, blockStep, numBins}.featureCount(normMethod);
  // The count is tested in 64 bits, before it is narrowed for the caller and before anything is
  // allocated.
  if (length > UINT32_MAX) return ORVIX_BAD_ARGUMENT;
  *featuresLength = length;
  HeapObject<HogHandle> handle = makeHeapObject<HogHandle>();
  if (!handle) return ORVIX_NO_MEMORY;
  *hogHandle = handle.release();
  return ORVIX_SUCCESS;
}

// Takes ownership back from the raw pointer that the init function released, and frees it.
void orxHOGDeInitC(void* hogHandle) { HeapObject<HogHandle>(static_cast<HogHandle*>(hogHandle)).reset(); }

orxStatus orxExtractHOGu16C(const uint16_t* magnitude, uint32_t width, uint32_t height, uint32_t magnitudeStride,
                            uint16_t* orientation, uint32_t orientationStride, uint32_t cellSize, uint32_t blockSize,
                            uint32_t blockStep, uint32_t numBins, uint32_t normMethod, uint16_t* features,
                            uint32_t featuresLength, void* hogHandle) {
  return extractHog<orxExtractHOGu16_reg_slowC, orxExtractHOGu16_reg_fpC, orxExtractHOGu16_fhog_fpC>(
      magnitude, width, height, magnitudeStride, orientation, orientationStride, cellSize, blockSize, blockStep,
      numBins, normMethod, features, featuresLength, hogHandle);
}

}  // namespace orx

/*
 * Finds where 16x16 blocks of one image have moved to in a second one. Blocks on a grid over the
 * region are skipped if they are dark or barely changed; for the others BlockSearch seeks the
 * smallest sum of absolute differences around the same place. Matches that are unmoved, poor or
 * indistinct are dropped, and the rest go to four parallel arrays. No capacity is passed, so the
 * caller must provide room for every grid position.
 */
#include "catalogue/tracking.h"
#include "orvix/matching.h"
#include "support/arithmetic.h"
#include "support/image.h"

namespace orx {
namespace {

constexpr Index kBlock = 16;
constexpr int32_t kBadRegion = 2;

// The search for one block. Of equally good positions the first one tried wins.
struct BlockSearch {
  const uint8_t* block;
  Image<const uint8_t> image;
  Index bestX;
  Index bestY;
  // Starts from the unmoved position, which therefore wins ties. The initializer reads the members
  // above, so it must stay below them.
  uint32_t least = differenceAt(bestX, bestY);
  uint32_t most = 0;

  uint32_t differenceAt(Index x, Index y) const {
    return orxSumOfAbsoluteDiff16x16u8(block, image.stride, &image(x, y), image.stride);
  }

  void searchAroundBest(Index reachX, Index reachY, Index step) {
    // The bounds are fixed before the loops, since bestX and bestY change inside them. Clamping
    // keeps the whole block in the image: with a width of 64, bestX 40 and a reach of 15, right is
    // 48, not 55.
    const Index left = std::max<Index>(bestX - reachX, 0), right = std::min(bestX + reachX, image.width - kBlock);
    const Index top = std::max<Index>(bestY - reachY, 0), bottom = std::min(bestY + reachY, image.height - kBlock);
    for (Index y = top; y <= bottom; y += step) {
      for (Index x = left; x <= right; x += step) {
        const uint32_t difference = differenceAt(x, y);
        most = std::max(most, difference);
        if (difference < least) least = difference, bestX = x, bestY = y;
      }
    }
  }
};

}  // namespace

uint32_t calculateBlockSum16x16C(const uint8_t* block, uint32_t stride) {
  uint32_t sum = 0;
  for (Index y = 0; y < kBlock; ++y, block += stride) {
    for (Index x = 0; x < kBlock; ++x) sum += block[x];
  }
  return sum;
}

uint32_t calculateBlockSAD_ZeroMean16x16C(const uint8_t* a, const uint8_t* b, uint32_t stride) {
  // The shift divides by the 256 pixels of a block. Subtracting the means cancels a uniform change
  // of brightness: blocks of all 100 and all 130 differ by 0.
  const int meanA = calculateBlockSum16x16_(a, stride) >> 8, meanB = calculateBlockSum16x16_(b, stride) >> 8;
  uint32_t sum = 0;
  for (Index y = 0; y < kBlock; ++y, a += stride, b += stride) {
    for (Index x = 0; x < kBlock; ++x) sum += std::abs((a[x] - meanA) - (b[x] - meanB));
  }
  return sum;
}

int32_t orxTrackBMOpticalFlow16x16u8C(const uint8_t* src1, const uint8_t* src2, uint32_t width, uint32_t height,
                                      uint32_t srcStride, uint32_t roiLeft, uint32_t roiTop, uint32_t roiRight,
                                      uint32_t roiBottom, uint32_t blockStep, uint32_t searchWidth,
                                      uint32_t searchHeight, uint32_t searchStep, int32_t /*reserved*/,
                                      uint32_t* numVectors, uint32_t* blockX, uint32_t* blockY, uint32_t* matchX,
                                      uint32_t* matchY) {
  // The sums are taken in 64 bits so that a large roiLeft or roiTop cannot wrap and pass. On
  // failure no output is written.
  if (width < kBlock || height < kBlock || srcStride < width || roiRight > width || roiBottom > height ||
      uint64_t{roiRight} < uint64_t{roiLeft} + kBlock || uint64_t{roiBottom} < uint64_t{roiTop} + kBlock ||
      !blockStep || !searchStep) {
    return kBadRegion;
  }
  const Image first(src1, width, height, srcStride), second(src2, width, height, srcStride);
  const Index lastX = std::min(roundUp<Index>(roiRight, blockStep), first.width - kBlock);
  const Index lastY = std::min(roundUp<Index>(roiBottom, blockStep), first.height - kBlock);

  uint32_t count = 0;
  // The grid is aligned to multiples of blockStep, so blocks can begin before the region: roiTop
  // 20 with a step of 16 starts at 16.
  for (Index y = roiTop - roiTop % blockStep; y <= lastY; y += blockStep) {
    for (Index x = roiLeft - roiLeft % blockStep; x <= lastX; x += blockStep) {
      // The block needs a mean of 20, and a change of 5 per pixel plus 8% of its brightness.
      const uint32_t sum = calculateBlockSum16x16_(&first(x, y), srcStride);
      // A block with a mean of 100 sums to 25600 and needs a change of at least 2048 + 1280 =
      // 3328.
      if (sum < 20 * 256 ||
          calculateBlockSAD_ZeroMean16x16_(&first(x, y), &second(x, y), srcStride) < sum * 8 / 100 + 5 * 256)
        continue;

      BlockSearch search = {&first(x, y), second, x, y};
      search.searchAroundBest(searchWidth, searchHeight, searchStep);
      // A coarse search leaves the neighbours of its best position untried.
      if (searchStep > 1) search.searchAroundBest(1, 1, 1);
      // The match must differ by less than half the block's brightness, and by less than half of
      // the worst position tried.
      if ((search.bestX == x && search.bestY == y) || 2 * search.least >= sum || search.least >= search.most / 2)
        continue;
      blockX[count] = x;
      blockY[count] = y;
      matchX[count] = search.bestX;
      matchY[count] = search.bestY;
      ++count;
    }
  }
  *numVectors = count;
  return 0;
}

}  // namespace orx

// Template searches by normalised cross-correlation. The columns differ only in the kernels that they call.
#include "cpu/tracking/patch_search.h"

#include "catalogue/matching.h"
#include "catalogue/statistics.h"
#include "catalogue/tracking.h"
#include "support/scratch.h"

namespace orx {
using namespace tracking;

namespace {

// Real scores of a winner lie between 0 and 128, so this value cannot be mistaken for one.
constexpr int32_t kLowVariance = -127;  // In place of a score.

struct Sums {
  uint32_t pixels;
  uint32_t squares;
};

// The product of two sums over a window, divided by its pixels: what centring takes off a sum of products.
struct ExactMeans {
  uint32_t count;
  // The product must fit 32 bits. An 8 x 8 window sums to at most 64 * 255 = 16320, whose square
  // is 266,342,400.
  uint32_t operator()(uint32_t a, uint32_t b) const { return a * b / count; }
};
struct FloatMeans {
  float share;
  // Multiplying by the share first keeps the intermediate in floating point, at the price of
  // rounding.
  uint32_t operator()(uint32_t a, uint32_t b) const { return saturate<uint32_t>((share * a) * b); }
};

// The variance times the pixel count.
int32_t spreadOf(Sums sums, auto means) { return sums.squares - means(sums.pixels, sums.pixels); }

// One search over the candidates (0, 0) to (2 * reachX, 2 * reachY), given the integrals of the area they cover.
template <class Means>
struct Search {
  // Both searches fill these fields by position, so their order matters. The reaches are half
  // sizes: a row has 2 * reachX + 1 candidates.
  Index patchWidth, patchHeight, reachX, reachY;
  Means means;
  Sums patch;
  const uint32_t* sums;
  const uint32_t* squares;
  int32_t* covariances;  // One per candidate; 0 where it does not correlate.
  // Stays -1 until a candidate with positive covariance and enough variance turns up.
  Index bestX = -1, bestY = -1;
  float bestSquared = 1, bestSpread = 1;

  int32_t patchSpread() const { return spreadOf(patch, means); }
  bool hasWinner() const { return bestX >= 0; }
  bool hasMatch() const { return bestSquared != 1; }  // A covariance of 1 is mere rounding.

  // Scores the candidates of row y that lie within `reach` of its middle, given their dot products with the template.
  // Scores are compared cross-multiplied, which spares the roots and divisions.
  void scoreRow(Index y, Index reach, const uint32_t* dots) {
    // Clears the whole row first, so candidates outside a disc and those rejected below read as 0
    // in subPixelOffset.
    std::fill_n(&covariance(0, y), 2 * reachX + 1, 0);
    for (Index x = reachX - reach; x <= reachX + reach; ++x) {
      const Sums window = windowAt(x, y);
      // The dot products start at the row's first scored candidate, and the pointer must advance
      // even when the candidate is then skipped.
      const int32_t numerator = *dots++ - means(patch.pixels, window.pixels);
      // Drops candidates that do not correlate or correlate negatively; squaring below would
      // otherwise hide the sign.
      if (numerator < 1) continue;
      const int32_t spread = spreadOf(window, means);
      if (spread < 1 || exactSpread(window) < 1 || patchSpread() < 1) continue;  // Flat, up to the float means.
      covariance(x, y) = numerator;
      const float squared = static_cast<float>(numerator) * static_cast<float>(numerator);
      // The template's spread is common to all candidates and left out. A covariance of 30 with
      // spread 100 beats 20 with spread 50, as 900 * 50 > 400 * 100. On a tie the earlier
      // candidate stays.
      if (hasWinner() && !(squared * bestSpread > bestSquared * static_cast<float>(spread))) continue;
      bestX = x, bestY = y, bestSquared = squared, bestSpread = spread;
    }
  }

  // Needs a winner, since it reads the window at bestX and bestY. A threshold of 0 turns the
  // variance test off; otherwise it is compared with the variance times the pixel count.
  int32_t bestScore(int32_t threshold) const {
    return threshold != 0 && exactSpread(windowAt(bestX, bestY)) <= threshold ? kLowVariance : score(bestX, bestY);
  }

  // The vertex of the parabola through the best score and its neighbours along (stepX, stepY).
  float subPixelOffset(Index stepX, Index stepY) const {
    const Index best = stepX ? bestX : bestY, last = 2 * (stepX ? reachX : reachY);
    // Both neighbours must lie inside the covariance table before they are read.
    if (best < 1 || best >= last - 1) return 0;
    // A 0 marks a neighbour that was skipped or rejected, and its score would mean nothing.
    if (covariance(bestX - stepX, bestY - stepY) < 1 || covariance(bestX + stepX, bestY + stepY) < 1) return 0;
    const int32_t before = score(bestX - stepX, bestY - stepY), peak = score(bestX, bestY),
                  after = score(bestX + stepX, bestY + stepY);
    // Scores 100, 120 and 110 give a curvature of 480 - 420 = 60 and an offset of 10 / 60, about
    // 0.17 towards the later neighbour.
    const int32_t curvature = 4 * peak - 2 * (before + after);
    // Equal scores would divide by zero. With the peak at least as high as both neighbours, the
    // offset stays within half a pixel.
    if (peak < before || peak < after || curvature == 0) return 0;
    return static_cast<float>(after - before) / static_cast<float>(curvature);
  }

  int32_t& covariance(Index x, Index y) const { return covariances[y * (2 * reachX + 1) + x]; }
  // Divides exactly whichever means the search uses, so the flatness test and the final score do
  // not inherit the float rounding.
  int32_t exactSpread(Sums window) const {
    return spreadOf(window, ExactMeans{static_cast<uint32_t>(patchWidth * patchHeight)});
  }

  Sums windowAt(Index x, Index y) const {
    // The integrals have one extra row and column, so reach 5 with an 8-pixel template gives a
    // pitch of 19. Four corners yield a window's sum at a cost that does not depend on its size.
    const Index pitch = 2 * reachX + patchWidth + 1, top = y * pitch + x, bottom = top + patchHeight * pitch;
    const auto over = [&](const uint32_t* table) {
      return table[top] + table[bottom + patchWidth] - table[top + patchWidth] - table[bottom];
    };
    return {over(sums), over(squares)};
  }

  int32_t score(Index x, Index y) const {
    // The spreads become floats before they are multiplied, as their integer product could
    // overflow.
    const float norm = std::sqrt(static_cast<float>(patchSpread()) * static_cast<float>(exactSpread(windowAt(x, y))));
    // A perfect match scores 128, and the cap absorbs rounding above it. Covariance 90 with both
    // spreads 100 gives 115.2 before rounding.
    return std::min(saturate<int32_t>(static_cast<float>(covariance(x, y)) * 128 / norm + 0.5f), 128);
  }
};

// ---- 8x8 templates ----

void integrateOnReference(const uint8_t* img, uint32_t width, uint32_t height, int32_t x, int32_t y, uint32_t areaW,
                          uint32_t areaH, uint32_t* sums, uint32_t* squares) {
  // The width is passed again as the stride, so the image's rows must be packed without padding.
  orxIntegratePatchu8C(img, width, height, width, x, y, areaW, areaH, sums, squares);
}

}  // namespace

// Clears the position and score first, then checks the arguments, rejects a flat template and
// scores row by row. The sub-pixel offsets are written only on kFound and only if asked for.
[[gnu::flatten]] Outcome tracking::search8x8(const SearchKernels& method, const uint8_t* patch, const uint8_t* img,
                                             uint16_t imgW, uint16_t imgH, Index x, Index y, Index reach,
                                             int32_t threshold, uint16_t* bestX, uint16_t* bestY, int32_t* bestNCC,
                                             uint32_t doSubPixel, float* subX, float* subY) {
  // The tables live on the stack, sized for a reach of 5: 11 x 11 candidates, and integrals of 19
  // x 19 entries.
  constexpr Index kMaxReach = 5, kMaxSide = 2 * kMaxReach + 1, kTableSize = (kMaxSide + 8) * (kMaxSide + 8);
  *bestX = *bestY = *bestNCC = 0;
  const Index margin = reach + 4;
  if (reach > 9) return kTooLarge;
  // With reach 5 the margin is 9, so in an image 100 pixels wide x may run from 9 to 90.
  if (x < margin || y < margin || x + margin >= imgW || y + margin >= imgH) return kOutsideImage;
  // Must come before the tables are filled, which hold no larger reach. Reaches 6 to 9 therefore
  // end here, after the border check.
  if (reach > kMaxReach) return kNoMatch;

  uint32_t sums[kTableSize], squares[kTableSize], dots[kMaxSide], patchSquares;
  int32_t covariances[kMaxSide * kMaxSide];
  uint16_t patchSum;
  method.integrate(img, imgW, imgH, x - margin, y - margin, 2 * margin, 2 * margin, sums, squares);
  method.sumTemplate(patch, &patchSum, &patchSquares);
  Search<ExactMeans> search = {8, 8, reach, reach, {64}, {patchSum, patchSquares}, sums, squares, covariances};
  // Tested before any dot product, as the template's variance is the same for every candidate.
  if (threshold != 0 && search.patchSpread() < threshold) {
    *bestNCC = kLowVariance;
    return kFlatTemplate;
  }

  for (Index dy = -reach; dy <= reach; ++dy) {
    // On a disc the row narrows until its ends lie within the radius: for reach 5 and dy = 3 it
    // stops at 4, since 16 + 9 = 25. It reaches 0 at the latest, because dy never exceeds the
    // reach.
    Index rowReach = reach;
    while (method.isDisc && rowReach * rowReach + dy * dy > reach * reach) --rowReach;
    method.dotProducts(patch, img, imgW, imgH, x - rowReach, y + dy, 2 * rowReach + 1, dots);
    search.scoreRow(dy + reach, rowReach, dots);
  }
  // The integrals begin 4 pixels before the first candidate, so the position reported is where
  // template pixel (4, 4) lands. It is set even if the search then ends without a match or on a
  // flat window.
  if (search.hasWinner()) *bestX = x - reach + search.bestX, *bestY = y - reach + search.bestY;
  if (!search.hasMatch()) return kNoMatch;
  *bestNCC = search.bestScore(threshold);
  if (*bestNCC == kLowVariance) return kFlatWindow;
  if (doSubPixel) *subX = search.subPixelOffset(1, 0), *subY = search.subPixelOffset(0, 1);
  return kFound;
}

int32_t orxNCCPatchOnCircle8x8u8C(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                                  uint16_t srchX, uint16_t srchY, uint16_t srchR, uint32_t lowVarianceThreshold,
                                  uint16_t* bestX, uint16_t* bestY, int32_t* bestNCC, uint32_t doSubPixel, float* subX,
                                  float* subY) {
  constexpr SearchKernels kMethod = {true, integrateOnReference, orxIntegrateImageLine64u8C, orxDotProduct8x8u8C};
  return search8x8(kMethod, patch, img, imgW, imgH, srchX, srchY, srchR, lowVarianceThreshold, bestX, bestY, bestNCC,
                   doSubPixel, subX, subY);
}

int32_t orxNCCPatchOnSquare8x8u8C(const uint8_t* patch, const uint8_t* img, uint16_t imgW, uint16_t imgH,
                                  uint16_t srchX, uint16_t srchY, uint16_t srchW, uint32_t lowVarianceThreshold,
                                  uint16_t* bestX, uint16_t* bestY, int32_t* bestNCC, uint32_t doSubPixel, float* subX,
                                  float* subY) {
  constexpr SearchKernels kMethod = {false, orxIntegratePatchu8, orxIntegrateImageLine64u8, orxDotProduct8x8u8};
  // Halving rounds down, so widths 10 and 11 both search 11 columns.
  return search8x8(kMethod, patch, img, imgW, imgH, srchX, srchY, srchW / 2, lowVarianceThreshold, bestX, bestY,
                   bestNCC, doSubPixel, subX, subY);
}

// ---- Templates of any size ----

void integrateImageLineC(const uint8_t* src, uint32_t count, uint16_t* sum, uint32_t* sumOfSquares) {
  uint32_t pixels = 0, squares = 0;
  for (uint32_t i = 0; i < count; ++i) pixels += src[i], squares += src[i] * src[i];
  *sum = pixels;
  *sumOfSquares = squares;
}

void dotProductNC(const uint8_t* patch, uint32_t patchW, uint32_t patchH, const uint8_t* img, uint32_t stride,
                  uint32_t x, uint32_t y, uint32_t count, uint32_t* dots) {
  // (x, y) is the place of the template's middle pixel, so half its size is taken off to find the
  // window's corner. Each further dot product moves one pixel right.
  const uint8_t* corner = img + Index{y - patchH / 2} * stride + (x - patchW / 2);
  for (uint32_t k = 0; k < count; ++k) dots[k] = dotProductAt({patch, patchW, patchH}, corner + k, stride);
}

// Searches for several templates stored back to back, each around its own centre. The first one
// that fails ends the call: earlier results stay, and later ones keep the zeros set at the start.
orxStatus orxNCCPatchesOnRectu8C(const uint8_t* patches, uint32_t patchW, uint32_t patchH, const uint8_t* img,
                                 uint32_t imgW, uint32_t imgH, uint32_t imgStride, const uint32_t* srchX,
                                 const uint32_t* srchY, uint32_t srchW, uint32_t srchH, int32_t lowVarianceThreshold,
                                 uint32_t* bestX, uint32_t* bestY, int32_t* bestNCC, uint32_t doSubPixel, float* subX,
                                 float* subY, uint32_t numPatches) {
  const Index reachX = srchW / 2, reachY = srchH / 2, marginX = reachX + patchW / 2, marginY = reachY + patchH / 2;
  // Checks every position before searching, so one bad position means that no template is
  // searched.
  for (uint32_t i = 0; i < numPatches; ++i) {
    bestX[i] = bestY[i] = bestNCC[i] = 0;
    if (srchX[i] < marginX || srchX[i] + marginX >= imgW || srchY[i] < marginY || srchY[i] + marginY >= imgH)
      return ORVIX_BAD_ARGUMENT;
  }

  // Two integrals, the covariances and one row of dot products; none is larger than an integral.
  const Index areaW = 2 * reachX + patchW, areaH = 2 * reachY + patchH, pixels = patchW * patchH;
  const Scratch<uint32_t> memory(sizeProduct(areaW + 1, 3 * (areaH + 1) + 1));
  if (!memory) return ORVIX_NO_MEMORY;
  const Index tableSize = (areaW + 1) * (areaH + 1);
  // The block holds sums, squares, covariances and dots in that order. A 16 x 16 template with
  // reach 4 has tables of 25 * 25 = 625 entries, so the dots start at 1875 of 1900.
  uint32_t *const sums = memory.data(), *const squares = sums + tableSize, *const dots = squares + 2 * tableSize;
  int32_t* const covariances = reinterpret_cast<int32_t*>(squares + tableSize);

  for (uint32_t i = 0; i < numPatches; ++i, patches += pixels) {
    const Index left = srchX[i] - reachX, top = srchY[i] - reachY;  // The first candidate.
    // Each template has its own search area, so the integrals are rebuilt in the same memory every
    // time.
    orxIntegratePatchu8_v2(img, imgW, imgH, imgStride, srchX[i] - marginX, srchY[i] - marginY, areaW, areaH, sums,
                           squares);
    uint16_t patchSum;
    uint32_t patchSquares;
    integrateImageLine_(patches, pixels, &patchSum, &patchSquares);
    Search<FloatMeans> search = {patchW, patchH,  reachX,     reachY, {1.0f / pixels}, {patchSum, patchSquares},
                                 sums,   squares, covariances};
    if (lowVarianceThreshold != 0 && search.patchSpread() < lowVarianceThreshold) {
      bestNCC[i] = kLowVariance;
      return ORVIX_BAD_ARGUMENT;
    }

    for (Index row = 0; row <= 2 * reachY; ++row) {
      // Passes the centre of the row's first candidate; dotProductN_ takes off half the template
      // itself.
      dotProductN_(patches, patchW, patchH, img, imgStride, left, top + row, 2 * reachX + 1, dots);
      search.scoreRow(row, reachX, dots);
    }
    // Written before the match is judged, so a failing template can still report a position.
    if (search.hasWinner()) bestX[i] = left + search.bestX, bestY[i] = top + search.bestY;
    if (!search.hasMatch()) return ORVIX_FAILURE;
    bestNCC[i] = search.bestScore(lowVarianceThreshold);
    if (bestNCC[i] == kLowVariance) return ORVIX_FAILURE;
    if (doSubPixel) subX[i] = search.subPixelOffset(1, 0), subY[i] = search.subPixelOffset(0, 1);
  }
  return ORVIX_SUCCESS;
}

}  // namespace orx

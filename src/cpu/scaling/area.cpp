/*
 * Resamples 8-bit images by area, in one of three ways that resampleArea chooses. Whole ratios in
 * both directions take box means and repeated pixels, with no tables. Otherwise fillCoverage works
 * out which source pixels lie under each destination column and row, and with what weights. Those
 * tables go to the four-point kernel when neither direction shrinks, and to the weighted sums when
 * one does. The pixel loops come in through AreaKernels, so the choice and the weights are the
 * same for each set of kernels.
 */
#include "cpu/scaling/area.h"

namespace orx::scaling {
namespace {

bool isWholeRatio(Index a, Index b) { return a % b == 0 || b % a == 0; }

float ratio(Index a, Index b) { return static_cast<float>(a) / static_cast<float>(b); }

// Shrinks where the destination is smaller, and then repeats pixels and rows where it is larger. The shrunken image
// lies at the right end of the rows that it is spread over, so this takes no memory.
void resampleByWholeRatios(Source src, Target dst, const AreaKernels& kernels) {
  const Index width = std::min(src.width, dst.width), height = std::min(src.height, dst.height);
  const Index timesX = dst.width / width, timesY = dst.height / height;
  // From 8 x 2 to 4 x 6, the shrunken image is 4 x 2 and lies on destination rows 0 and 3. From a
  // width of 2 to 6, it starts at pixel 4 of each row.
  const Target shrunken(dst.data + (dst.width - width), width, height, dst.stride * timesY);
  if (sameSize(src, shrunken)) {
    copy(src, shrunken);
  } else {
    kernels.roundedBoxMeans(src, shrunken, {src.width / width, src.height / height});
  }

  for (Index y = 0; y < height; ++y) {
    // The first row of a group must be complete before it is repeated downwards.
    if (timesX > 1) kernels.repeatPixels(shrunken.row(y), width, timesX, dst.row(y * timesY));
    for (Index i = 1; i < timesY; ++i) repeatPreviousRow(dst, y * timesY + i);
  }
}

// What becomes of a span that ends exactly where a source pixel begins.
enum class ExactEnd { kNextPixelWeighsNothing, kStopsBeforeIt };

// Each span starts where the last one ended. From 5 pixels to 2, the first span runs from 0 to
// 2.5: pixel 0 weighs 0.4, pixel 2 weighs 0.2, and pixel 1 between them gets the whole weight of
// 0.4.
void fillCoverage(TapPairs<float> pairs, Index srcSize, ExactEnd exactEnd) {
  const float step = ratio(srcSize, pairs.count), inverse = ratio(pairs.count, srcSize);
  const int32_t lastPixel = saturate<int32_t>(srcSize - 1);
  float end = 0.0f;
  for (Index k = 0; k < pairs.count; ++k) {
    const float start = std::exchange(end, end + step);
    TapPair<float> pair{saturate<int32_t>(start), saturate<int32_t>(end), 0.0f, 0.0f};
    pair.firstWeight = inverse * ((static_cast<float>(pair.first) - start) + 1.0f);
    pair.secondWeight = inverse * (end - static_cast<float>(pair.second));
    // From 9 pixels to 6, the second span runs from 1.5 to 3. It then ends with pixel 2 at weight
    // 2/3, not with pixel 3 at weight 0. For rows this matters because forEachAreaRow compares the
    // taps to find repeated rows.
    if (exactEnd == ExactEnd::kStopsBeforeIt && pair.secondWeight == 0.0f && pair.second > pair.first) {
      --pair.second;
      pair.secondWeight = inverse;
    }
    if (pair.second > lastPixel) {
      // Rounding errors can carry the span past the source. The last pixel stands in for that part.
      pair.first = std::min(pair.first, lastPixel);
      pair.second = lastPixel;
      pair.secondWeight = std::min(inverse, 1.0f) + inverse * (end - static_cast<float>(srcSize));
    }
    // Both taps read the same pixel, so two halves count it once.
    if (pair.first == pair.second) pair.firstWeight = pair.secondWeight = 0.5f;
    pairs.set(k, pair);
  }
}

void roundedBoxMeans(Source src, Target dst, Box box) { boxMeans<RoundedMean>(src, dst, box); }

orxStatus weightedSums(Source src, Target dst, const Coverage& coverage) {
  forEachAreaRow(dst, coverage,
                 [&](TapPair<float> rows, uint8_t* out) { weighPatches(src, coverage, rows, out, WeighWholePatch()); });
  return ORVIX_SUCCESS;
}

}  // namespace

// Cuts the area into single pixels at the corners, strips along the edges and a block in the
// middle. Columns 2 to 5 give 2 on the left, 3 and 4 in the middle, and 5 on the right.
[[gnu::flatten]] Patch<float> patchOf(Source src, TapPair<float> columns, TapPair<float> rows) {
  const auto thirds = [&](Index top, Index height) {
    const auto sum = [&](Index left, Index width) {
      return static_cast<float>(boxSum(src, left, top, {width, height}));
    };
    return Patch<float>::Thirds{sum(columns.first, 1),
                                sum(Index{columns.first} + 1, columns.second - columns.first - 1),
                                sum(columns.second, 1)};
  };
  return {.top = thirds(rows.first, 1),
          .middle = thirds(Index{rows.first} + 1, rows.second - rows.first - 1),
          .bottom = thirds(rows.second, 1),
          .leftWeight = columns.firstWeight,
          .rightWeight = columns.secondWeight,
          .topWeight = rows.firstWeight,
          .bottomWeight = rows.secondWeight};
}

void repeatPixels(const uint8_t* in, Index count, Index times, uint8_t* out) {
  // The pixel is copied first, because std::fill_n takes a reference and the last pixels may lie
  // in the range being filled.
  for (Index x = 0; x < count; ++x) out = std::fill_n(out, times, uint8_t{in[x]});
}

orxStatus resampleArea(Source src, Target dst, const AreaKernels& kernels) {
  if (isWholeRatio(src.width, dst.width) && isWholeRatio(src.height, dst.height)) {
    resampleByWholeRatios(src, dst, kernels);
    return ORVIX_SUCCESS;
  }

  const ScratchTapTables tables(dst);
  if (!tables) return ORVIX_NO_MEMORY;
  fillCoverage(tables.columns, src.width, ExactEnd::kNextPixelWeighsNothing);
  fillCoverage(tables.rows, src.height, ExactEnd::kStopsBeforeIt);

  const Coverage coverage{.tables = tables,
                          .wholeColumn = std::min(ratio(dst.width, src.width), 1.0f),
                          .wholeRow = std::min(ratio(dst.height, src.height), 1.0f),
                          .shrinksX = ratio(src.width, dst.width) > 1.0f,
                          .shrinksY = ratio(src.height, dst.height) > 1.0f};
  // A span is then no longer than one source pixel, so its two taps cover it.
  if (!coverage.shrinksX && !coverage.shrinksY) return kernels.fourPoint(src, dst, tables, 0.5f);
  return kernels.weightedSums(src, dst, coverage);
}

orxStatus scaleu8AreaC(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  return resampleArea({src, srcWidth, srcHeight, srcStride}, {dst, dstWidth, dstHeight, dstStride},
                      {roundedBoxMeans, repeatPixels, fourPointReference, weightedSums});
}

}  // namespace orx::scaling

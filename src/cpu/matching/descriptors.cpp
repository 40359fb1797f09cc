/*
 * Turns image patches into 36-byte descriptors, and supplies the statistics, scaling and score
 * sorting that go with them. A patch's weighted gradients are summed over a 3 x 3 grid of cells,
 * four sums to a cell, and quantiseDescriptor then clamps and scales those sums to signed bytes.
 * The other exported functions are independent of this path and of one another.
 */
#include "cpu/matching/descriptors.h"

#include <cstdlib>

#include "catalogue/matching.h"
#include "support/arithmetic.h"

namespace orx {

using namespace matching;

namespace {

// Rounded down.
uint32_t integerSqrt(uint32_t value) {
  uint32_t root = 0;
  // Tries the bits from the top and keeps those whose square still fits. For 30 it keeps 4,
  // refuses 6 because 36 is too large, and keeps 5. Starting at bit 15 keeps the square within 32
  // bits.
  for (uint32_t bit = 1 << 15; bit != 0; bit >>= 1) {
    if ((root | bit) * (root | bit) <= value) root |= bit;
  }
  return root;
}

// Of two equal or unordered values, both give the second.
float smaller(float a, float b) { return a < b ? a : b; }
float larger(float a, float b) { return a > b ? a : b; }

void sortFour(float* v) {
  const float low0 = smaller(v[0], v[2]), high0 = larger(v[0], v[2]);
  const float low1 = smaller(v[1], v[3]), high1 = larger(v[1], v[3]);
  // The least and greatest come from the lows and the highs; these two are left to be ordered. For
  // 4, 1, 3, 2 they are 3 and 2.
  const float innerLow = larger(low0, low1), innerHigh = smaller(high0, high1);
  v[0] = smaller(low0, low1);
  v[1] = smaller(innerLow, innerHigh);
  v[2] = larger(innerLow, innerHigh);
  v[3] = larger(high0, high1);
}

}  // namespace

int32_t matching::quantiseDescriptor(GradientSums sums, int8_t* descriptor, int32_t* squaredNorm) {
  uint32_t energy = 0;
  int32_t largest = 0;
  for (int32_t& sum : sums) {
    // The shift rounds down, so sums from 0 to 7 become 0 but -1 stays -1.
    sum >>= 3;
    energy += sum * sum;
    largest = std::max(largest, std::abs(sum));
  }
  if (energy == 0) return -1;

  // An energy of 10000 has the root 100 and gives 500 / 32 = 15, so a sum of 40 is cut to 15 and
  // scaled to 127. The minimum of 1 keeps the divisor below from being 0.
  const int32_t limit = std::max<int32_t>(5 * integerSqrt(energy) / 32, 1);
  const float scale = 127.0f / static_cast<float>(std::min(largest, limit));
  for (Index i = 0; i < kDescriptorLength; ++i) {
    descriptor[i] = saturate<int8_t>(scale * static_cast<float>(std::clamp(sums[i], -limit, limit)));
  }
  *squaredNorm = dot(descriptor, descriptor, kDescriptorLength);
  return 0;
}

int32_t orxDescriptor17x17u8To36s8C(const uint8_t* patch, int8_t* descriptor, int32_t* squaredNorm) {
  const Image pixel(patch, kPatchSide, kPatchSide);
  GradientSums sums{};
  for (Index y = 1; y < kPatchSide - 1; ++y) {
    for (Index x = 1; x < kPatchSide - 1; ++x) {
      const int32_t weight = kGradientWeights[y - 1][x - 1];
      const int32_t dx = weight * (pixel(x + 1, y) - pixel(x - 1, y));
      const int32_t dy = weight * (pixel(x, y + 1) - pixel(x, y - 1));
      // The pixel at x = 12, y = 7 is in column 2 of row 1, which is cell 5, so its sums start at
      // 20.
      int32_t* const cell = &sums[4 * (3 * ((y - 1) / kCellSide) + (x - 1) / kCellSide)];
      cell[0] += dx;
      cell[1] += dy;
      cell[2] += std::abs(dx);
      cell[3] += std::abs(dy);
    }
  }
  return quantiseDescriptor(sums, descriptor, squaredNorm);
}

int32_t orxDescriptorSampledMeanAndVar36f32C(const float* src, int32_t first, int32_t last, const int32_t* indices,
                                             float* means, float* vars, float* /*reserved*/) {
  const std::span sample = sampledIndices(indices, first, last);
  const float inverseCount = 1.0f / static_cast<float>(sample.size());
  for (Index d = 0; d < kDescriptorLength; ++d) {
    float sum = 0, squares = 0;
    for (const Index index : sample) {
      const float value = src[kDescriptorLength * index + d];
      sum += value;
      squares += value * value;
    }
    means[d] = inverseCount * sum;
    // Equals the sum of squared deviations, not divided by the count. For 1 and 3 it is 10 - 4 * 2
    // = 2.
    vars[d] = squares - sum * means[d];
  }
  return 0;
}

int32_t orxVecNormalize36s8f32C(const int8_t* src, uint32_t srcStride, const float* invLengths, uint32_t numVecs,
                                float* dst, const int32_t* stopFlag, float targetNorm) {
  // The flag is read once, before any output, so setting it later does not interrupt the loop.
  if (isStopped(numVecs, stopFlag)) return 0;
  for (Index i = 0; i < numVecs; ++i) {
    const float scale = invLengths[i] * targetNorm;
    for (Index k = 0; k < kDescriptorLength; ++k) *dst++ = scale * static_cast<float>(src[i * srcStride + k]);
  }
  return 0;
}

void orxSort8Scoresf32C(float* inScores, float* outScores) {
  sortFour(inScores);
  sortFour(inScores + 4);
  std::array<float, 8> merged;  // Not the output itself, which may be the input.
  int first = 0, second = 4;
  for (float& next : merged) {
    // Testing for 8 first keeps the merge from reading past the second half. The halves were
    // sorted in place, so the caller's input is changed too.
    const bool takeFirst = second == 8 || (first < 4 && inScores[first] < inScores[second]);
    next = inScores[takeFirst ? first++ : second++];
  }
  std::ranges::copy(merged, outScores);
}

}  // namespace orx

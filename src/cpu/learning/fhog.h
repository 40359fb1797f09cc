// The FHOG layout: one driver, and the features of a cell stated once for one cell and for a vector of cells.
#pragma once

#include <array>
#include <cmath>

#include "cpu/learning/hog.h"
#include "support/arithmetic.h"

namespace orx {

// With cells of 4, a pixel's weights toward the next cell and toward its own, in 256ths, by (position + 3) % 4.
ORX_EXPORT const uint8_t w_lut[4];
ORX_EXPORT const uint8_t w1_lut[4];

// 1 / sqrt(epsilon + the sum of each 2 x 2 block of `energy`), at the block's top left. Strides count elements.
ORX_EXPORT void HogFeature32dimCalculateNormf32(const float* energy, int32_t width, uint32_t height,
                                                uint32_t energyStride, float* invNorm, uint32_t invNormStride,
                                                float epsilon);
ORX_EXPORT void HogFeature32dimCalculateNormf32V(const float* energy, int32_t width, uint32_t height,
                                                 uint32_t energyStride, float* invNorm, uint32_t invNormStride,
                                                 float epsilon);

namespace learning {

inline float inverseNorm(const float* top, const float* bottom, float epsilon) {
  return static_cast<float>(1.0 / std::sqrt(double{top[0] + top[1] + bottom[0] + bottom[1] + epsilon}));
}

// How a pixel column divides its vote between two neighbouring cell columns; rows likewise.
struct CellShares {
  uint32_t weights[2];  // In 256ths.
  Index first;          // From -1.
};

// The cells' histograms. Each row of cells holds one row for each of its 2 * `bins` directions, so that neighbouring
// cells are neighbours in memory. A frame of one cell takes the votes that fall outside.
struct Histograms {
  Image<uint32_t> framed;
  Index bins;

  uint32_t* at(Index x, Index y, Index direction) const { return &framed(x + 1, (y + 1) * 2 * bins + direction); }
  Index wrap(uint64_t direction) const { return direction < uint64_t(2 * bins) ? direction : direction % (2 * bins); }
};

// The pixels of an image row that vote.
struct VotingRow {
  const uint16_t* magnitudes;
  const uint16_t* angles;
  const CellShares* columns;
  Index count;
  CellShares row;
};

struct FhogCells {
  Histograms histograms;
  Image<const float> inverseNorms;  // Of the 2 x 2 blocks.
  Image<uint16_t> firstPlane;       // Packed, with the others after it.
};

// One column's inner loops.
struct FhogSteps {
  void (*vote)(VotingRow pixels, Histograms histograms);
  decltype(HogFeature32dimCalculateNormf32)* inverseNorms;
  void (*writeRow)(const FhogCells& cells, Index y);
};

orxStatus fhog(FhogSteps steps, Image<const uint16_t> magnitudes, Image<const uint16_t> angles, Index cellSize,
               Index bins, uint16_t* features, bool is4);

inline constexpr float kFhogClip = 0.2f;

struct OneCell {
  using Value = float;
  static float load(const float* p) { return *p; }
  static float load(const uint32_t* p) { return static_cast<float>(*p); }
  static float clip(float value) { return std::min(value, kFhogClip); }
  static void store(uint16_t* p, float value) { *p = static_cast<uint16_t>(saturate<uint32_t>(value)); }
};

// Writes all planes for the output cells from (x, y) on that one Cells::Value holds. With kPairwise, the four terms
// of a contrast-insensitive feature are added as two pairs, which can change it by 1.
template <class Cells, bool kPairwise>
[[gnu::flatten]] void writeFeatures(FhogCells cells, Index x, Index y) {
  using Value = typename Cells::Value;
  using PerBlock = std::array<Value, 4>;
  const auto norm = [&](Index dx, Index dy) { return Cells::load(&cells.inverseNorms(x + dx, y + dy)); };
  const PerBlock norms = {norm(1, 1), norm(0, 1), norm(1, 0), norm(0, 0)};
  const auto inOrder = [](PerBlock terms) { return ((terms[0] + terms[1]) + terms[2]) + terms[3]; };
  const auto write = [&](Index plane, Value value) {
    Cells::store(&cells.firstPlane(x, plane * cells.firstPlane.height + y), value * 1024.0f + 0.5f);
  };

  const Index bins = cells.histograms.bins;
  PerBlock textures = {};
  for (Index bin = 0; bin < bins; ++bin) {
    const Value a = Cells::load(cells.histograms.at(x + 1, y + 1, bin)) * 0x1p-16f;
    const Value b = Cells::load(cells.histograms.at(x + 1, y + 1, bin + bins)) * 0x1p-16f;
    PerBlock forward, backward, both;
    for (int k = 0; k < 4; ++k) {
      forward[k] = Cells::clip(norms[k] * a);
      backward[k] = Cells::clip(norms[k] * b);
      both[k] = Cells::clip(norms[k] * a + norms[k] * b);
      textures[k] += forward[k] + backward[k];
    }
    write(bin, inOrder(forward) * 0.5f);
    write(bins + bin, inOrder(backward) * 0.5f);
    write(2 * bins + bin, (kPairwise ? (both[0] + both[2]) + (both[1] + both[3]) : inOrder(both)) * 0.5f);
  }
  for (int k = 0; k < 4; ++k) write(3 * bins + k, textures[k] * 0.2357f);
  write(3 * bins + 4, Value{});
}

}  // namespace learning
}  // namespace orx

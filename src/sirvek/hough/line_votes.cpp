/*
 * Adds the line votes of one image tile to an accumulator of 16-bit counters. The scan skips zero
 * bytes 16 at a time and gives the tile coordinates of each other pixel to a Voter, which has the
 * sines, cosines and first cells of its angles ready in registers. Counts are added to what the
 * accumulator already holds.
 */
#include "catalogue/hough.h"
#include "cpu/hough/line_peaks.h"
#include "sirvek/common/lane_mask.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace hough;

// Casts the 64 votes of a pixel, four angles to a vector.
class Voter {
 public:
  Voter(uint16_t* acc, uint32_t distances, float tileWidth, const float* cosTable, const float* sinTable) : acc_(acc) {
    const AccumulatorLayout layout{kAngles, distances};
    // Neighbouring angles lie columns() cells apart, so these are the offsets of four angles from
    // the first of their vector.
    const int32x4_t lanes = vmulq_n_s32(int32x4_t{0, 1, 2, 3}, layout.columns());
    for (int i = 0; i < kVectors; ++i) {
      cos_[i] = neon::load(cosTable + 4 * i);
      sin_[i] = neon::load(sinTable + 4 * i);
      rightCorner_[i] = vmulq_n_f32(cos_[i], tileWidth);
      firstCells_[i] = vaddq_s32(lanes, vdupq_n_s32(layout.cell(4 * i, 0)));
    }
  }

  [[gnu::flatten]] void vote(float x, float y) const {
    uint16_t* const acc = acc_;
    neon::unroll<kVectors>([&](int i) {
      float32x4_t rho = vaddq_f32(vmulq_n_f32(sin_[i], y), vmulq_n_f32(cos_[i], x));
      // The second half of the angles measures from the tile's top right corner, which keeps
      // distances from going negative where the cosine is negative. With a cosine of -1, a width
      // of 32 and a pixel at x = 10, y = 0, the distance is -10 + 32 = 22.
      if (i >= kVectors / 2) rho = vsubq_f32(rho, rightCorner_[i]);
      // A distance is negative only by rounding, and then falls into bin 0 without a test of its sign.
      const int32x4_t cells = vaddq_s32(firstCells_[i], vcvtq_s32_f32(vaddq_f32(rho, vdupq_n_f32(0.5f))));
      // The four lanes belong to different angles, so they are counted one by one in separate
      // cells.
      neon::unroll<4>([&](auto lane) { ++acc[vgetq_lane_s32(cells, lane.value)]; });
    });
  }

 private:
  static constexpr int kVectors = kAngles / 4;

  uint16_t* acc_;
  float32x4_t cos_[kVectors], sin_[kVectors], rightCorner_[kVectors];
  int32x4_t firstCells_[kVectors];
};

}  // namespace

void houghCPUAccumInAreaV(const uint8_t* src, uint32_t srcStride, uint16_t* acc, int32_t x0, int32_t y0,
                          int32_t tileWidth, int32_t tileHeight, int32_t numAngles, uint32_t numDist,
                          const float* cosTable, const float* sinTable) {
  // Voter's arrays are sized for kAngles, so any other number goes to the plain version.
  if (numAngles != kAngles) {
    return houghCPUAccumInAreaC(src, srcStride, acc, x0, y0, tileWidth, tileHeight, numAngles, numDist, cosTable,
                                sinTable);
  }
  const Voter voter(acc, numDist, tileWidth, cosTable, sinTable);
  for (Index y = 0; y < tileHeight; ++y) {
    const uint8_t* const row = src + (y0 + y) * srcStride + x0;
    neon::forEachBlockThenTail<16>(
        0, tileWidth,
        [&](Index x) {
          const uint8x16_t bytes = neon::load(row + x);
          for (int lane : neon::trueLanes(vtstq_u8(bytes, bytes))) voter.vote(x + lane, y);
        },
        [&](Index x) {
          if (row[x]) voter.vote(x, y);
        });
  }
}

}  // namespace orx

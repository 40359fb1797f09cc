/*
 * Accumulates the normal equations for aligning a warped image with a target by a shift and a
 * turn. sumAlignment narrows each row to the columns whose neighbours were also warped, and passes
 * that range to a row function. The row functions add to one set of integer sums, so the result
 * does not depend on how a row is split. Only the finished sums become floats and are scaled.
 */
#include "cpu/warping/jacobian.h"

#include <cstdlib>

#include "catalogue/warping.h"

namespace orx {
namespace warping {

void addAlignmentRow(const AlignmentRow& row, Index begin, Index end, AlignmentSums& sums) {
  for (Index x = begin; x < end; ++x) {
    const int64_t e = row.warped[x] - row.target[x];
    // The warped image's central difference plus the target's stored gradient, wrapped to 16 bits.
    // It reads one pixel to either side, and gy one row up and down, so the caller must keep the
    // range off the edges.
    const int64_t gx = static_cast<int16_t>(row.warped[x + 1] - row.warped[x - 1] + row.targetDx[x]);
    const int64_t gy = static_cast<int16_t>(row.warped[x + row.stride] - row.warped[x - row.stride] + row.targetDy[x]);
    // The gradient along a turn: 3 columns right of the centre and 2 rows below it, gx = 4 and gy
    // = 5 give 3 * 5 - 2 * 4 = 7.
    const int64_t gt = static_cast<int32_t>((x - row.centreX) * gy - row.fromCentre * gx);
    const int64_t terms[kTermCount] = {gx * gx, gx * gy, gx * gt, gy * gy, gy * gt,
                                       gt * gt, e * gx,  e * gy,  e * gt,  std::abs(e)};
    // The terms stand in the order of Term, which is what indexes the sums.
    for (int i = 0; i < kTermCount; ++i) sums[i] += terms[i];
  }
}

void sumAlignment(AddAlignmentRow addRow, Image<const uint8_t> warped, const uint16_t* border, const uint8_t* target,
                  const int16_t* targetDx, const int16_t* targetDy, AlignmentOutputs outputs) {
  // An odd size returns before any output is written, so the caller's values stay as they were.
  if (warped.width % 2 || warped.height % 2) return;
  const auto left = [border](Index y) -> Index { return border[2 * y]; };
  const auto right = [border](Index y) -> Index { return border[2 * y + 1]; };

  AlignmentSums sums{};
  uint32_t pixels = 0;
  for (Index y = 1; y < warped.height - 1; ++y) {
    // Keeps x - 1, x + 1 and the pixels above and below inside their rows' spans. With left ends
    // 3, 5 and 4 from top to bottom, the first column is max(3, 5 + 1, 4) = 6.
    const Index begin = std::max({left(y - 1), left(y) + 1, left(y + 1)});
    const Index end = std::min({right(y - 1), right(y) - 1, right(y + 1), warped.width - 1});
    if (end <= begin) continue;
    const Index offset = y * warped.stride;
    addRow({warped.row(y), target + offset, targetDx + offset, targetDy + offset, warped.stride,
            static_cast<int32_t>(warped.width / 2), static_cast<int32_t>(y - warped.height / 2)},
           begin, end, sums);
    pixels += end - begin;
  }

  // The sums pass through int64_t to regain their sign; converted directly, a sum of -1 would
  // become about 1.8e19.
  const auto total = [&](Term term) { return static_cast<float>(static_cast<int64_t>(sums[term])); };
  const auto product = [&](Term term) { return total(term) * (1.0f / (255 * 255)); };
  // The upper triangle of the symmetric 3x3 matrix, row by row, with zeros below the diagonal.
  std::ranges::copy(
      std::array{product(kXx), product(kXy), product(kXt), 0.0f, product(kYy), product(kYt), 0.0f, 0.0f, product(kTt)},
      outputs.jtj);
  std::ranges::copy(std::array{product(kEx), product(kEy), product(kEt)}, outputs.jte);
  *outputs.error = total(kAbsoluteError) * (1.0f / 255);
  *outputs.pixels = pixels;
}

}  // namespace warping

void orxJacobianSE2f32C(const uint8_t* warpedImage, const uint16_t* warpedBorder, const uint8_t* targetImage,
                        const int16_t* targetDX, const int16_t* targetDY, uint32_t width, uint32_t height,
                        uint32_t stride, float* sumJTJ, float* sumJTE, float* sumError, uint32_t* numPixels) {
  warping::sumAlignment(warping::addAlignmentRow, {warpedImage, width, height, stride}, warpedBorder, targetImage,
                        targetDX, targetDY, {sumJTJ, sumJTE, sumError, numPixels});
}

}  // namespace orx

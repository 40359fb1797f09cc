#include "cpu/learning/binary_patterns.h"

#include <functional>

#include "catalogue/learning.h"

namespace orx {

// The uneven rounding of these values is part of the codes.
const int16_t IND_T[8] = {0, 1, 3, 6, 10, 15, 21, 28};
// clang-format off
const int16_t COSTQ[36] = {
    32767,
    32767, -32768,
    32767, -16384, -16384,
    32767, 0, -32768, 0,
    32767, 10126, -26510, -26510, 10126,
    32767, 16383, -16384, -32768, -16384, 16383,
    32767, 20430, -7292, -29523, -29523, -7292, 20430,
    32767, 23170, 0, -23170, -32768, -23170, 0, 23170,
};
const int16_t SINTQ[36] = {
    0,
    0, 0,
    0, 28377, -28378,
    0, 32767, 0, -32768,
    0, 31163, 19260, -19261, -31164,
    0, 28377, 28377, 0, -28378, -28378,
    0, 25618, 31945, 14217, -14218, -31946, -25619,
    0, 23170, 32767, 23170, 0, -23170, -32768, -23170,
};
// clang-format on

namespace learning {
namespace {

constexpr Index kOne = 1 << 15;

CirclePoint circlePoint(Index k, Index neighbours, Index radius, Index stride) {
  const Index entry = IND_T[neighbours - 1] + k;
  const Index x = -SINTQ[entry] * radius, y = COSTQ[entry] * radius;
  const Index left = x >> 15, right = (x + kOne - 1) >> 15, fx = x - left * kOne;
  const Index top = y >> 15, bottom = (y + kOne - 1) >> 15, fy = y - top * kOne;
  const auto tap = [=](Index column, Index row, Index weightQ30) {
    return CirclePoint::Tap{row * stride + column, static_cast<uint32_t>(weightQ30 >> 6)};
  };
  std::array taps = {tap(left, top, (kOne - fx) * (kOne - fy)), tap(right, top, fx * (kOne - fy)),
                     tap(left, bottom, (kOne - fx) * fy), tap(right, bottom, fx * fy)};
  std::ranges::sort(taps, std::greater(), &CirclePoint::Tap::weight);
  return {taps, static_cast<uint8_t>(1 << k)};
}

}  // namespace

void compareRow(CirclePoint point, const uint8_t* centres, Index count, uint8_t* codes) {
  for (Index x = 0; x < count; ++x) {
    uint32_t sample = kRoundingAllowance;
    for (const auto& [offset, weight] : point.taps) sample += weight * centres[x + offset];
    if (sample >> 24 >= centres[x]) codes[x] |= point.bit;
  }
}

orxStatus binaryPatterns(CompareRow* compare, Image<const uint8_t> src, Index radius, Index neighbours, uint8_t* dst,
                         Index dstStride) {
  const Image codes(dst, src.width - 2 * radius, src.height - 2 * radius, dstStride);
  if (codes.width < 0) return ORVIX_SUCCESS;
  CirclePoint points[8];
  for (Index k = 0; k < neighbours; ++k) points[k] = circlePoint(k, neighbours, radius, src.stride);
  for (Index y = 0; y < codes.height; ++y) {
    std::fill_n(codes.row(y), dstStride, 0);
    for (Index k = 0; k < neighbours; ++k) compare(points[k], src.row(y + radius) + radius, codes.width, codes.row(y));
  }
  return ORVIX_SUCCESS;
}

}  // namespace learning

orxStatus orxGLBPu8C(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t radius,
                     uint32_t neighbors, uint8_t* dst, uint32_t dstStride) {
  return learning::binaryPatterns(learning::compareRow, {src, srcWidth, srcHeight, srcStride}, radius, neighbors, dst,
                                  dstStride);
}

}  // namespace orx

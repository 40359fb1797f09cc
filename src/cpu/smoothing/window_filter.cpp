/*
 * Scalar Gaussian and box filters: the functions choose a kernel type, wrap the raw pointers and
 * sizes as images, pick a border rule and leave the rest to filterWindows. That template first
 * writes the interior, where the window fits, and then the frame of kRadius pixels as the rule
 * demands. Windows are read straight from src while dst is being filled, so the two must not
 * overlap. The two weight tables hold the same binomial weights multiplied out to full
 * two-dimensional windows.
 */
#include "cpu/smoothing/window_filter.h"

#include "catalogue/smoothing.h"

namespace orx {

using namespace smoothing;

namespace {

// Multiplies the binomial row by itself. For kSide 5 the row is 1 4 6 4 1, so entry 7, in row 1
// and column 2, is 4 * 6 = 24.
template <class Weight, int kSide>
constexpr std::array<Weight, kSide * kSide> windowWeights() {
  constexpr auto kRow = Binomial<uint8_t, kSide>::kWeights;
  std::array<Weight, kSide * kSide> weights{};
  for (int i = 0; i < kSide * kSide; ++i) weights[i] = kRow[i / kSide] * kRow[i % kSide];
  return weights;
}

}  // namespace

// constinit forces compile-time values, so static initialisers elsewhere can read the tables in
// any order. The entries add up to 256 here and to 2^20 in the 11x11 table.
constinit const std::array<int32_t, 25> knl5x5 = windowWeights<int32_t, 5>();
constinit const std::array<uint32_t, 121> knl11x11 = windowWeights<uint32_t, 11>();

void orxFilterGaussian3x3u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                             uint32_t dstStride, int32_t borderFlag) {
  // Flag 1 renormalises the frame; with other values dst keeps its old frame pixels.
  filterWindows<Binomial<uint8_t, 3>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                      Frame::ofFlag(borderFlag));
}

orxStatus orxFilterGaussian3x3u8_v3C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  // borderValue counts for ORVIX_BORDER_FILL alone. Types other than fill and clamp renormalise:
  // in a corner the weights inside are 3 * 3 = 9, so the sum is divided by 9 instead of 16.
  filterWindows<Binomial<uint8_t, 3>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                      Frame::ofBorder(borderType, borderValue, Frame::kRenormalised));
  return ORVIX_SUCCESS;
}

void orxFilterGaussian5x5u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                             uint32_t dstStride, int32_t borderFlag) {
  filterWindows<Binomial<uint8_t, 5>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                      Frame::ofFlag(borderFlag));
}

void orxFilterGaussian5x5s16C(const int16_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int16_t* dst,
                              uint32_t dstStride, int32_t borderFlag) {
  // Interior sums are shifted, which rounds down, while renormalised sums are divided, which
  // rounds toward zero: a sum of -1 gives -1 inside and 0 in the frame.
  filterWindows<Binomial<int16_t, 5>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                      Frame::ofFlag(borderFlag));
}

void orxFilterGaussian5x5s32C(const int32_t* src, uint32_t width, uint32_t height, uint32_t srcStride, int32_t* dst,
                              uint32_t dstStride, int32_t borderFlag) {
  // The weights add up to 256, so pixels from -2^23 to 2^23 - 1 keep the 32-bit sum from wrapping.
  filterWindows<Binomial<int32_t, 5>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                      Frame::ofFlag(borderFlag));
}

void orxFilterGaussian11x11u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                               uint32_t dstStride, int32_t borderFlag) {
  filterWindows<Binomial<uint8_t, 11>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                                       Frame::ofFlag(borderFlag));
}

void orxBoxFilter3x3u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                        uint32_t dstStride) {
  // Taps outside count as 0 but the divisor stays 9, so the frame darkens: a corner of a uniform
  // image of 90 has the sum 360 and becomes 40.
  filterWindows<Box<3>>({src, width, height, srcStride}, {dst, width, height, dstStride}, {Frame::kFilled});
}

orxStatus orxBoxFilter3x3u8_v2C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                uint32_t dstStride, orxBorderType borderType, uint8_t borderValue) {
  // Border types other than fill and clamp are filled with 0, not with borderValue.
  filterWindows<Box<3>>({src, width, height, srcStride}, {dst, width, height, dstStride},
                        Frame::ofBorder(borderType, borderValue, Frame::kFilled));
  return ORVIX_SUCCESS;
}

void orxBoxFilter5x5u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                        uint32_t dstStride) {
  filterWindows<Box<5>>({src, width, height, srcStride}, {dst, width, height, dstStride}, {Frame::kFilled});
}

void orxBoxFilter11x11u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride) {
  // The mean uses 542 / 65536 for 1 / 121, which is slightly more: a sum of 24255, a mean of
  // 200.45, becomes 201.
  filterWindows<Box<11>>({src, width, height, srcStride}, {dst, width, height, dstStride}, {Frame::kFilled});
}

}  // namespace orx

#include "cpu/features/fast.h"

#include "catalogue/features.h"
#include "cpu/features/bit_mask.h"
#include "cpu/features/corner_list.h"

namespace orx {
namespace {

using namespace features;

template <int kArc>
void detect(Image<const uint8_t> src, int32_t barrier, Index border, const std::optional<BitMask> mask,
            CornerList<> corners) {
  if (!mask || corners.full()) return;
  const auto offsets = ringOffsets(src.stride);
  barrier = clampBarrier(barrier);
  border = std::max<Index>(border, kRingRadius);

  for (Index y = border; y < src.height - border; ++y) {
    for (Index x = border; x < src.width - border; ++x) {
      if (!mask->excludes(x, y) && isCorner<kArc>(&src(x, y), offsets.data(), barrier) && !corners.add(x, y)) return;
    }
  }
}

}  // namespace

void make_offsets(int32_t* offsets, uint32_t rowStride) { std::ranges::copy(ringOffsets<int32_t>(rowStride), offsets); }

void orxCornerFast9u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                       uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners) {
  detect<9>({src, width, height, stride}, barrier, border, BitMask(), {xy, nCornersMax, nCorners});
}

void orxCornerFast10u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                        uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners) {
  detect<10>({src, width, height, stride}, barrier, border, BitMask(), {xy, nCornersMax, nCorners});
}

void orxCornerFast9InMasku8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                             uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                             const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight) {
  const Image image(src, width, height, stride);
  detect<9>(image, barrier, border, BitMask::over(image, mask, maskWidth, maskHeight), {xy, nCornersMax, nCorners});
}

void orxCornerFast10InMasku8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride, int32_t barrier,
                              uint32_t border, uint32_t* xy, uint32_t nCornersMax, uint32_t* nCorners,
                              const uint8_t* mask, uint32_t maskWidth, uint32_t maskHeight) {
  const Image image(src, width, height, stride);
  detect<10>(image, barrier, border, BitMask::over(image, mask, maskWidth, maskHeight), {xy, nCornersMax, nCorners});
}

}  // namespace orx

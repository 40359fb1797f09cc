#include "cpu/features/sub_pixel_window.h"

#include "support/arithmetic.h"
#include "support/image.h"

namespace orx {
namespace {

// The carried term divides by the horizontal fraction.
constexpr float kLeastFraction = 0.0001f;

// Where a window's first sample lies along one axis.
struct Origin {
  Index pixel;
  float fraction;

  Origin(float centre, int32_t size) {
    const float position = centre - static_cast<float>(size - 1) * 0.5f;
    pixel = floorTo<int32_t>(position);
    fraction = std::isfinite(position) ? position - std::floor(position) : 0.0f;
  }
};

// The order of the float operations is part of the result.
class Interpolator {
 public:
  Interpolator(float fractionX, float fractionY)
      : upper_(1.0f - fractionY),
        lower_(fractionY),
        left_(1.0f - fractionX),
        upperRight_(fractionX * upper_),
        lowerRight_(fractionY * fractionX),
        carry_(left_ / fractionX) {}

  float vertical(uint8_t top, uint8_t bottom) const { return upper_ * top + lower_ * bottom; }

  // `count` samples from count + 1 columns. A sample's left term is the right term of the one before, rescaled.
  void run(const uint8_t* top, const uint8_t* bottom, Index count, float* __restrict out) const {
    const auto right = [&](Index x) { return upperRight_ * top[x] + lowerRight_ * bottom[x]; };
    out[0] = left_ * vertical(top[0], bottom[0]) + right(1);
    for (Index x = 1; x < count; ++x) out[x] = carry_ * right(x) + right(x + 1);
  }

 private:
  float upper_, lower_, left_, upperRight_, lowerRight_, carry_;
};

// The window columns that have an image column on either side.
struct InnerColumns {
  Index begin, end;
};

InnerColumns adjustRect(Index firstColumn, Index windowWidth, Index imageWidth) {
  return {std::clamp<Index>(-firstColumn, 0, windowWidth),
          std::clamp<Index>(imageWidth - 1 - firstColumn, 0, windowWidth)};
}

}  // namespace

int32_t getRectSubPix(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float* dst,
                      int32_t dstWidth, int32_t dstHeight, float cx, float cy) {
  if (dstWidth < 1 || dstHeight < 1) return -1;
  const Image image(src, srcWidth, srcHeight, srcStride);
  const Origin x(cx, dstWidth), y(cy, dstHeight);
  const Interpolator blend(std::max(x.fraction, kLeastFraction), y.fraction);
  const auto [begin, end] = adjustRect(x.pixel, dstWidth, image.width);
  const Index first = x.pixel + begin, last = image.width - 1;

  for (Index row = 0; row < dstHeight; ++row, dst += dstWidth) {
    const uint8_t* const top = &image.clamped(0, y.pixel + row);
    const uint8_t* const bottom = &image.clamped(0, y.pixel + row + 1);
    if (begin > 0) std::fill(dst, dst + begin, blend.vertical(top[0], bottom[0]));
    if (begin < end) blend.run(top + first, bottom + first, end - begin, dst + begin);
    if (end < dstWidth) std::fill(dst + end, dst + dstWidth, blend.vertical(top[last], bottom[last]));
  }
  return 0;
}

}  // namespace orx

/*
 * Resamples 8-bit images with NEON: the maps give, for each destination pixel, the source
 * coordinates to read. The kernels share one loop, which walks the destination row by row and
 * hands four coordinate pairs at a time to a functor returning four packed pixels. The RGBA entry
 * points run their kernels directly, while the two that take an interpolation type pass a table of
 * one-channel kernels to remap and return its status. Sources too small for the vector path are
 * sent to other routines before the loop starts.
 */
#include "cpu/warping/remap.h"

#include "catalogue/warping.h"
#include "sirvek/warping/gather.h"

namespace orx {

using namespace warping;

namespace {

// Fills `dst` with pixels(x, y), four at a time. A row's last few go the same way, so that all round alike.
template <int kChannels, class PixelsAt>
[[gnu::flatten]] void remapQuads(Maps maps, Target<kChannels> dst, PixelsAt pixels) {
  for (Index y = 0; y < dst.height; ++y) {
    const float *mapX = maps.x.row(y), *mapY = maps.y.row(y);
    uint8_t* const out = dst.pixel(0, y);
    Index x = 0;
    for (; x + 4 <= dst.width; x += 4)
      storePixels<kChannels>(out + x * kChannels, pixels(neon::load(mapX + x), neon::load(mapY + x)));
    // One to three pixels remain, and copying their coordinates out keeps the load from reading
    // beyond the map row. With a width of 10, quads start at 0 and 4, and rest is 2 at x = 8. The
    // spare lanes hold coordinates (0, 0) and are computed too, but are not among the rest pixels
    // to store.
    if (const Index rest = dst.width - x) {
      float lastX[4] = {}, lastY[4] = {};
      std::copy_n(mapX + x, rest, lastX);
      std::copy_n(mapY + x, rest, lastY);
      storePixels<kChannels>(out + x * kChannels, pixels(neon::load(lastX), neon::load(lastY)), rest);
    }
  }
}

template <int kChannels>
void remapNearestQuads(Source<kChannels> src, uint8_t outside, Maps maps, Target<kChannels> dst) {
  // Pixel (0, 0) is missing just when the width or height is zero, so an empty source never
  // reaches the vector code.
  if (!src.contains(0, 0)) return remapNearest(src, outside, maps, dst);
  remapQuads(maps, dst, NearestPixels<kChannels>(src, outside));
}

template <int kChannels>
uint32x4_t weightedSums(const Located<kChannels>& at) {
  // The weights follow the corner order top left, top right, bottom left, bottom right, and add up
  // to 1. For fx = 0.25 and fy = 0.5 they are 0.375, 0.125, 0.375 and 0.125.
  const float32x4_t left = 1.0f - at.fx, top = 1.0f - at.fy;
  const float32x4_t weights[] = {left * top, at.fx * top, left * at.fy, at.fx * at.fy};
  return packChannels<kChannels>([&](int k) {
    const auto term = [&](int corner) { return weights[corner] * at.cells.real(corner, k); };
    // The conversion truncates, so adding 0.5 first rounds to nearest. With the weights above,
    // corners 10, 20, 30 and 40 sum to 22.5, which becomes 23.
    return vcvtq_u32_f32(term(0) + term(1) + term(2) + term(3) + 0.5f);
  });
}

void remapBilinearQuads(BilinearSource<1> src, Maps maps, Target<1> dst) {
  remapQuads(maps, dst, [=](float32x4_t x, float32x4_t y) {
    const Located<1> at = locate(src, x, y);
    // The select works bit by bit, so each lane of the mask must be all ones or all zeros. Sums
    // are computed for outside lanes as well and dropped here.
    return vbslq_u32(at.inside, weightedSums(at), vdupq_n_u32(src.outside));
  });
}

// Replaces the lanes whose cells leave the image.
[[gnu::noinline]] uint32x4_t withEdgePixels(Source<4> src, uint32x4_t pixels, uint32x4_t inside, float32x4_t x,
                                            float32x4_t y) {
  uint8_t bytes[16];
  storePixels<4>(bytes, pixels);
  for (int i = 0; i < 4; ++i) {
    // Lane i owns bytes 4 * i to 4 * i + 3, so resampling lane 2 rewrites bytes 8 to 11 and leaves
    // its neighbours' sums alone.
    if (!inside[i]) sampleRgba(src, x[i], y[i], bytes + 4 * i);
  }
  return vreinterpretq_u32_u8(neon::load(bytes));
}

constexpr RemapKernels kNeon{remapNearestQuads<1>, remapBilinearQuads};

}  // namespace

void orxRemapRGBA8888NNu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX,
                           const float* mapY, uint32_t mapStride) {
  remapNearestQuads<4>({src, srcWidth, srcHeight, srcStride}, 0,
                       {{mapX, dstWidth, dstHeight, mapStride}, {mapY, dstWidth, dstHeight, mapStride}},
                       {dst, dstWidth, dstHeight, dstStride});
}

void orxRemapRGBA8888BLu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX,
                           const float* mapY, uint32_t mapStride) {
  const BilinearSource<4> in{{src, srcWidth, srcHeight, srcStride}};
  const Target<4> out{dst, dstWidth, dstHeight, dstStride};
  const Maps maps{{mapX, dstWidth, dstHeight, mapStride}, {mapY, dstWidth, dstHeight, mapStride}};
  if (!hasCells(in.image)) return remapRgbaBilinear(in.image, maps, out);
  remapQuads(maps, out, [=](float32x4_t x, float32x4_t y) {
    const Located<4> at = locate(in, x, y);
    const uint32x4_t pixels = weightedSums(at);
    // The smallest lane is zero as soon as one cell leaves the image, so a single test lets quads
    // that lie wholly inside skip the detour through memory.
    return vminvq_u32(at.inside) ? pixels : withEdgePixels(in.image, pixels, at.inside, x, y);
  });
}

orxStatus orxRemapu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                      uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX, const float* mapY,
                      uint32_t mapStride, orxInterpolationType interpolation) {
  return remap(kNeon, {src, srcWidth, srcHeight, srcStride}, {dst, dstWidth, dstHeight, dstStride},
               {{mapX, dstWidth, dstHeight, mapStride}, {mapY, dstWidth, dstHeight, mapStride}}, interpolation, 0);
}

orxStatus orxRemapu8_v2V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                         uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX,
                         const float* mapY, uint32_t mapStride, orxInterpolationType interpolation,
                         orxBorderType borderType, uint8_t borderValue) {
  // Differs from orxRemapu8V only in the last argument, which is derived from the border type and
  // value instead of being 0.
  return remap(kNeon, {src, srcWidth, srcHeight, srcStride}, {dst, dstWidth, dstHeight, dstStride},
               {{mapX, dstWidth, dstHeight, mapStride}, {mapY, dstWidth, dstHeight, mapStride}}, interpolation,
               outsideValue(borderType, borderValue));
}

}  // namespace orx

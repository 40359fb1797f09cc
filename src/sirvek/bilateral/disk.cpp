/*
 * Smooths 8-bit images by replacing a pixel with the mean of a disk around it, weighted by
 * distance and by difference in grey level. filterDiskInBlocks sends the interior rows through
 * filterInteriorRow, which takes eight pixels at a time with filterBlock and the remainder with
 * filterPixel, and leaves the border to filterFrame. Both kernels gather their taps in Sums, but
 * along different axes: a lane is a pixel in one and a tap in the other. The entry points differ
 * in radius and in whether the weights are fixed tables or come from the caller's sigmas.
 */
#include "cpu/bilateral/disk.h"

#include "catalogue/bilateral.h"
#include "sirvek/bilateral/lookup.h"
#include "sirvek/common/reciprocal.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

using namespace bilateral;
using namespace neon;

// Eight bytes widen to two registers of four floats, hence the low and high sums in filterBlock.
constexpr Index kBlock = 8;

// Four sums of weights and of weighted pixels.
struct Sums {
  // Both fields must receive the same taps lane by lane, because the mean is the quotient of the
  // two.
  float32x4_t weighted = {};
  float32x4_t weights = {};

  void add(float32x4_t weight, float32x4_t pixels) {
    weighted += weight * pixels;
    weights += weight;
    // Without this the compiler gathers the weights of all taps first, and has to spill them.
    asm volatile("" : "+w"(weighted), "+w"(weights));
  }

  // Multiplies by a reciprocal estimate with one refinement, which is good to about 16 bits.
  uint32x4_t roundedMeans() const { return vcvtq_u32_f32(weighted * neon::refinedReciprocal<1>(weights) + 0.5f); }
};

// Eight pixels from `centre` on, one per lane. The sums are those of the reference column.
template <int kRadius>
uint8x8_t filterBlock(const uint8_t* centre, Index stride, Weights<kRadius> weights) {
  const uint8x8_t centres = load<kBlock>(centre);
  // Taps at one distance have one weight, and so share a register.
  float space[kRadius * kRadius + 1];
  // Weights are filed by squared distance: the taps two to the right and two below both use slot
  // 4. The largest index is the squared radius, hence the extra element. Slots that match no tap,
  // such as 3, stay unset and are not read.
  unroll<kTapCount<kRadius>>([&](int k) { space[kTaps<kRadius>[k].squaredDistance()] = weights.space[k]; });

  Sums low, high;
  unroll<kTapCount<kRadius>>([&](auto k) {
    constexpr Tap kTap = kTaps<kRadius>[k];
    // Loads the neighbours of all eight centres at one offset. The caller must keep all of them
    // inside the image, including the last one at centre + 7 + dx.
    const uint8x8_t pixels = load<kBlock>(centre + kTap.dy * stride + kTap.dx);
    const auto weight = [&](int first) {
      const float* const color = weights.color.data();
      // The centre tap always differs from itself by 0, so its colour weight needs no lookup.
      return (kTap.squaredDistance() == 0 ? splat(color[0]) : lookUp(color, vabd_u8(pixels, centres), first)) *
             space[kTap.squaredDistance()];
    };
    // The pixels widen from 8 to 16 to 32 bits, as the conversion to float takes 32-bit lanes.
    const uint16x8_t wide = vmovl_u8(pixels);
    low.add(weight(0), vcvtq_f32_u32(vmovl_u16(vget_low_u16(wide))));
    high.add(weight(4), vcvtq_f32_u32(vmovl_high_u16(wide)));
  });
  // A weighted mean of bytes fits a byte again, so the narrowing that only keeps low bits loses
  // nothing.
  return vmovn_u16(narrow(low.roundedMeans(), high.roundedMeans()));
}

// One pixel, with four taps at a time in the lanes. Every disk has one tap left over.
template <int kRadius>
uint8_t filterPixel(const uint8_t* centre, Index stride, Weights<kRadius> weights) {
  // The last tap stays outside the groups of four. The assertion guards the loop below, which
  // would otherwise read past the taps.
  constexpr int kLast = kTapCount<kRadius> - 1;
  static_assert(kLast % 4 == 0);
  const auto pixel = [=](int k) { return centre[kTaps<kRadius>[k].dy * stride + kTaps<kRadius>[k].dx]; };
  // The operands are promoted to int, so the difference may go negative before abs brings it to an
  // index from 0 to 255.
  const auto color = [=](int k) { return weights.color[std::abs(pixel(k) - *centre)]; };

  Sums sums;
  for (int k = 0; k < kLast; k += 4) {
    sums.add(float32x4_t{color(k), color(k + 1), color(k + 2), color(k + 3)} * load(&weights.space[k]),
             vcvtq_f32_u32(uint32x4_t{pixel(k), pixel(k + 1), pixel(k + 2), pixel(k + 3)}));
  }
  // The order of these additions decides the rounding, and the leftover tap joins the even lanes
  // first. Weights and weighted pixels go through the same order.
  const auto total = [](float32x4_t lanes, float last) {
    return (lanes[1] + lanes[3]) + (last + (lanes[0] + lanes[2]));
  };
  const float weight = weights.of(kLast, pixel(kLast), *centre);
  return roundedMean(total(sums.weighted, weight * pixel(kLast)), total(sums.weights, weight));
}

template <int kRadius>
[[gnu::flatten]] void filterInteriorRow(const uint8_t* in, Index stride, uint8_t* out, Index width,
                                        Weights<kRadius> weights) {
  // Starting and ending kRadius columns from the edges keeps every tap inside the row: at radius 2
  // and width 20, columns 2 to 17 make two blocks with no tail.
  forEachBlockThenTail<kBlock>(
      kRadius, width - kRadius, [=](Index x) { store(out + x, filterBlock(in + x, stride, weights)); },
      [=](Index x) { out[x] = filterPixel(in + x, stride, weights); });
}

// src and dst must not overlap, since later rows still read the unfiltered pixels of earlier ones.
template <int kRadius>
void filterDiskInBlocks(Image<const uint8_t> src, Image<uint8_t> dst, Weights<kRadius> weights) {
  // A vanishing sigma takes the centre's weight away. What remains is subnormal, and has no finite reciprocal.
  if (weights.of(kTapCount<kRadius> / 2, 0, 0) == 0) return filterDisk(src, dst, weights);

  // An image no higher than twice the radius has no interior rows, and this loop does nothing.
  for (Index y = kRadius; y < src.height - kRadius; ++y)
    filterInteriorRow(src.row(y), src.stride, dst.row(y), src.width, weights);
  filterFrame(src, dst, weights);
}

}  // namespace

// A window of 5 is a radius of 2 on each side of the centre. This form always uses the fixed
// weight tables.
void orxBilateralFilter5x5u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                              uint32_t dstStride) {
  filterDiskInBlocks<2>({src, width, height, srcStride}, {dst, width, height, dstStride}, {colorWeight, spaceWeight55});
}

void orxBilateralFilter7x7u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                              uint32_t dstStride) {
  filterDiskInBlocks<3>({src, width, height, srcStride}, {dst, width, height, dstStride}, {colorWeight, spaceWeight77});
}

void orxBilateralFilter9x9u8V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                              uint32_t dstStride) {
  filterDiskInBlocks<4>({src, width, height, srcStride}, {dst, width, height, dstStride}, {colorWeight, spaceWeight99});
}

// Hands the block filter, the fixed-weight 5x5 function and the caller's sigmas to
// filterWithSigmas, whose status is returned unchanged.
orxStatus orxBilateralFilter5x5u8_v2V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  return filterWithSigmas<2>(filterDiskInBlocks, orxBilateralFilter5x5u8, {src, width, height, srcStride},
                             {dst, width, height, dstStride}, sigmaColor, sigmaSpace);
}

orxStatus orxBilateralFilter7x7u8_v2V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  return filterWithSigmas<3>(filterDiskInBlocks, orxBilateralFilter7x7u8, {src, width, height, srcStride},
                             {dst, width, height, dstStride}, sigmaColor, sigmaSpace);
}

orxStatus orxBilateralFilter9x9u8_v2V(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  return filterWithSigmas<4>(filterDiskInBlocks, orxBilateralFilter9x9u8, {src, width, height, srcStride},
                             {dst, width, height, dstStride}, sigmaColor, sigmaSpace);
}

}  // namespace orx

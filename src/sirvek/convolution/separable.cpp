/*
 * Convolves an 8-bit image with one kernel per direction and delivers 16-bit results. The entry
 * point packs its arguments for the shared convolve template and gives it VectorColumn for the
 * work on single lines. There convolveLine cuts a line into strips, and convolveStrip keeps the
 * sums of a strip in registers while it walks the kernel over a window of line pointers. Lines
 * shorter than a strip take a detour through small buffers, and saturateLine narrows 32-bit sums
 * to 16 bits.
 */
#include "cpu/convolution/separable.h"

#include <functional>

#include "catalogue/convolution.h"
#include "sirvek/common/strip.h"

namespace orx {
namespace {

using namespace neon;
using convolution::Fold;
using convolution::Kernel;

// kCount sums from column x on. A folded kernel reads the taps from the centre on.
template <class Sum, int kCount, class Window>
Strip<Sum, kCount> convolveStrip(const Kernel& kernel, const Window& window, Index x, Sum bias) {
  using In = std::remove_cvref_t<decltype(*window[0])>;
  using Single = Strip<std::conditional_t<sizeof(In) == 4, int32_t, int16_t>, kCount>;
  // Two pixels add up within 16 bits; two intermediate samples need the width of the sums.
  using Pair = Strip<std::conditional_t<sizeof(In) == 1, int16_t, Sum>, kCount>;

  const Index last = kernel.size() - 1, radius = kernel.radius();
  auto sums = Strip<Sum, kCount>::filled(bias);
  // Lines i and last - i share one multiplication. This equals the full sum only if their taps are
  // equal, or opposite for a difference: with t0 = -t2, w0 * t2 + w2 * t0 is (w0 - w2) * t2.
  const auto addPairs = [&](auto combine) {
    for (Index i = 0; i < radius; ++i) {
      sums.addProduct(combine(Pair::read(window[i] + x), Pair::read(window[last - i] + x)), kernel.taps[last - i]);
    }
  };
  // The centre line has no partner, so kSum adds it separately. kDifference leaves it out, which
  // is exact when the centre tap is zero.
  switch (kernel.fold) {
    case Fold::kNone:
      for (Index i = 0; i <= last; ++i) sums.addProduct(Single::read(window[i] + x), kernel.taps[last - i]);
      break;
    case Fold::kSum:
      sums.addProduct(Single::read(window[radius] + x), kernel.centre);
      addPairs(std::plus());
      break;
    case Fold::kDifference: addPairs(std::minus()); break;
  }
  return sums;
}

// A line shorter than a strip, seen through a buffer so that no load leaves it. Each line is valid until the next
// but one is asked for.
template <class Window>
class StagedWindow {
 public:
  StagedWindow(Window window, Index count) : window_(window), count_(count) {}

  const auto* operator[](Index line) const {
    // A folded kernel needs two lines at once. With a single buffer both pointers would show the
    // same pixels and a difference would come out as zero.
    turn_ ^= 1;
    std::copy_n(window_[line], count_, buffers_[turn_]);
    return buffers_[turn_];
  }

 private:
  Window window_;
  Index count_;
  mutable int turn_ = 0;
  // Lanes from count_ on read these initial zeros. count_ must not exceed kShortestStrip, the size
  // of a buffer.
  mutable std::remove_cvref_t<decltype(*window_[0])> buffers_[2][kShortestStrip] = {};
};

struct SaturateSums {
  static int16_t scalar(int32_t sum) { return saturate<int16_t>(sum); }
  // The first register fills the low half of the result, so the order is kept. Sums out of range
  // are clamped: 40000 becomes 32767.
  static int16x8_t vector(int32x4x2_t sums) { return vqmovn_high_s32(vqmovn_s32(sums.val[0]), sums.val[1]); }
};

struct VectorColumn {
  static constexpr bool kNarrowPathKeepsCentre = false;
  static constexpr bool kStagesWideSums = true;

  template <class Sum, class Window>
  [[gnu::flatten]] static void convolveLine(const Kernel kernel, const Window window, uint32_t bias, Sum* out,
                                            Index count) {
    if (count < kShortestStrip) return convolveShortLine(kernel, window, static_cast<Sum>(bias), out, count);
    forEachStrip<32>(count, [&](Index x, auto length) {
      convolveStrip<Sum, length>(kernel, window, x, static_cast<Sum>(bias)).write(out + x);
    });
  }

  template <class Sum, class Window>
  [[gnu::noinline]] static void convolveShortLine(const Kernel kernel, const Window window, Sum bias, Sum* out,
                                                  Index count) {
    if (count == 0) return;
    Sum sums[kShortestStrip];
    // The whole strip is computed into a local array and just `count` sums are copied out, so
    // nothing past the end of the output line is touched.
    convolveStrip<Sum, kShortestStrip>(kernel, StagedWindow(window, count), 0, bias).write(sums);
    std::copy_n(sums, count, out);
  }

  [[gnu::flatten]] static void saturateLine(const int32_t* sums, int16_t* out, Index count) {
    mapRow(SaturateSums(), count, out, sums);
  }
};

}  // namespace

orxStatus orxFilterConvSepMxNs16V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  const int16_t* kernelX, uint32_t kernelXSize, orxKernelSymmetry symmetryX,
                                  const int16_t* kernelY, uint32_t kernelYSize, orxKernelSymmetry symmetryY,
                                  int16_t* dst, uint32_t dstStride, orxBorderType borderType, uint8_t borderValue,
                                  orxFilterRegion region) {
  return convolution::convolve<VectorColumn>({{src, srcWidth, srcHeight, srcStride},
                                              {dst, srcWidth, srcHeight, dstStride},
                                              {kernelX, kernelXSize},
                                              {kernelY, kernelYSize},
                                              symmetryX,
                                              symmetryY,
                                              borderType,
                                              borderValue,
                                              region});
}

}  // namespace orx

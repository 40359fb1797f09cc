/*
 * Canny steps for the 3x3 detector, in which one byte per pixel carries the state from step to
 * step. differences stores direction codes and squared magnitudes for a row and returns the
 * largest magnitude, from which threshold can derive a limit. flag then needs the codes and the
 * magnitudes of the neighbouring rows, and adds its bits to the same bytes. forEachSeed reads
 * those bits, so it must come after flag. These steps leave out two columns on either side.
 */
#include "cpu/edges/canny_3x3.h"

#include "catalogue/edges.h"
#include "sirvek/common/lane_mask.h"
#include "sirvek/common/rows.h"

namespace orx {
using namespace edges;

namespace {

uint8x8_t directionCodes(int16x8_t dx, int16x8_t dy) {
  const int16x8_t ax = vabsq_s16(dx), ay = vabsq_s16(dy);
  uint16x8_t code = vbslq_u16(vcltzq_s16(dx ^ dy), vdupq_n_u16(kRising), vdupq_n_u16(kFalling));
  // The differences lie within -255 to 255, so doubling cannot overflow. dx = 10, dy = 30 is
  // vertical; dx = 20, dy = 30 stays diagonal.
  code = vbslq_u16(vcgtq_s16(ay, ax + ax), vdupq_n_u16(kVertical), code);
  code = vbslq_u16(vcgtq_s16(ax, ay + ay), vdupq_n_u16(kHorizontal), code);
  // The test gives all ones where either difference is non-zero, so a flat pixel gets code 0.
  return vmovn_u16(code & vtstq_s16(ax | ay, ax | ay));
}

// The flags of four pixels. Flat ones may get threshold flags, but are never maxima.
uint32x4_t flagsOf(uint32x4_t code, const int32_t* mag, Index width, int32_t low, int32_t high) {
  const int32x4_t m = vld1q_s32(mag);
  const auto peaks = [&](Direction direction, Index ahead) {
    // The comparison is strict towards the earlier pixel and not towards the later one, so the
    // first of two equal neighbours in memory order remains. `ahead` counts elements, so rows of
    // `mag` must lie exactly `width` apart.
    return vceqq_u32(code, vdupq_n_u32(direction)) & vcgeq_s32(m, vld1q_s32(mag + ahead)) &
           vcgtq_s32(m, vld1q_s32(mag - ahead));
  };
  const uint32x4_t maximum =
      peaks(kHorizontal, 1) | peaks(kVertical, width) | peaks(kFalling, width + 1) | peaks(kRising, width - 1);
  return (maximum & kIsMaximum) | (vcgeq_s32(m, vdupq_n_s32(low)) & kAboveLow) |
         (vcgeq_s32(m, vdupq_n_s32(high)) & kAboveHigh);
}

struct VectorCanny3x3 {
  static constexpr bool kLogsMissingScratch = false;

  [[gnu::flatten]] static int32_t differences(const DifferenceRow row, Index width) {
    int32x4_t largest = vdupq_n_s32(0);
    neon::forEachBlockThenTail<8>(
        2, width - 2,
        [&](Index x) {
          const uint8x8_t here = vld1_u8(row.smooth + x);
          // The unsigned subtraction wraps and the reinterpretation restores the sign: 3 - 5 gives
          // 65534, which reads as -2.
          const int16x8_t dx = vreinterpretq_s16_u16(vsubl_u8(here, vld1_u8(row.smooth + x - 1)));
          const int16x8_t dy = vreinterpretq_s16_u16(vsubl_u8(here, vld1_u8(row.smoothAbove + x)));
          const int32x4_t low =
              vmlal_s16(vmull_s16(vget_low_s16(dx), vget_low_s16(dx)), vget_low_s16(dy), vget_low_s16(dy));
          const int32x4_t high = vmlal_high_s16(vmull_high_s16(dx, dx), dy, dy);
          largest = vmaxq_s32(largest, vmaxq_s32(low, high));
          neon::store(row.mag + x, int32x4x2_t{low, high});
          vst1_u8(row.dir + x, directionCodes(dx, dy));
          // Storing the gradients is optional. gx alone decides, so gy must be given with it.
          if (row.gx) {
            vst1q_s16(row.gx + x, dx);
            vst1q_s16(row.gy + x, dy);
          }
        },
        [&](Index x) { largest = vmaxq_s32(largest, vdupq_n_s32(row.pixel(x))); });
    return vmaxvq_s32(largest);
  }

  // The level is a fraction of the largest gradient in 256ths, squared because the magnitudes are:
  // level 128 with a largest value of 1000 gives 250. The product can exceed 32 bits, hence
  // int64_t.
  static int32_t threshold(int32_t level, int32_t largest) { return int64_t{level} * level * largest >> 16; }

  [[gnu::flatten]] static void flag(Image<uint8_t> dir, Image<const int32_t> mag, int32_t low, int32_t high) {
    const Index width = dir.width;
    // Starting two rows in and stopping two rows early keeps the neighbour reads at one row's
    // distance inside the image.
    for (Index y = 2; y < dir.height - 2; ++y) {
      uint8_t* bytes = dir.row(y);
      const int32_t* values = mag.row(y);
      neon::forEachBlockThenTail<8>(
          2, width - 2,
          [=](Index x) {
            // Eight zero bytes are flat pixels, none of which can be a maximum, so the block stays
            // as it is.
            if (loadUnaligned<uint64_t>(bytes + x) == 0) return;
            const uint8x8_t before = vld1_u8(bytes + x);
            // flagsOf compares whole lanes with a direction, so other bits must be masked off
            // first.
            const uint16x8_t codes = vmovl_u8(before & kDirectionBits);
            const uint16x8_t flags = neon::narrow(flagsOf(vmovl_u16(vget_low_u16(codes)), values + x, width, low, high),
                                                  flagsOf(vmovl_high_u16(codes), values + x + 4, width, low, high));
            // The direction code is kept beside the new flags. Neighbours are judged by `values`
            // alone, so updating the bytes in place does not affect later pixels.
            vst1_u8(bytes + x, before | vmovn_u16(flags));
          },
          [=](Index x) { flagPixel(bytes + x, values + x, width, low, high); });
    }
  }

  static void forEachSeed(const uint8_t* dir, Index width, auto visit) {
    neon::forEachBlockThenTail<16>(
        2, width - 2,
        [&](Index x) {
          // The comparison demands all bits of kSeed; a test for non-zero would accept a pixel
          // with just one of them.
          for (int lane : neon::trueLanes(vceqq_u8(vld1q_u8(dir + x) & kSeed, vdupq_n_u8(kSeed)))) visit(x + lane);
        },
        [&](Index x) {
          if ((dir[x] & kSeed) == kSeed) visit(x);
        });
  }
};

}  // namespace

int32_t canny_non_maxV(uint8_t* dir, uint32_t width, int32_t height, int32_t lowThresh, int32_t highThresh,
                       const int32_t* mag) {
  // The limits are compared with `mag` as given, without the scaling that threshold does.
  VectorCanny3x3::flag({dir, width, height}, {mag, width, height}, lowThresh, highThresh);
  return 0;
}

void orxFilterCanny3x3u8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride, int32_t low, int32_t high) {
  // With null gradient pointers, differences skips storing dx and dy.
  orxFilterCanny3x3u8_v3V(src, srcWidth, srcHeight, srcStride, dst, dstStride, nullptr, nullptr, 0, low, high);
}

void orxFilterCanny3x3u8_v3V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride, int16_t* gx, int16_t* gy, uint32_t gradStride,
                             int32_t low, int32_t high) {
  canny3x3<VectorCanny3x3>({src, srcWidth, srcHeight, srcStride}, {dst, srcWidth, srcHeight, dstStride},
                           {gx, gy, gradStride}, low, high);
}

}  // namespace orx

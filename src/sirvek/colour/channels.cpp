/*
 * Joins byte planes into interleaved pixels, picks single channels out of interleaved ones and
 * swaps the bytes of pairs. The entry points describe their planes and pass VectorMover or
 * swapPairs to shared drivers that deal with the layouts and rows. Within a row, walkBlocks covers
 * the whole vector blocks and returns how far it came, and a scalar routine continues from exactly
 * that pixel.
 */
#include "cpu/colour/channels.h"

#include <tuple>

#include "catalogue/colour.h"
#include "sirvek/colour/pixels.h"
#include "sirvek/colour/row_kernels.h"

namespace orx {

using namespace colour;

namespace {

// Holds no state. It is passed as a template argument, so the drivers can be built with this way
// of moving bytes, and each method falls back on ByteMover for the end of a row.
struct VectorMover {
  template <int kCount>
  static void combine(const std::array<const uint8_t*, kCount> planes, uint8_t* dst, Index width) {
    // Loads one register from each plane and stores them together as pixels of kCount bytes.
    const auto block = [](uint8_t* out, auto*... in) { Block<Bytes<kCount>>::store(out, {neon::load(in)...}); };
    const auto walk = [=](auto*... in) {
      // The step sizes stand in the order of the pointers: for three planes, dst advances three
      // times as far per block as each source does.
      return walkBlocks<kBlock * kCount, kBlock * sizeof *in...>(width, block, dst, in...);
    };
    // std::apply spreads the array into separate pointers, so one body serves any number of
    // planes.
    const Index done = std::apply(walk, planes);
    ByteMover::combine<kCount>(planes, dst, width, done);
  }

  // A table lookup picks the bytes, so that one loop serves every offset.
  template <int kPitch>
  static void gather(const uint8_t* src, int offset, uint8_t* dst, Index width) {
    constexpr uint8x16_t kLanes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // Lane i picks byte i * kPitch + offset: pitch 3 and offset 1 give 1, 4, 7 and so on up to 46.
    // The offset must be smaller than the pitch, because a lookup past the loaded registers yields
    // 0. The largest index in use is then 15 * 4 + 3 = 63, the last byte of four registers.
    const uint8x16_t wanted = kLanes * uint8_t{kPitch} + static_cast<uint8_t>(offset);
    const auto block = [=](const uint8_t* in, uint8_t* out) {
      // The pitch decides how many registers are loaded as the table, and just one of these lines
      // is compiled in. A pitch other than 2, 3 or 4 would store nothing.
      if constexpr (kPitch == 2) vst1q_u8(out, vqtbl2q_u8(vld1q_u8_x2(in), wanted));
      if constexpr (kPitch == 3) vst1q_u8(out, vqtbl3q_u8(vld1q_u8_x3(in), wanted));
      if constexpr (kPitch == 4) vst1q_u8(out, vqtbl4q_u8(vld1q_u8_x4(in), wanted));
    };
    const Index done = walkBlocks<kBlock * kPitch, kBlock>(width, block, src, dst);
    // The scalar code takes the pixels from `done` on, with the same offset.
    ByteMover::gather<kPitch>(src, offset, dst, width, done);
  }
};

// Swaps the two bytes of every pair: 10 20 30 40 becomes 20 10 40 30. The width counts pairs, not
// bytes.
void swapPairs(const uint8_t* src, uint8_t* dst, Index width) {
  const auto block = [](const uint8_t* in, uint8_t* out) {
    const uint8x16x2_t pairs = vld1q_u8_x2(in);
    vst1q_u8_x2(out, (uint8x16x2_t{vrev16q_u8(pairs.val[0]), vrev16q_u8(pairs.val[1])}));
  };
  // A block is 32 bytes on both sides, which is 16 pairs.
  const Index done = walkBlocks<32, 32>(width, block, src, dst);
  convertPixels<Bytes<2>, Bytes<2>, SwapPair>(src, dst, width, done);
}

}  // namespace

// The planes share one width and height, but each has its own stride.
orxStatus orxChannelCombine3Planesu8V(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride1,
                                      const uint8_t* src2, uint32_t srcStride2, const uint8_t* src3,
                                      uint32_t srcStride3, uint8_t* dst, uint32_t dstStride) {
  return combinePlanes<VectorMover>({{src1, srcStride1}, {src2, srcStride2}, {src3, srcStride3}}, {dst, dstStride},
                                    srcWidth, srcHeight);
}

orxStatus orxChannelCombine4Planesu8V(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride1,
                                      const uint8_t* src2, uint32_t srcStride2, const uint8_t* src3,
                                      uint32_t srcStride3, const uint8_t* src4, uint32_t srcStride4, uint8_t* dst,
                                      uint32_t dstStride) {
  return combinePlanes<VectorMover>({{src1, srcStride1}, {src2, srcStride2}, {src3, srcStride3}, {src4, srcStride4}},
                                    {dst, dstStride}, srcWidth, srcHeight);
}

// srcWidth is the number of byte pairs in a row, so a row spans twice as many bytes.
void orxColorCbCrSwapu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                         uint32_t dstStride) {
  convertRows<Bytes<2>, Bytes<2>>(swapPairs, {src, srcStride}, {dst, dstStride}, srcWidth, srcHeight);
}

// The 3 is the number of bytes from one pixel to the next. The RGBA form below differs only in
// using 4.
orxStatus iorxChannelExtractFromRGB_V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      orxChannelType srcChannel, uint8_t* dst, uint32_t dstStride) {
  return extractFromRgb<VectorMover, 3>({src, srcStride}, {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

orxStatus iorxChannelExtractFromRGBA_V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       orxChannelType srcChannel, uint8_t* dst, uint32_t dstStride) {
  return extractFromRgb<VectorMover, 4>({src, srcStride}, {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

// Luma has a plane of its own, while both chroma channels share the second plane as byte pairs.
orxStatus iorxChannelExtractFromNV12_V(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                                       const uint8_t* src2, uint32_t src2Stride, orxChannelType srcChannel,
                                       uint8_t* dst, uint32_t dstStride) {
  return extractFromPseudoPlanar<VectorMover>(kNv12, {src1, src1Stride}, {src2, src2Stride},
                                              {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

// Same path as for NV12. Only the layout constant changes, since NV21 stores the two chroma bytes
// in the opposite order.
orxStatus iorxChannelExtractFromNV21_V(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                                       const uint8_t* src2, uint32_t src2Stride, orxChannelType srcChannel,
                                       uint8_t* dst, uint32_t dstStride) {
  return extractFromPseudoPlanar<VectorMover>(kNv21, {src1, src1Stride}, {src2, src2Stride},
                                              {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

// In UYVY, luma is every second byte starting at 1, and each chroma channel is every fourth byte,
// so a chroma row has half as many samples as a luma row.
orxStatus iorxChannelExtractFromUYVY_V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       orxChannelType srcChannel, uint8_t* dst, uint32_t dstStride) {
  return extractFromPacked<VectorMover>(kUyvy, {src, srcStride}, {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

// YUYV puts luma on the even bytes and chroma on the odd ones, which the layout constant conveys.
orxStatus iorxChannelExtractFromYUYV_V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       orxChannelType srcChannel, uint8_t* dst, uint32_t dstStride) {
  return extractFromPacked<VectorMover>(kYuyv, {src, srcStride}, {srcWidth, srcHeight, srcChannel, dst, dstStride});
}

}  // namespace orx

/*
 * Computes each output pixel from the input pixels at the same position: bitwise operations, table
 * lookup and conversions of depth. Each operation extends its plain counterpart from layout with a
 * vector() for a block of 16 pixels, and mapRows applies it to the rows of the images. The entry
 * points only wrap pointers, sizes and strides into images and choose the operation.
 */
#include "cpu/layout/pixel_maps.h"

#include "catalogue/layout.h"
#include "sirvek/common/rows.h"
#include "sirvek/layout/selectors.h"

namespace orx {
namespace {

using namespace neon;

// Has overloads with and without a mask, and the number of images given to mapRows decides which
// of them is used.
struct VectorOr : layout::Or {
  static auto vector(auto a, auto b) { return a | b; }
  // Where the mask is 0 the result is 0, so the old contents of the target do not survive there.
  static uint8x16_t vector(uint8x16_t a, uint8x16_t b, uint8x16_t mask) { return (a | b) & vtstq_u8(mask, mask); }
  static int32x4x4_t vector(int32x4x4_t a, int32x4x4_t b, uint8x16_t mask) {
    int32x4x4_t result;
    unroll<4>(
        [&](int i) { result.val[i] = (a.val[i] | b.val[i]) & vreinterpretq_s32_u8(layout::selector<4>(mask, i)); });
    return result;
  }
};

struct VectorAnd : layout::And {
  static uint8x16_t vector(uint8x16_t a, uint8x16_t b) { return a & b; }
};

struct VectorXor : layout::Xor {
  static uint8x16_t vector(uint8x16_t a, uint8x16_t b) { return a ^ b; }
};

struct VectorNot : layout::Not {
  static uint8x16_t vector(uint8x16_t a) { return ~a; }
};

// The whole table lives in 16 registers. TBX leaves alone the lanes whose index lies outside its quarter.
struct VectorLookup : layout::Lookup {
  // The base class is initialised before these members, so table is already set when they load
  // from it. All 256 bytes are read here, whatever indices the image contains.
  uint8x16x4_t first = load<64>(table), second = load<64>(table + 64);
  uint8x16x4_t third = load<64>(table + 128), fourth = load<64>(table + 192);

  uint8x16_t vector(uint8x16_t a) const {
    // The exclusive or brings one quarter of the indices into 0 to 63 and leaves the others at 64
    // or more. Index 70 gets 0 from the first quarter, then 70 ^ 64 = 6 picks entry 6 of the
    // second, which is table[70]. The remaining steps see 198 and 134 and keep it.
    const uint8x16_t low = vqtbx4q_u8(vqtbl4q_u8(first, a), second, a ^ 64);
    return vqtbx4q_u8(vqtbx4q_u8(low, third, a ^ 128), fourth, a ^ 192);
  }
};

struct VectorWiden : layout::Widen {
  int16x8x2_t vector(uint8x16_t a) const {
    // The shift saturates instead of running into the sign bit: 200 shifted by 8 would be 51200
    // and becomes 32767.
    const auto shifted = [&](uint16x8_t wide) { return vqshlq_s16(vreinterpretq_s16_u16(wide), vdupq_n_s16(shift)); };
    return {shifted(vmovl_u8(vget_low_u8(a))), shifted(vmovl_high_u8(a))};
  }
};

template <orxOverflowPolicy kPolicy>
struct VectorNarrow : layout::Narrow<kPolicy> {
  uint8x16_t vector(int16x8x2_t a) const {
    // NEON shifts right when the count is negative. The shift is arithmetic and so rounds down: -5
    // shifted by 1 gives -3.
    const int16x8_t count = vdupq_n_s16(-this->shift);
    const int16x8_t low = vshlq_s16(a.val[0], count), high = vshlq_s16(a.val[1], count);
    // Narrowing from signed to unsigned clamps at both ends, so -3 becomes 0 and 300 becomes 255.
    if constexpr (kPolicy == kSaturate) return vqmovun_high_s16(vqmovun_s16(low), high);
    return narrow(vreinterpretq_u16_s16(low), vreinterpretq_u16_s16(high));
  }
};

template <class T>
void bitwiseOr(Image<T> dst, const T* src1, const T* src2, uint32_t srcStride, const uint8_t* mask,
               uint32_t maskStride) {
  // The sources share one stride and take their size from the target.
  const Image first(src1, dst.width, dst.height, srcStride), second(src2, dst.width, dst.height, srcStride);
  // Without a mask the two-image overload runs, and no image is built on the null pointer.
  if (!mask) return mapRows(VectorOr(), dst, first, second);
  mapRows(VectorOr(), dst, first, second, Image(mask, dst.width, dst.height, maskStride));
}

}  // namespace

void orxBitwiseOru8V(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                     uint32_t srcStride, uint8_t* dst, uint32_t dstStride, const uint8_t* mask, uint32_t maskStride) {
  bitwiseOr(Image(dst, srcWidth, srcHeight, dstStride), src1, src2, srcStride, mask, maskStride);
}

void orxBitwiseOrs32V(const int32_t* src1, const int32_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                      uint32_t srcStride, int32_t* dst, uint32_t dstStride, const uint8_t* mask, uint32_t maskStride) {
  bitwiseOr(Image(dst, srcWidth, srcHeight, dstStride), src1, src2, srcStride, mask, maskStride);
}

orxStatus orxBitwiseAndu8V(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                           const uint8_t* src2, uint32_t src2Stride, uint8_t* dst, uint32_t dstStride) {
  mapRows(VectorAnd(), Image(dst, srcWidth, srcHeight, dstStride), Image(src1, srcWidth, srcHeight, src1Stride),
          Image(src2, srcWidth, srcHeight, src2Stride));
  return ORVIX_SUCCESS;
}

orxStatus orxBitwiseXoru8V(const uint8_t* src1, uint32_t srcWidth, uint32_t srcHeight, uint32_t src1Stride,
                           const uint8_t* src2, uint32_t src2Stride, uint8_t* dst, uint32_t dstStride) {
  mapRows(VectorXor(), Image(dst, srcWidth, srcHeight, dstStride), Image(src1, srcWidth, srcHeight, src1Stride),
          Image(src2, srcWidth, srcHeight, src2Stride));
  return ORVIX_SUCCESS;
}

orxStatus orxBitwiseNotu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  mapRows(VectorNot(), Image(dst, srcWidth, srcHeight, dstStride), Image(src, srcWidth, srcHeight, srcStride));
  return ORVIX_SUCCESS;
}

orxStatus orxTableLookupu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            const uint8_t* lut, uint8_t* dst, uint32_t dstStride) {
  // The inner braces initialise the base with the table, and the registers then load themselves
  // from it.
  mapRows(VectorLookup{{lut}}, Image(dst, srcWidth, srcHeight, dstStride), Image(src, srcWidth, srcHeight, srcStride));
  return ORVIX_SUCCESS;
}

orxStatus orxConvertDepthu8s16V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t shift, int16_t* dst, uint32_t dstStride) {
  mapRows(VectorWiden{{shift}}, Image(dst, srcWidth, srcHeight, dstStride), Image(src, srcWidth, srcHeight, srcStride));
  return ORVIX_SUCCESS;
}

orxStatus orxConvertDepths16u8V(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t shift, orxOverflowPolicy policy, uint8_t* dst, uint32_t dstStride) {
  // The policy arrives at run time but is a template argument of VectorNarrow. The lambda receives
  // it as a constant, so the choice is made once for the image rather than for each block.
  return withPolicy(policy, [&](auto chosen) {
    mapRows(VectorNarrow<chosen>{{shift}}, Image(dst, srcWidth, srcHeight, dstStride),
            Image(src, srcWidth, srcHeight, srcStride));
  });
}

}  // namespace orx

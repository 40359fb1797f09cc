/*
 * Fills one word per pixel for an MSER pass, holding the grey level and a bit for each neighbour
 * that is strictly darker (plus) or strictly brighter (minus). Images narrower than 64 pixels go
 * whole to the C functions; for others preProcess receives compareRow as its row body. compareRow
 * reads the neighbours of the pixels it is given, so those must lie in readable memory.
 */
#include "cpu/mser/mask.h"

#include "catalogue/mser.h"
#include "sirvek/common/rows.h"

namespace orx {

using namespace mser;

namespace {

constexpr Index kMinVectorWidth = 64;

// The "deeper" bits of 16 pixels, direction 0 in bit 0.
template <Neighbourhood kCount, Polarity kPolarity>
uint8x16_t deeperBits(const uint8_t* grey, Index stride, uint8x16_t levels) {
  uint8x16_t bits = vdupq_n_u8(0);
  neon::unroll<kCount>([&](int i) {
    const uint8x16_t neighbours = vld1q_u8(grey + Mask<kCount>::offset(i, stride));
    const uint8x16_t deeper = kPolarity == kPlus ? vcltq_u8(neighbours, levels) : vcgtq_u8(neighbours, levels);
    // The constant selects bit i from the comparison and keeps the other bits as they were. Equal
    // levels leave the bit clear.
    bits = vbslq_u8(vdupq_n_u8(1 << i), deeper, bits);
  });
  return bits;
}

template <Neighbourhood kCount, Polarity kPolarity>
[[gnu::flatten]] void compareRow(const uint8_t* grey, Index stride, Index count, typename Mask<kCount>::Word* words) {
  neon::forEachBlock<16>(0, count, [=](Index x) {
    const uint8x16_t levels = vld1q_u8(grey + x);
    const uint8x16_t bits = deeperBits<kCount, kPolarity>(grey + x, stride, levels);
    uint8_t* const bytes = reinterpret_cast<uint8_t*>(words + x);
    if constexpr (kCount == kFour) {
      // With level 100 and bits 5, the little-endian 16-bit word is 5 * 256 + 100 = 1380.
      vst2q_u8(bytes, (uint8x16x2_t{{levels, bits}}));
    } else {
      // Here the neighbour bits start at bit 16: the same pixel gives 5 * 65536 + 100 = 327,780.
      const uint8x16_t zero = vdupq_n_u8(0);
      vst4q_u8(bytes, (uint8x16x4_t{{levels, zero, bits, zero}}));
    }
  });
}

template <Neighbourhood kCount, Polarity kPolarity>
void preProcessOr(void (*narrow)(MSER_sHandle*), MSER_sHandle* handle) {
  if (handle->image.width < kMinVectorWidth) return narrow(handle);
  preProcess<kCount>(handle->pass(kPolarity), handle->image, compareRow<kCount, kPolarity>);
}

}  // namespace

void MSER_PreProcessPlusV(MSER_sHandle* handle) { preProcessOr<kFour, kPlus>(MSER_PreProcessPlusC, handle); }
void MSER_PreProcessMinusV(MSER_sHandle* handle) { preProcessOr<kFour, kMinus>(MSER_PreProcessMinusC, handle); }
void MSER_NN8_PreProcessPlusV(MSER_sHandle* handle) { preProcessOr<kEight, kPlus>(MSER_NN8_PreProcessPlusC, handle); }
void MSER_NN8_PreProcessMinusV(MSER_sHandle* handle) {
  preProcessOr<kEight, kMinus>(MSER_NN8_PreProcessMinusC, handle);
}

}  // namespace orx

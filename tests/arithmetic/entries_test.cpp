/*
 * Checks how the arithmetic entries treat their arguments, using fake pointers in place of images.
 * The first two tests list calls that must be refused, without a message or with a given assertion
 * text, and the last lists which column rule applies to a call. Many cases come in pairs that
 * differ by one step, so that they pin a limit from both sides.
 */
#include "catalogue/arithmetic.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

uint8_t* const u8 = fakePointer();
int8_t* const s8 = fakePointer<int8_t>();
uint16_t* const u16 = fakePointer<uint16_t>();
int16_t* const s16 = fakePointer<int16_t>();
uint32_t* const u32 = fakePointer<uint32_t>();
int32_t* const s32 = fakePointer<int32_t>();
float* const f32 = fakePointer<float>();
// Doubled it leaves 8 in 32 bits and times 4 it leaves 16. The cases below pass just these
// strides, so a check that multiplies in 32 bits would let them through.
constexpr uint32_t kWraps = 0x80000004;  // Times 2 or 4, this is a small number in 32 bits.

TEST(ArithmeticEntries, RefuseSilently) {
  // Most cases break one rule: a height of 0, a stride of 7 where a row needs 8 bytes, a null
  // pointer, or a capacity of 0. A stride of 0 is not what gets a call refused, as the accepted
  // calls below pass it too. The block of 65536 by 65536 has 2^32 pixels, which is 0 in 32 bits.
  expectRefusals({
      {ORX_CALL(Addu8, u8, 4, 0, 0, u8, 0, ORVIX_OVERFLOW_WRAP, u8, 0)},
      {ORX_CALL(Addu16u8u16, u16, 4, 4, 7, u8, 0, ORVIX_OVERFLOW_WRAP, u16, 0)},
      {ORX_CALL(Subtractu8s16, u8, kWraps, 1, 0, u8, 0, s16, 8)},
      {ORX_CALL(AddSquaredu8u16, u8, 4, 4, 0, u16, 7, 0, u16, 0)},
      {ORX_CALL(Phases16, s16, 4, 4, 0, nullptr, 0, u8, 0)},
      {ORX_CALL(AddScalarf32, f32, kWraps, 1, 0, 1, f32, 0)},
      {ORX_CALL(MultiplyScalars16, s16, 4, 4, 0, 1, 1, s16, 7)},
      {ORX_CALL(MinMaxLocu8, u8, 4097, 1, 0, u8, u8, u32, u32, u32, u32)},
      {ORX_CALL(MinMaxLocs16, s16, kWraps, 1, 8, s16, s16, u32, u32, u32, u32)},
      {ORX_CALL(MinMaxLocf32, f32, 4, 4, 0, f32, f32, u32, u32, u32, nullptr)},
      {ORX_CALL(MinMaxLocu8_v2, u8, 4, 4, 0, u8, u8, u32, u32, u32, u32, u32, u32, 1, 0)},
      {ORX_CALL(BlockDotProductu8, u8, 65536, 65536, 0, u8, 0)},
      {ORX_CALL(BlockDotProductf32, f32, 4, 4, 0, f32, 15)},
  });
  // With 4097 columns the same call is refused above, so 4096 is the widest row this entry takes.
  // The _v2 entry takes 5000.
  EXPECT_TRUE(isAccepted(ORX_CALL(MinMaxLocu8, u8, 4096, 1, 0, u8, u8, u32, u32, u32, u32)));
  EXPECT_TRUE(isAccepted(ORX_CALL(MinMaxLocu8_v2, u8, 5000, 1, 0, u8, u8, u32, u32, u32, u32, u32, u32, 1, 1)));
}

TEST(ArithmeticEntries, RefuseWithOneAssertionLine) {
  // The strides miss by a single byte where they can: three int32_t channels of 4 pixels need 48
  // bytes and get 47, and 10 int32_t need 40 and get 39. The text may be a fragment of the
  // condition or begin with the entry's name.
  expectRefusals({
      {ORX_CALL(Addu8u16, u8, 4, 4, 0, u8, 3, u16, 0), "(src2Stride >= width) && (dstStride >= width*2)"},
      {ORX_CALL(Addf32, f32, kWraps, 1, 16, f32, 16, f32, 16), "(dstStride >= width*4)"},
      {ORX_CALL(AbsDiffu8, u8, nullptr, 4, 4, 0, u8, 0), "(srcStride >= srcWidth) && (dstStride >= srcWidth)"},
      {ORX_CALL(AbsDiffVc4u8, u8, 1, 2, 3, 4, kWraps, 1, 16, u8, 16), "(dstStride >= srcWidth * 4)"},
      {ORX_CALL(AbsDiffVc3s32, s32, 1, 2, 3, 4, 4, 47, s32, 0),
       "@orxAbsDiffVc3s32: src && dst && srcWidth && srcHeight && (srcStride >= srcWidth * 3 * sizeof(int32_t)) && "
       "(dstStride >= srcWidth * 3 * sizeof(int32_t))"},
      {ORX_CALL(Averages32, s32, 10, 1, 39, f32), "( srcStride >= srcWidth * sizeof(uint32_t) )"},
      {ORX_CALL(MatrixMultiplys8s32, s8, 131073, 1, 0, s8, 1, 0, s32, 0), "src1Width <= 131072"},
      {ORX_CALL(MatrixMultiplyf32, f32, 1, 1, 0, f32, 4, 0, f32, 15), "src2Width*sizeof(float32_t))"},
  });
}

TEST(ArithmeticEntries, ColumnRules) {
  // Several limits fall at the same count: 176 * 144 = 25344 pixels, 8 * 1056 * 3 = 25344 channel
  // values, and 6336 * 4 = 25344 bytes. Size alone does not decide, though: at 8 by 4000 Addu8u16
  // and ElementMultiplyu8u16 differ, and moving one source of Addf32 by two floats changes its
  // last field.
  expectColumnRules({
      {ORX_CALL(Addu8u16, u8, 176, 145, 0, u8, 0, u16, 0), kAlways, true},
      {ORX_CALL(Addu8u16, u8, 176, 144, 0, u8, 0, u16, 0), kIfWaived, true},
      {ORX_CALL(Addu8u16, u8, 8, 4000, 0, u8, 0, u16, 0), kAlways, true},
      {ORX_CALL(ElementMultiplyu8u16, u8, 8, 4000, 0, u8, 0, u16, 0), kIfWaived, true},
      {ORX_CALL(Addf32, f32, 2, 1, 0, f32, 0, f32, 0), kIfWaived, true},
      {ORX_CALL(Addf32, f32, 2, 1, 0, f32 + 2, 0, f32, 0), kIfWaived, false},
      {ORX_CALL(AbsDiffu8, u8, u8, 32, 999, 0, u8, 0), kAlways, true},
      {ORX_CALL(AbsDiffu8, u8, u8, 31, 999, 32, u8, 32), kIfWaived, true},
      {ORX_CALL(AbsDiffs32, s32, s32, 2, 12673, 0, s32, 0), kAlways, true},
      {ORX_CALL(AbsDiffs32, s32, s32, 2, 12672, 0, s32, 0), kIfWaived, true},
      {ORX_CALL(AbsDifff32, f32, f32, 3169, 1, 0, f32, 0), kAlways, true},
      {ORX_CALL(AbsDifff32, f32, f32, 3168, 1, 0, f32, 0), kIfWaived, true},
      {ORX_CALL(AbsDiffVc3u8, u8, 1, 2, 3, 8, 1057, 0, u8, 0), kAlways, true},
      {ORX_CALL(AbsDiffVc3u8, u8, 1, 2, 3, 8, 1056, 0, u8, 0), kIfWaived, true},
      {ORX_CALL(AbsDiffVs32, s32 + 1, 1, 6337, 1, 0, s32, 0), kAlways, true},
      {ORX_CALL(AbsDiffVs32, s32, 1, 6336, 1, 0, s32, 0), kIfWaived, true},
      {ORX_CALL(Averageu8, u8, 16, 4000, 0, f32), kAlways, true},
      {ORX_CALL(Averageu8, u8, 8, 4000, 0, f32), kIfWaived, true},
      {ORX_CALL(Averages32, s32, 2, 1, 0, f32), kIfWaived, true},
      {ORX_CALL(Averages32, s32, 3, 1, 0, f32), kIfWaived, false},
      {ORX_CALL(MatrixMultiplyf32, f32, 88, 73, 0, f32, 72, 0, f32, 0), kAlways, true},
      {ORX_CALL(MatrixMultiplyf32, f32, 88, 72, 0, f32, 72, 0, f32, 0), kIfWaived, true},
      {ORX_CALL(BlockDotProductu8, u8, 12, 2, 0, u8, 0), kAlways, false},
  });
}

}  // namespace
}  // namespace orx::test

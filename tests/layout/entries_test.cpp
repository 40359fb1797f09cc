/*
 * Checks how the layout entries judge their arguments, not what they compute. Each case is a call
 * wrapped by ORX_CALL and given to expectRefusals or expectColumnRules together with the expected
 * outcome. The images are fake pointers, so sizes, strides and alignment are what the cases vary.
 */
#include "catalogue/layout.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

uint8_t *const a = fakePointer(), *const b = fakePointer(4096);
uint16_t *const a16 = fakePointer<uint16_t>(), *const b16 = fakePointer<uint16_t>(4096);
int16_t* const s16 = fakePointer<int16_t>(8192);
int32_t* const s32 = fakePointer<int32_t>();
float* const f32 = fakePointer<float>();
// In 32 bits, twice 0x80000004 is 8 and four times it is 16, so a stride of 8 or 16 would seem to
// hold a row. The refusals below need the row size worked out without wrapping.
constexpr uint32_t kWraps = 0x80000004;        // Times 2 or 4, this is a small number in 32 bits.
// Three times 0x55555556 wraps to 2, which a stride of 8 would appear to cover.
constexpr uint32_t kWrapsThrice = 0x55555556;  // Likewise times 3.

// No text is given because these entries report through their status. The stride cases miss by
// little: 5 transposed RGB pixels need 15 bytes and get 14, and 4 need 12 and get 11. A quarter
// turn of a 4 x 5 image needs rows of 5, not 4. Directions and turns stop at 3, and shifts at 8.
TEST(LayoutEntries, StatusEntriesRefuseSilently) {
  expectRefusals({
      {ORX_CALL(TransposeRGB888u8, a, 2, 5, 0, b, 14)},
      {ORX_CALL(TransposeRGB888u8, a, kWrapsThrice, 1, 8, b, 0)},
      {ORX_CALL(FlipRGB888u8, a, 4, 4, 11, b, 0, 1)},
      {ORX_CALL(FlipRGB888u8, a, 4, 4, 0, b, 0, 0)},
      {ORX_CALL(FlipRGB888u8, a, 4, 4, 0, b, 0, 4)},
      {ORX_CALL(RotateImageu8, a, 4, 5, 0, b, 4, 1)},
      {ORX_CALL(RotateImageu8, a, 5, 4, 0, b, 4, 2)},
      {ORX_CALL(RotateImageu8, a, 4, 4, 0, b, 0, 4)},
      {ORX_CALL(RotateImageInterleavedu8, a, kWraps, 1, 8, b, 0, 3)},
      {ORX_CALL(BitwiseAndu8, a, 4, 4, 8, b, 0, a, 0)},
      {ORX_CALL(BitwiseXoru8, a, 4, 4, 0, nullptr, 0, b, 0)},
      {ORX_CALL(BitwiseNotu8, a, 4, 4, 0, a, 8)},
      {ORX_CALL(TableLookupu8, a, 4, 4, 0, nullptr, b, 0)},
      {ORX_CALL(ConvertDepthu8s16, a, 4, 4, 0, 9, s16, 0)},
      {ORX_CALL(ConvertDepthu8s16, a, 4, 4, 0, 8, s16, 7)},
      {ORX_CALL(ConvertDepths16u8, s16, 4, 4, 0, 9, ORVIX_OVERFLOW_WRAP, b, 0)},
      {ORX_CALL(ConvertDepths16u8, s16, kWraps, 4, 8, 0, ORVIX_OVERFLOW_WRAP, b, 0)},
  });
}

// The second member is a piece of the condition that the assertion line must quote.
TEST(LayoutEntries, OthersRefuseWithOneAssertionLine) {
  expectRefusals({
      {ORX_CALL(Transposeu8, a, 4, 5, 0, b, 4), "(dstStride >= srcHeight)"},
      {ORX_CALL(Transposeu16, a16, kWraps, 1, 8, b16, 0), "(dstStride >= srcHeight*2)"},
      {ORX_CALL(Transposef32, f32, 0, 1, 0, f32, 0), "(dstStride >= srcHeight*4)"},
      {ORX_CALL(Flipu8, a, 4, 4, 0, b, 0, 4), "(dstStride >= srcWidth) && dir >= 1 && dir <= 3"},
      {ORX_CALL(Flipu16, a16, 4, 4, 7, b16, 0, 1), "(dstStride >= srcWidth*2) && dir >= 1 && dir <= 3"},
      {ORX_CALL(BitwiseOru8, a, a, 4, 4, 0, b, 4, nullptr, 0), "dst && (dstStride >=srcWidth)"},
      {ORX_CALL(BitwiseOrs32, s32, s32, kWraps, 4, 16, s32, 16, nullptr, 0), "(dstStride >=srcWidth*4)"},
      {ORX_CALL(SetElementsu8, nullptr, 4, 4, 0, 1, nullptr, 0), "srcStride >= srcWidth)"},
      {ORX_CALL(SetElementsc3u8, a, kWrapsThrice, 1, 8, 1, 2, 3, nullptr, 0), "srcStride >= srcWidth*3)"},
      {ORX_CALL(SetElementsc4s32, s32, kWraps, 1, 0, 1, 2, 3, 4, nullptr, 0), "srcWidth*4*sizeof(int32_t))"},
      {ORX_CALL(CopyRotated17x17u8, a, nullptr, 0), "@orxCopyRotated17x17u8: region && patch"},
  });
}

// Pairs one pixel apart pin the size where the outcome changes, such as 3168 and 3169 for
// Transposeu8. Other pairs change only alignment: a destination at b + 8 keeps kAlways, while b +
// 4 drops to kIfWaived.
TEST(LayoutEntries, ColumnRules) {
  expectColumnRules({
      {ORX_CALL(Transposeu8, a, 1, 3169, 8, b, 3176), kAlways, true},
      {ORX_CALL(Transposeu8, a, 1, 3168, 8, b, 3176), kIfWaived, true},
      {ORX_CALL(Flipu8, a, 12673, 1, 12680, b, 12680, 1), kAlways, true},
      {ORX_CALL(Flipu8, a, 12672, 1, 12680, b, 12680, 1), kIfWaived, true},
      {ORX_CALL(Flipu8, a, 128, 128, 0, b + 8, 0, 1), kAlways, false},
      {ORX_CALL(Flipu8, a, 128, 128, 0, b + 4, 0, 1), kIfWaived, false},
      {ORX_CALL(Flipu8, a, 8, 1, 0, b, 0, 1), kIfWaived, true},
      {ORX_CALL(Flipu8, a + 8, 8, 1, 0, b, 0, 1), kIfWaived, false},
      {ORX_CALL(Transposeu16, a16, 4, 4, 0, b16, 0), kIfWaived, true},
      {ORX_CALL(Transposeu16, a16, 4, 5, 0, b16, 0), kIfWaived, false},
      {ORX_CALL(BitwiseOru8, a, a, 1, 25345, 8, b, 8, a + 1, 1), kAlways, true},
      {ORX_CALL(BitwiseOru8, a, a, 1, 25344, 8, b, 8, a, 0), kIfWaived, true},
      {ORX_CALL(SetElementss32, s32, 6337, 1, 0, 1, a, 0), kAlways, true},
      {ORX_CALL(SetElementss32, s32, 6336, 1, 0, 1, a, 0), kIfWaived, true},
      {ORX_CALL(SetElementsc3u8, a, 25345, 1, 0, 1, 2, 3, b, 0), kAlways, true},
      {ORX_CALL(SetElementsc3u8, a, 25344, 1, 0, 1, 2, 3, b, 0), kIfWaived, true},
      {ORX_CALL(CopyRotated17x17u8, a + 1, b, 0), kIfWaived, true},
      {ORX_CALL(CopyRotated17x17u8, a, b, 0), kIfWaived, true},
  });
}

}  // namespace
}  // namespace orx::test

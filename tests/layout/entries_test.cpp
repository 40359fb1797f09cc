#include "catalogue/layout.h"
#include "tests/support/entry_cases.h"

namespace orx::test {
namespace {

uint8_t *const a = fakePointer(), *const b = fakePointer(4096);
uint16_t *const a16 = fakePointer<uint16_t>(), *const b16 = fakePointer<uint16_t>(4096);
int16_t* const s16 = fakePointer<int16_t>(8192);
int32_t* const s32 = fakePointer<int32_t>();
float* const f32 = fakePointer<float>();
constexpr uint32_t kWraps = 0x80000004;        // Times 2 or 4, this is a small number in 32 bits.
constexpr uint32_t kWrapsThrice = 0x55555556;  // Likewise times 3.

TEST(LayoutEntries, StatusEntriesRefuseSilently) {
  expectSilentRefusals({
      ORX_ON_CPU(TransposeRGB888u8, a, 2, 5, 0, b, 14),
      ORX_ON_CPU(TransposeRGB888u8, a, kWrapsThrice, 1, 8, b, 0),
      ORX_ON_CPU(FlipRGB888u8, a, 4, 4, 11, b, 0, 1),
      ORX_ON_CPU(FlipRGB888u8, a, 4, 4, 0, b, 0, 0),
      ORX_ON_CPU(FlipRGB888u8, a, 4, 4, 0, b, 0, 4),
      ORX_ON_CPU(RotateImageu8, a, 4, 5, 0, b, 4, 1),
      ORX_ON_CPU(RotateImageu8, a, 5, 4, 0, b, 4, 2),
      ORX_ON_CPU(RotateImageu8, a, 4, 4, 0, b, 0, 4),
      ORX_ON_CPU(RotateImageInterleavedu8, a, kWraps, 1, 8, b, 0, 3),
      ORX_ON_CPU(BitwiseAndu8, a, 4, 4, 8, b, 0, a, 0),
      ORX_ON_CPU(BitwiseXoru8, a, 4, 4, 0, nullptr, 0, b, 0),
      ORX_ON_CPU(BitwiseNotu8, a, 4, 4, 0, a, 8),
      ORX_ON_CPU(TableLookupu8, a, 4, 4, 0, nullptr, b, 0),
      ORX_ON_CPU(ConvertDepthu8s16, a, 4, 4, 0, 9, s16, 0),
      ORX_ON_CPU(ConvertDepthu8s16, a, 4, 4, 0, 8, s16, 7),
      ORX_ON_CPU(ConvertDepths16u8, s16, 4, 4, 0, 9, ORVIX_OVERFLOW_WRAP, b, 0),
      ORX_ON_CPU(ConvertDepths16u8, s16, kWraps, 4, 8, 0, ORVIX_OVERFLOW_WRAP, b, 0),
  });
}

TEST(LayoutEntries, OthersRefuseWithOneAssertionLine) {
  expectLoggedRefusals({
      {ORX_ON_CPU(Transposeu8, a, 4, 5, 0, b, 4), "(dstStride >= srcHeight)"},
      {ORX_ON_CPU(Transposeu16, a16, kWraps, 1, 8, b16, 0), "(dstStride >= srcHeight*2)"},
      {ORX_ON_CPU(Transposef32, f32, 0, 1, 0, f32, 0), "(dstStride >= srcHeight*4)"},
      {ORX_ON_CPU(Flipu8, a, 4, 4, 0, b, 0, 4), "(dstStride >= srcWidth) && dir >= 1 && dir <= 3"},
      {ORX_ON_CPU(Flipu16, a16, 4, 4, 7, b16, 0, 1), "(dstStride >= srcWidth*2) && dir >= 1 && dir <= 3"},
      {ORX_ON_CPU(BitwiseOru8, a, a, 4, 4, 0, b, 4, nullptr, 0), "dst && (dstStride >=srcWidth)"},
      {ORX_ON_CPU(BitwiseOrs32, s32, s32, kWraps, 4, 16, s32, 16, nullptr, 0), "(dstStride >=srcWidth*4)"},
      {ORX_ON_CPU(SetElementsu8, nullptr, 4, 4, 0, 1, nullptr, 0), "srcStride >= srcWidth)"},
      {ORX_ON_CPU(SetElementsc3u8, a, kWrapsThrice, 1, 8, 1, 2, 3, nullptr, 0), "srcStride >= srcWidth*3)"},
      {ORX_ON_CPU(SetElementsc4s32, s32, kWraps, 1, 0, 1, 2, 3, 4, nullptr, 0), "srcWidth*4*sizeof(int32_t))"},
      {ORX_ON_CPU(CopyRotated17x17u8, a, nullptr, 0), "@orxCopyRotated17x17u8: region && patch"},
  });
}

TEST(LayoutEntries, ColumnRules) {
  expectColumnLimits({
      {ORX_ON_DSP(Transposeu8, a, 1, 3169, 8, b, 3176), ORX_ON_DSP(Transposeu8, a, 1, 3168, 8, b, 3176)},
      {ORX_ON_DSP(Flipu8, a, 12673, 1, 12680, b, 12680, 1), ORX_ON_DSP(Flipu8, a, 12672, 1, 12680, b, 12680, 1)},
      {ORX_ON_DSP(Flipu8, a, 128, 128, 0, b + 8, 0, 1), ORX_ON_DSP(Flipu8, a, 128, 128, 0, b + 4, 0, 1)},
      {ORX_ON_GPU(Flipu8, a, 8, 1, 0, b, 0, 1), ORX_ON_GPU(Flipu8, a + 8, 8, 1, 0, b, 0, 1)},
      {ORX_ON_GPU(Transposeu16, a16, 4, 4, 0, b16, 0), ORX_ON_GPU(Transposeu16, a16, 4, 5, 0, b16, 0)},
      {ORX_ON_DSP(BitwiseOru8, a, a, 1, 25345, 8, b, 8, a + 1, 1),
       ORX_ON_DSP(BitwiseOru8, a, a, 1, 25344, 8, b, 8, a, 0)},
      {ORX_ON_DSP(SetElementss32, s32, 6337, 1, 0, 1, a, 0), ORX_ON_DSP(SetElementss32, s32, 6336, 1, 0, 1, a, 0)},
      {ORX_ON_DSP(SetElementsc3u8, a, 25345, 1, 0, 1, 2, 3, b, 0),
       ORX_ON_DSP(SetElementsc3u8, a, 25344, 1, 0, 1, 2, 3, b, 0)},
      {ORX_ON_GPU(CopyRotated17x17u8, a + 1, b, 0), ORX_ON_DSP(CopyRotated17x17u8, a, b, 0)},
  });
}

}  // namespace
}  // namespace orx::test

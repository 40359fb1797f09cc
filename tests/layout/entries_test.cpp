// Refusals and column rules. No body runs here, so the pointers are fake.
#include "catalogue/layout.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

uint8_t *const a = fakePointer(), *const b = fakePointer(4096);
uint16_t *const a16 = fakePointer<uint16_t>(), *const b16 = fakePointer<uint16_t>(4096);
int16_t* const s16 = fakePointer<int16_t>(8192);
int32_t* const s32 = fakePointer<int32_t>();
float* const f32 = fakePointer<float>();
constexpr uint32_t kWraps = 0x80000004;        // Times 2 or 4, this is a small number in 32 bits.
constexpr uint32_t kWrapsThrice = 0x55555556;  // Likewise times 3.

#define DISPATCH(chosen, name, ...) dispatchOf<slot::name>([] { orx##name(__VA_ARGS__); }, chosen)
#define REFUSAL(name, ...) DISPATCH(ORX_IMPL_REFERENCE, name, __VA_ARGS__)
#define DSP(name, ...) DISPATCH(ORX_IMPL_CDSP, name, __VA_ARGS__)
#define GPU(name, ...) DISPATCH(ORX_IMPL_GPU, name, __VA_ARGS__)

TEST(LayoutEntries, StatusEntriesRefuseSilently) {
  const Dispatch cases[] = {
      REFUSAL(TransposeRGB888u8, a, 2, 5, 0, b, 14),
      REFUSAL(TransposeRGB888u8, a, kWrapsThrice, 1, 8, b, 0),
      REFUSAL(FlipRGB888u8, a, 4, 4, 11, b, 0, 1),
      REFUSAL(FlipRGB888u8, a, 4, 4, 0, b, 0, 0),
      REFUSAL(FlipRGB888u8, a, 4, 4, 0, b, 0, 4),
      REFUSAL(RotateImageu8, a, 4, 5, 0, b, 4, 1),
      REFUSAL(RotateImageu8, a, 5, 4, 0, b, 4, 2),
      REFUSAL(RotateImageu8, a, 4, 4, 0, b, 0, 4),
      REFUSAL(RotateImageInterleavedu8, a, kWraps, 1, 8, b, 0, 3),
      REFUSAL(BitwiseAndu8, a, 4, 4, 8, b, 0, a, 0),
      REFUSAL(BitwiseXoru8, a, 4, 4, 0, nullptr, 0, b, 0),
      REFUSAL(BitwiseNotu8, a, 4, 4, 0, a, 8),
      REFUSAL(TableLookupu8, a, 4, 4, 0, nullptr, b, 0),
      REFUSAL(ConvertDepthu8s16, a, 4, 4, 0, 9, s16, 0),
      REFUSAL(ConvertDepthu8s16, a, 4, 4, 0, 8, s16, 7),
      REFUSAL(ConvertDepths16u8, s16, 4, 4, 0, 9, ORVIX_OVERFLOW_WRAP, b, 0),
      REFUSAL(ConvertDepths16u8, s16, kWraps, 4, 8, 0, ORVIX_OVERFLOW_WRAP, b, 0),
  };
  for (const Dispatch& dispatch : cases) EXPECT_TRUE(!dispatch.column && dispatch.log.empty()) << &dispatch - cases;
}

TEST(LayoutEntries, OthersRefuseWithOneAssertionLine) {
  const std::pair<Dispatch, const char*> cases[] = {
      {REFUSAL(Transposeu8, a, 4, 5, 0, b, 4), "(dstStride >= srcHeight)"},
      {REFUSAL(Transposeu16, a16, kWraps, 1, 8, b16, 0), "(dstStride >= srcHeight*2)"},
      {REFUSAL(Transposef32, f32, 0, 1, 0, f32, 0), "(dstStride >= srcHeight*4)"},
      {REFUSAL(Flipu8, a, 4, 4, 0, b, 0, 4), "(dstStride >= srcWidth) && dir >= 1 && dir <= 3"},
      {REFUSAL(Flipu16, a16, 4, 4, 7, b16, 0, 1), "(dstStride >= srcWidth*2) && dir >= 1 && dir <= 3"},
      {REFUSAL(BitwiseOru8, a, a, 4, 4, 0, b, 4, nullptr, 0), "dst && (dstStride >=srcWidth)"},
      {REFUSAL(BitwiseOrs32, s32, s32, kWraps, 4, 16, s32, 16, nullptr, 0), "(dstStride >=srcWidth*4)"},
      {REFUSAL(SetElementsu8, nullptr, 4, 4, 0, 1, nullptr, 0), "srcStride >= srcWidth)"},
      {REFUSAL(SetElementsc3u8, a, kWrapsThrice, 1, 8, 1, 2, 3, nullptr, 0), "srcStride >= srcWidth*3)"},
      {REFUSAL(SetElementsc4s32, s32, kWraps, 1, 0, 1, 2, 3, 4, nullptr, 0), "srcWidth*4*sizeof(int32_t))"},
      {REFUSAL(CopyRotated17x17u8, a, nullptr, 0), "@orxCopyRotated17x17u8: region && patch"},
  };
  for (const auto& [dispatch, ending] : cases) {
    EXPECT_FALSE(dispatch.column) << ending;
    ASSERT_EQ(dispatch.log.size(), 1u) << ending;
    EXPECT_TRUE(dispatch.log[0].ends_with(ending)) << dispatch.log[0];
  }
}

TEST(LayoutEntries, ColumnRules) {
  // A call that stays on the accelerator, and its nearest neighbour that does not.
  const std::pair<Dispatch, Dispatch> cases[] = {
      {DSP(Transposeu8, a, 1, 3169, 8, b, 3176), DSP(Transposeu8, a, 1, 3168, 8, b, 3176)},
      {DSP(Flipu8, a, 12673, 1, 12680, b, 12680, 1), DSP(Flipu8, a, 12672, 1, 12680, b, 12680, 1)},
      {DSP(Flipu8, a, 128, 128, 0, b + 8, 0, 1), DSP(Flipu8, a, 128, 128, 0, b + 4, 0, 1)},
      {GPU(Flipu8, a, 8, 1, 0, b, 0, 1), GPU(Flipu8, a + 8, 8, 1, 0, b, 0, 1)},
      {GPU(Transposeu16, a16, 4, 4, 0, b16, 0), GPU(Transposeu16, a16, 4, 5, 0, b16, 0)},
      {DSP(BitwiseOru8, a, a, 1, 25345, 8, b, 8, a + 1, 1), DSP(BitwiseOru8, a, a, 1, 25344, 8, b, 8, a, 0)},
      {DSP(SetElementss32, s32, 6337, 1, 0, 1, a, 0), DSP(SetElementss32, s32, 6336, 1, 0, 1, a, 0)},
      {DSP(SetElementsc3u8, a, 25345, 1, 0, 1, 2, 3, b, 0), DSP(SetElementsc3u8, a, 25344, 1, 0, 1, 2, 3, b, 0)},
      {GPU(CopyRotated17x17u8, a + 1, b, 0), DSP(CopyRotated17x17u8, a, b, 0)},
  };
  for (const auto& pair : cases) {
    EXPECT_GT(pair.first.column, ORX_IMPL_NEON) << &pair - cases;
    EXPECT_EQ(pair.second.column, ORX_IMPL_NEON) << &pair - cases;
  }
}

}  // namespace
}  // namespace orx::test

/*
 * Checks what image operations hand to the DSP: buffer lengths, strides, in-place flags, and the
 * cases where a call stays on the CPU. `sent` runs a lambda and gives the arguments of the DSP
 * call it led to, or an empty list if there was none, and the tests compare that list item by
 * item. Lengths count elements while strides count bytes, so for wider types the two differ by the
 * element size. Where size or alignment limits would get in the way, a `WithoutLimits` object
 * lifts them for the rest of its scope. The fallback tests replace the CPU's function and look at
 * what reaches it.
 */
#include "catalogue/layout.h"
#include "dsp/layout.h"
#include "tests/dsp/regular.h"

namespace orx::test {
namespace {

using Wire_layout = OnDspWithLimits;

TEST_F(Wire_layout, SettingElementsSendsTheImageOnceOrTwice) {
  const auto p = fakePointer<float>();
  // The stride of 48 bytes is 12 floats, and two rows make 24. The image is listed twice with the
  // same pointer and length, as input and as output. The null mask goes out with length 0 even
  // though its stride of 7 is passed on.
  EXPECT_EQ(sent([&] { orxSetElementsf32Qc(p, 10, 2, 48, 1.5f, nullptr, 7); }),
            (Arguments{p, 24, p, 24, 10, 2, 48, 1.5, nullptr, 0, 7}));
  const auto b = fakePointer();
  // Three channels and no stride: 5 * 3 * 4 = 60 bytes, with the stride still sent as 0.
  EXPECT_EQ(sent([&] { orxSetElementsc3u8Qc(b, 5, 4, 0, 1, 2, 3, nullptr, 0); }),
            (Arguments{b, 60, b, 60, 5, 4, 0, 1, 2, 3, nullptr, 0, 0}));
  // The single-channel u8 form lists the image once, with 8 * 4 = 32 bytes, so its argument list
  // is two shorter.
  EXPECT_EQ(sent([&] { orxSetElementsu8Qc(b, 5, 4, 8, 9, nullptr, 0); }),
            (Arguments{b, 32, 5, 4, 8, 9, nullptr, 0, 0}));
  const auto i = fakePointer<int32_t>();
  // Packed rows again, counted in int32 values and not in bytes: 3 * 4 * 2 = 24.
  EXPECT_EQ(sent([&] { orxSetElementsc4s32Qc(i, 3, 2, 0, -1, -2, -3, -4, nullptr, 0); }),
            (Arguments{i, 24, i, 24, 3, 2, 0, -1, -2, -3, -4, nullptr, 0, 0}));
}

// The expected length is stride * (height - 1) plus the larger of stride and width. With width 10,
// stride 5 gives 15 + 10 = 25, stride 16 gives 48 + 16 = 64, and stride 0 leaves just the one row
// of 10. An image without rows must give 0, not a wrapped height - 1.
TEST_F(Wire_layout, AMaskCoversItsLastRowWhateverItsStride) {
  const auto src = fakePointer(), mask = fakePointer(4096);
  struct Case {
    uint32_t maskStride, height, length;
  };
  for (const Case c : {Case{0, 4, 10}, Case{5, 4, 25}, Case{16, 4, 64}, Case{10, 4, 40}, Case{3, 0, 0}}) {
    SCOPED_TRACE(c.maskStride);
    EXPECT_EQ(sent([&] { orxSetElementsu8Qc(src, 10, c.height, 0, 1, mask, c.maskStride); }),
              (Arguments{src, 10 * c.height, 10, c.height, 0, 1, mask, c.length, c.maskStride}));
    // Item 12 is the mask's length: two pointer and length pairs, three sizes, four channel values
    // and the mask come before it.
    EXPECT_EQ(
        sent([&] { orxSetElementsc4f32Qc(fakePointer<float>(), 10, c.height, 0, 1, 2, 3, 4, mask, c.maskStride); })[12],
        Argument(c.length));
    EXPECT_EQ(sent([&] { orxBitwiseOru8Qc(src, src, 10, c.height, 0, src, 0, mask, c.maskStride); }),
              (Arguments{src, 10 * c.height, src, 10 * c.height, 10, c.height, 0, src, 10 * c.height, 0, mask, c.length,
                         c.maskStride}));
  }
}

TEST_F(Wire_layout, TransposesCountTheDestinationByColumns) {
  const auto src = fakePointer<uint16_t>(), dst = fakePointer<uint16_t>(64);
  // The destination has as many rows as the source has columns: a stride of 12 bytes is 6
  // elements, times 10 rows is 60. Counting by the source's height would give 24 and cut the image
  // short.
  EXPECT_EQ(sent([&] { orxTransposeu16Qc(src, 10, 4, 0, dst, 12); }), (Arguments{src, 40, 10, 4, 0, dst, 60, 12}));
  const auto bytes = fakePointer(), out = fakePointer(1 << 20);
  // The source is 600 * 150 = 90000 bytes, the destination 452 * 200 = 90400.
  EXPECT_EQ(sent([&] { orxTransposeRGB888u8Qc(bytes, 200, 150, 600, out, 452); }),
            (Arguments{bytes, 90000, 200, 150, 600, out, 90400, 452, 1}));
  // Only a direct call meets a zero stride, which has no packed default here.
  const WithoutLimits unlimited;
  EXPECT_EQ(sent([&] { orxTransposeRGB888u8Qc(bytes, 200, 150, 0, out, 0); }),
            (Arguments{bytes, 0, 200, 150, 0, out, 0, 0, 1}));
}

// The RGB flip works in place only over the same bytes, the others whenever the pointers are equal.
TEST_F(Wire_layout, FlipsSayWhetherTheyWorkInPlace) {
  const WithoutLimits unlimited;
  const auto p = fakePointer(), q = fakePointer(4096);
  // The pointers are equal, but the strides make 64 and 80 bytes, so the in-place flag is 0. With
  // both strides at 32 the next call sends 1.
  EXPECT_EQ(sent([&] { orxFlipRGB888u8Qc(p, 10, 2, 32, p, 40, 1); }),
            (Arguments{p, 64, 10, 2, 32, p, 80, 40, 1, 0, 1}));
  EXPECT_EQ(sent([&] { orxFlipRGB888u8Qc(p, 10, 2, 32, p, 32, 3); }),
            (Arguments{p, 64, 10, 2, 32, p, 64, 32, 3, 1, 1}));
  // Lengths of 20 and 32 still count as in place here, since this flip compares just the pointers.
  EXPECT_EQ(sent([&] { orxFlipu8Qc(p, 10, 2, 0, p, 16, 2); }), (Arguments{p, 20, 10, 2, 0, p, 32, 16, 2, 1}));
  EXPECT_EQ(sent([&] { orxFlipu8Qc(p, 10, 2, 0, q, 0, 2); }).back(), Argument(0));
  const auto w = fakePointer<uint16_t>();
  // Strides are in bytes and lengths in uint16 elements: 24 / 2 * 2 rows = 24 for the source, 10 *
  // 2 = 20 for the packed destination.
  EXPECT_EQ(sent([&] { orxFlipu16Qc(w, 10, 2, 24, w, 0, 1); }), (Arguments{w, 24, 10, 2, 24, w, 20, 0, 1, 1}));
}

TEST_F(Wire_layout, RotationsSendTheirDestinationStrideAndTheDegreeLessOne) {
  const auto src = fakePointer(), dst = fakePointer(1 << 20);
  // A destination stride of 0 is replaced before sending. A quarter turn makes rows of 480, a half
  // turn keeps 640, and the interleaved form doubles 48 to 96. The source stride still travels as
  // 0.
  EXPECT_EQ(sent([&] { orxRotateImageu8Qc(src, 640, 480, 0, dst, 0, 1); }),
            (Arguments{src, 307200, 640, 480, 0, dst, 307200, 480, 0, 1}));
  EXPECT_EQ(sent([&] { orxRotateImageu8Qc(src, 640, 480, 700, dst, 0, 2); }),
            (Arguments{src, 336000, 640, 480, 700, dst, 307200, 640, 1, 1}));
  EXPECT_EQ(sent([&] { orxRotateImageInterleavedu8Qc(src, 64, 48, 0, dst, 0, 3); }),
            (Arguments{src, 6144, 64, 48, 0, dst, 6144, 96, 2, 1}));

  // A failed call runs column 1 with the stride that was sent.
  static uint32_t strideOnCpu;
  // The lambda must convert to a plain function pointer, so it cannot capture; that is why the
  // value it stores is static.
  const Override cpu(slot::RotateImageu8::kId.entry(ORX_IMPL_NEON),
                     reinterpret_cast<AnyFunction>(+[](const uint8_t*, uint32_t, uint32_t, uint32_t, uint8_t*,
                                                       uint32_t dstStride, int32_t degree) {
                       strideOnCpu = dstStride + degree;
                       return ORVIX_SUCCESS;
                     }));
  // The queued answer makes the next DSP call fail. The CPU then gets the filled-in stride of 480
  // and the caller's degree of 1, not the 0 that was sent, hence 481.
  fakeDsp()->answers = {7};
  EXPECT_EQ(orxRotateImageu8Qc(src, 640, 480, 0, dst, 0, 1), ORVIX_SUCCESS);
  EXPECT_EQ(strideOnCpu, 481u);
}

TEST_F(Wire_layout, ARotationWhoseRowDoesNotFitStaysOnTheCpu) {
  const CountedFallBack<slot::RotateImageInterleavedu8> cpu;
  // The row of 131072 bytes fits 32 bits, but 65536 such rows are 2^33 bytes, a length that cannot
  // be described to the DSP.
  EXPECT_TRUE(sent([] { orxRotateImageInterleavedu8Qc(fakePointer(), 65536, 65536, 0, fakePointer(), 0, 1); }).empty());
  EXPECT_EQ(cpu.calls, 1);
  // A destination row beyond 32 bits is one that the entry point refuses, and the stub too.
  EXPECT_EQ(orxRotateImageInterleavedu8Qc(fakePointer(), 4, 1u << 31, 0, fakePointer(), 0, 1), ORVIX_BAD_ARGUMENT);
  // Still one call: the row of 2^31 * 2 bytes is refused before the CPU's function is reached.
  EXPECT_EQ(cpu.calls, 1);
}

TEST_F(Wire_layout, TheLookupTableTravelsWholeWithRowsAtLeastAsWideAsTheImage) {
  const auto src = fakePointer(), lut = fakePointer(4096), dst = fakePointer(8192);
  // A stride of 8 is below the width of 160, so the length is counted with the width, 160 * 2 =
  // 320, while the stride is sent unchanged. The table has its full 256 entries.
  EXPECT_EQ(sent([&] { orxTableLookupu8Qc(src, 160, 2, 8, lut, dst, 0); }),
            (Arguments{src, 320, 160, 2, 8, lut, 256, dst, 320, 0, 1}));
  // The destination stride of 400 bytes is 200 samples, times 144 rows is 28800.
  EXPECT_EQ(sent([&] { orxConvertDepthu8s16Qc(src, 177, 144, 0, 3, fakePointer<int16_t>(), 400); }),
            (Arguments{src, 25488, 177, 144, 0, 3, fakePointer<int16_t>(), 28800, 400, 1}));
  EXPECT_EQ(
      sent([&] { orxConvertDepths16u8Qc(fakePointer<int16_t>(), 177, 144, 0, 2, ORVIX_OVERFLOW_SATURATE, dst, 0); }),
      (Arguments{fakePointer<int16_t>(), 25488, 177, 144, 0, 2, ORVIX_OVERFLOW_SATURATE, dst, 25488, 0, 1}));
}

TEST_F(Wire_layout, StatusWrappersDeclineWhatTheDspCannotDo) {
  const auto p = fakePointer(), lut = fakePointer(4096), dst = fakePointer(8192);
  const auto s = fakePointer<int16_t>();
  // The flag says whether the DSP takes the call. Most cases sit in pairs on either side of a
  // limit. Several floors lie at 25344: pixels for the transpose (176 * 144) and for u8 to s16,
  // bytes for the RGB flip (8448 * 3) and for s16 to u8 (88 * 144 * 2). The other refusals come
  // from widths, strides or addresses, as with stride 530, which is no multiple of 4.
  expectLimits({
      {"lookup, width 160", [&] { return orxTableLookupu8Qc(p, 160, 144, 0, lut, dst, 0); }, true},
      {"lookup, width 176 (bit 4)", [&] { return orxTableLookupu8Qc(p, 176, 144, 0, lut, dst, 0); }, false},
      {"lookup, width 161 (bit 0)", [&] { return orxTableLookupu8Qc(p, 161, 144, 0, lut, dst, 0); }, false},
      {"lookup, table at 128", [&] { return orxTableLookupu8Qc(p, 160, 144, 0, lut + 128, dst, 0); }, false},
      {"lookup, stride 164", [&] { return orxTableLookupu8Qc(p, 160, 144, 164, lut, dst, 0); }, false},
      {"lookup, dst at 4", [&] { return orxTableLookupu8Qc(p, 160, 144, 0, lut, dst + 4, 0); }, false},
      {"transpose 176 x 144", [&] { return orxTransposeRGB888u8Qc(p, 176, 144, 528, dst, 432); }, false},
      {"transpose 176 x 145", [&] { return orxTransposeRGB888u8Qc(p, 176, 145, 528, dst, 436); }, true},
      {"transpose, stride 530", [&] { return orxTransposeRGB888u8Qc(p, 176, 145, 530, dst, 436); }, false},
      {"transpose, src at 2", [&] { return orxTransposeRGB888u8Qc(p + 2, 176, 145, 528, dst, 436); }, false},
      {"flip 2, 8448 pixels", [&] { return orxFlipRGB888u8Qc(p, 96, 88, 0, dst, 0, 2); }, false},
      {"flip 2, 8449 pixels", [&] { return orxFlipRGB888u8Qc(p, 8449, 1, 0, dst, 0, 2); }, true},
      {"flip 2, dst at 4", [&] { return orxFlipRGB888u8Qc(p, 8449, 1, 0, dst + 4, 0, 2); }, false},
      {"flip 1, dst at 4", [&] { return orxFlipRGB888u8Qc(p, 8452, 1, 0, dst + 4, 0, 1); }, true},
      {"flip 1, odd width", [&] { return orxFlipRGB888u8Qc(p, 8449, 1, 0, dst, 0, 1); }, false},
      {"flip 1, stride 25356", [&] { return orxFlipRGB888u8Qc(p, 8452, 1, 25356, dst, 0, 1); }, true},
      {"flip 1, stride 25358", [&] { return orxFlipRGB888u8Qc(p, 8452, 1, 25358, dst, 0, 1); }, false},
      {"u8 to s16, 176 x 144", [&] { return orxConvertDepthu8s16Qc(p, 176, 144, 0, 0, s, 0); }, false},
      {"u8 to s16, 177 x 144", [&] { return orxConvertDepthu8s16Qc(p, 177, 144, 0, 0, s, 0); }, true},
      {"s16 to u8, 88 x 144", [&] { return orxConvertDepths16u8Qc(s, 88, 144, 0, 0, ORVIX_OVERFLOW_SATURATE, p, 0); },
       false},
      {"s16 to u8, 89 x 144", [&] { return orxConvertDepths16u8Qc(s, 89, 144, 0, 0, ORVIX_OVERFLOW_SATURATE, p, 0); },
       true},
  });
  {
    // The product does not wrap to an empty image, and lengths that do not fit stay on the CPU.
    const CountedFallBack<slot::ConvertDepthu8s16> cpu;
    // In 32 bits 65536 * 65536 wraps to 0, which would pass for a tiny image.
    EXPECT_TRUE(sent([&] { orxConvertDepthu8s16Qc(p, 65536, 65536, 0, 0, s, 0); }).empty());
    EXPECT_EQ(cpu.calls, 1);
  }
  const WithoutLimits unlimited;
  // With the limits lifted, the same wrapper sends a width, a stride and addresses that would have
  // been declined above.
  EXPECT_FALSE(sent([&] { orxTableLookupu8Qc(p + 1, 176, 1, 3, lut + 1, dst, 5); }).empty());
}

}  // namespace
}  // namespace orx::test

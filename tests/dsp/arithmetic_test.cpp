/*
 * Checks what the arithmetic wrappers send to the DSP and which images they decline. Fake pointers
 * set far apart identify the buffers, and the expected lists hold the arguments in the order sent,
 * with a length in elements after each image pointer. Most of those tests lift the limits so that
 * tiny images get through; the last test keeps them in force and walks along both sides of each
 * boundary.
 */
#include "dsp/arithmetic.h"
#include "tests/dsp/regular.h"

namespace orx::test {
namespace {

using Wire_arithmetic = OnDspWithLimits;

TEST_F(Wire_arithmetic, LengthsCountElementsOfEachBuffersType) {
  const WithoutLimits unlimited;
  const auto a = fakePointer<int16_t>(), b = fakePointer<int16_t>(1 << 20), d = fakePointer<int16_t>(2 << 20);
  // A stride of 0 is sent on unchanged, but the length is worked out as for packed rows: 640 * 480
  // = 307200.
  EXPECT_EQ(sent([&] { orxAdds16_v2Qc(a, 640, 480, 0, b, 0, ORVIX_OVERFLOW_SATURATE, d, 0); }),
            (Arguments{a, 307200, 640, 480, 0, b, 307200, 0, ORVIX_OVERFLOW_SATURATE, d, 307200, 0, 1}));
  // 1280 bytes is the packed row of 640 16-bit pixels, so the lengths match those of stride 0.
  EXPECT_EQ(sent([&] { orxAdds16_v2Qc(a, 640, 480, 1280, b, 1280, ORVIX_OVERFLOW_WRAP, d, 1280); }),
            (Arguments{a, 307200, 640, 480, 1280, b, 307200, 1280, ORVIX_OVERFLOW_WRAP, d, 307200, 1280, 1}));
  // The odd byte is dropped: 1283 bytes hold 641 whole elements, and two rows make 1282.
  EXPECT_EQ(sent([&] { orxAdds16Qc(a, 640, 2, 1283, b, 0, d, 0); })[1], Argument(1282));
  const auto f = fakePointer<float>();
  // In the same way 2562 bytes hold 640 floats, so the length stays 1280 although the stride
  // itself is sent as given.
  EXPECT_EQ(sent([&] { orxAddf32Qc(f, 640, 2, 2562, f, 0, f, 0); }),
            (Arguments{f, 1280, 640, 2, 2562, f, 1280, 0, f, 1280, 0}));

  const auto u8 = fakePointer(), u8b = fakePointer(1 << 20);
  const auto u16 = fakePointer<uint16_t>(2 << 20);
  // Each length follows the element type and stride of its own buffer. The byte source has 12 * 2
  // = 24 elements, while the destination's 32 bytes are 16 elements a row and give 32.
  EXPECT_EQ(sent([&] { orxAddu16u8u16Qc(u16, 10, 2, 0, u8, 12, ORVIX_OVERFLOW_WRAP, u16, 32); }),
            (Arguments{u16, 20, 10, 2, 0, u8, 24, 12, ORVIX_OVERFLOW_WRAP, u16, 32, 32, 1}));
  // A negative shift is passed on as it is.
  EXPECT_EQ(sent([&] { orxElementMultiplyu8s16Qc(u8, 10, 2, 0, u8b, 0, -3, ORVIX_OVERFLOW_WRAP, d, 0); }),
            (Arguments{u8, 20, 10, 2, 0, u8b, 20, 0, -3, ORVIX_OVERFLOW_WRAP, d, 20, 0, 1}));
  EXPECT_EQ(sent([&] { orxAddSquaredu8u16Qc(u8, 10, 2, 0, u16, 0, -1, u16, 0); }),
            (Arguments{u8, 20, 10, 2, 0, u16, 20, 0, -1, u16, 20, 0, 1}));
  EXPECT_EQ(sent([&] { orxMultiplyScalars16Qc(a, 10, 2, 0, -5, 2, d, 0); }),
            (Arguments{a, 20, 10, 2, 0, -5, 2, d, 20, 0, 1}));
  EXPECT_EQ(sent([&] { orxAddScalarf32Qc(f, 10, 2, 0, 0.25f, f, 0); }),
            (Arguments{f, 20, 10, 2, 0, 0.25, f, 20, 0, 1}));
  EXPECT_EQ(sent([&] { orxPhases16Qc(a, 10, 2, 0, b, 0, u8, 0); }),
            (Arguments{a, 20, 10, 2, 0, b, 20, 0, u8, 20, 0, 1}));
}

TEST_F(Wire_arithmetic, TheWeightedSumWorksInPlaceOverTheSameBytesOfTheFirstSource) {
  const WithoutLimits unlimited;
  const auto a = fakePointer(), b = fakePointer(1 << 20);
  // Argument 13 is the in-place flag. It is 1 because the destination has both the address and the
  // stride of the first source.
  EXPECT_EQ(sent([&] { orxAddWeightedu8Qc(a, 10, 2, 16, b, 0, 0.5f, 0.25f, a, 16); }),
            (Arguments{a, 32, 10, 2, 16, b, 20, 0, 0.5, 0.25, a, 32, 16, 1, 1}));
  // The address is the same, but rows of 10 bytes do not overlay rows of 16, so this does not
  // count as in place.
  EXPECT_EQ(sent([&] { orxAddWeightedu8Qc(a, 10, 2, 16, b, 0, 0.5f, 0.25f, a, 0); }).at(13), Argument(0));
  // Working over the second source does not set the flag either.
  EXPECT_EQ(sent([&] { orxAddWeightedu8Qc(a, 10, 2, 0, b, 0, 0.5f, 0.25f, b, 0); }).at(13), Argument(0));
}

TEST_F(Wire_arithmetic, ReductionsSendTheirOutputsAsBarePointersOrCapacities) {
  const WithoutLimits unlimited;
  const auto s = fakePointer<int32_t>(), v = fakePointer<int32_t>(64);
  const auto x = fakePointer<uint32_t>(128), y = fakePointer<uint32_t>(192), n = fakePointer<uint32_t>(256);
  // Each location array is followed by its capacity: 16 for the minimum's x and y, 8 for the
  // maximum's. The capacities are then sent again at the end.
  EXPECT_EQ(sent([&] { orxMinMaxLocs32_v2Qc(s, 10, 2, 0, v, v + 1, x, y, x + 16, y + 16, n, n + 1, 16, 8); }),
            (Arguments{s, 20, 10, 2, 0, v, v + 1, x, 16, y, 16, x + 16, 8, y + 16, 8, n, n + 1, 16, 8, 1}));
  const auto u8 = fakePointer();
  // The older form has no capacities to send, so its location pointers go alone.
  EXPECT_EQ(sent([&] { orxMinMaxLocu8Qc(u8, 10, 2, 12, u8 + 64, u8 + 65, x, y, x + 1, y + 1); }),
            (Arguments{u8, 24, 10, 2, 12, u8 + 64, u8 + 65, x, y, x + 1, y + 1, 1}));
  const auto average = fakePointer<float>(64);
  EXPECT_EQ(sent([&] { orxAverages32Qc(s, 100, 50, 400, average); }), (Arguments{s, 5000, 100, 50, 400, average}));
  EXPECT_EQ(sent([&] { orxAverages32Qc(s, 100, 50, 0, average); }), (Arguments{s, 5000, 100, 50, 0, average}));

  const auto m = fakePointer<int8_t>(), m2 = fakePointer<int8_t>(1 << 20);
  // The second matrix is 16 wide and must be as high as the first is wide, so its length is 16 *
  // 64 = 1024. The product is 16 * 32 = 512.
  EXPECT_EQ(sent([&] { orxMatrixMultiplys8s32Qc(m, 64, 32, 0, m2, 16, 0, s, 0); }),
            (Arguments{m, 2048, 64, 32, 0, m2, 1024, 16, 0, s, 512, 0}));
  // The product's stride is in bytes: 128 bytes are 32 elements, times 32 rows.
  EXPECT_EQ(sent([&] { orxMatrixMultiplys8s32Qc(m, 64, 32, 0, m2, 16, 0, s, 128); })[10], Argument(1024));

  // The dot products' result word starts at 0, the value returned when the DSP leaves it alone.
  const auto f = fakePointer<float>();
  EXPECT_EQ(sent([&] { orxBlockDotProductf32Qc(f, 8, 8, 32, f + 64, 32); }),
            (Arguments{f, 64, 8, 8, 32, f + 64, 64, 32, 0}));
  // The fake leaves the result word alone, so the wrapper returns its starting value of 0.
  EXPECT_EQ(sent([&] { EXPECT_EQ(orxBlockDotProductu8Qc(u8, 8, 8, 0, u8 + 64, 0), 0u); }),
            (Arguments{u8, 64, 8, 8, 0, u8 + 64, 64, 0, 0}));
}

TEST_F(Wire_arithmetic, StatusWrappersDeclineWhatTheDspCannotDo) {
  const auto a = fakePointer(), b = fakePointer(1 << 20), d = fakePointer(2 << 20);
  const auto s = fakePointer<int16_t>(), t = fakePointer<int16_t>(1 << 20), u = fakePointer<int16_t>(2 << 20);
  const auto wrap = ORVIX_OVERFLOW_WRAP;
  const auto i = fakePointer<int32_t>();
  const auto f = fakePointer<float>();
  // Offsets a pointer of any type by bytes instead of elements.
  const auto bytes = [](const void* p, uintptr_t offset) { return reinterpret_cast<const uint8_t*>(p) + offset; };
  // The flag tells whether the DSP takes the call. Size limits differ by operation: adding bytes
  // needs more than 176 * 144 = 25344 pixels, adding 16-bit values more than 176 * 72 = 12672, and
  // the magnitude more than 96 * 66 = 6336. Alignment differs too: the add declines an address of
  // 4 or a stride of 180, while the weighted sum accepts its first source at 4 and a stride of 644
  // but declines 2 and 642.
  expectLimits({
      {"add 176 x 144", [&] { return orxAddu8Qc(a, 176, 144, 0, b, 0, wrap, d, 0); }, false},
      {"add 176 x 145", [&] { return orxAddu8Qc(a, 176, 145, 0, b, 0, wrap, d, 0); }, true},
      {"add, dst at 4", [&] { return orxAddu8Qc(a, 176, 145, 0, b, 0, wrap, d + 4, 0); }, false},
      {"add, stride 180", [&] { return orxAddu8Qc(a, 176, 145, 0, b, 180, wrap, d, 0); }, false},
      {"subtract u8 to s16 176 x 145", [&] { return orxSubtractu8s16Qc(a, 176, 145, 0, b, 0, u, 0); }, true},
      {"add s16 176 x 72", [&] { return orxAdds16_v2Qc(s, 176, 72, 0, t, 0, wrap, u, 0); }, false},
      {"add s16 176 x 73", [&] { return orxAdds16_v2Qc(s, 176, 73, 0, t, 0, wrap, u, 0); }, true},
      {"subtract s16 176 x 73", [&] { return orxSubtracts16Qc(s, 176, 73, 0, t, 0, wrap, u, 0); }, true},
      {"multiply s16 176 x 100", [&] { return orxElementMultiplys16Qc(s, 176, 100, 0, t, 0, 0, wrap, u, 0); }, false},
      {"multiply u8 176 x 145", [&] { return orxElementMultiplyu8Qc(a, 176, 145, 0, b, 0, 0, wrap, d, 0); }, true},
      {"magnitude 96 x 66", [&] { return orxMagnitudes16Qc(s, 96, 66, 0, t, 0, u, 0); }, false},
      {"magnitude 97 x 66, odd", [&] { return orxMagnitudes16Qc(s, 97, 66, 3, t, 0, u, 5); }, true},
      {"weighted, src1 at 4", [&] { return orxAddWeightedu8Qc(a + 4, 176, 145, 0, b, 0, 1, 1, d + 1, 3); }, true},
      {"weighted, src1 at 2", [&] { return orxAddWeightedu8Qc(a + 2, 176, 145, 0, b, 0, 1, 1, d, 0); }, false},
      {"weighted, stride 644", [&] { return orxAddWeightedu8Qc(a, 176, 145, 0, b, 644, 1, 1, d, 0); }, true},
      {"weighted, stride 642", [&] { return orxAddWeightedu8Qc(a, 176, 145, 0, b, 642, 1, 1, d, 0); }, false},
      {"squared, shift -15",
       [&] {
         // The image is large enough in both of these cases, so the shift alone decides: -15 is
         // the last one taken and -16 is declined.
         return orxAddSquaredu8u16Qc(a, 176, 73, 0, reinterpret_cast<const uint16_t*>(b), 0, -15,
                                     reinterpret_cast<uint16_t*>(d), 0);
       },
       true},
      {"squared, shift -16",
       [&] {
         return orxAddSquaredu8u16Qc(a, 176, 73, 0, reinterpret_cast<const uint16_t*>(b), 0, -16,
                                     reinterpret_cast<uint16_t*>(d), 0);
       },
       false},
      {"scalar s16 176 x 144", [&] { return orxAddScalars16Qc(s, 176, 144, 0, 1, u, 0); }, false},
      {"scalar s16 176 x 145", [&] { return orxAddScalars16Qc(s, 176, 145, 0, 1, u, 0); }, true},
      {"scalar f32, stride 1412", [&] { return orxMultiplyScalarf32Qc(f, 176, 145, 1412, 2, f, 0); }, false},
      {"minmax u8 176 x 144",
       [&] { return orxMinMaxLocu8Qc(a, 176, 144, 0, d, d, nullptr, nullptr, nullptr, nullptr); }, false},
      {"minmax u8 at 4, stride 180",
       [&] { return orxMinMaxLocu8Qc(a + 4, 176, 145, 180, d, d, nullptr, nullptr, nullptr, nullptr); }, true},
      {"minmax s16 stride 644",
       [&] { return orxMinMaxLocs16Qc(s, 176, 145, 644, u, u, nullptr, nullptr, nullptr, nullptr); }, false},
      {"minmax s32 at 4",
       [&] {
         // The size would do here; the address, 4 bytes in, is what gets the call declined.
         return orxMinMaxLocs32Qc(reinterpret_cast<const int32_t*>(bytes(i, 4)), 176, 145, 0, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr);
       },
       false},
      {"minmax f32 stride 644",
       [&] { return orxMinMaxLocf32Qc(f, 176, 145, 644, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }, true},
      {"minmax f32 176 x 144",
       [&] { return orxMinMaxLocf32Qc(f, 176, 144, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }, false},
      {"minmax u16 v2 64 x 64",
       [&] {
         // This form has neither limit: 64 x 64 is small and the address is odd, yet the call is
         // sent.
         return orxMinMaxLocu16_v2Qc(fakePointer<uint16_t>(1), 64, 64, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, 0, 0);
       },
       true},
  });
  // Created only after the table, which needs the limits in force. With them lifted, even one
  // pixel at an odd address with a stride of 3 is sent.
  const WithoutLimits unlimited;
  EXPECT_FALSE(sent([&] { orxAddu8Qc(a + 1, 1, 1, 3, b, 0, wrap, d, 0); }).empty());
}

}  // namespace
}  // namespace orx::test
